#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class FTableSet;
class FTableSource;

// The data check of the table folder: loads every table the way the game does, then checks the references
// between them (monster groups and the levels they are spawned at, buffs, abilities, string ids, item and
// present-box draws) and, where their asset folders exist, the template, picture and sound files they name.
class FTableChecker {
public:
    enum class eSEVERITY { Error, Warning };

    struct Problem {
        eSEVERITY Severity = eSEVERITY::Error;
        std::string Location;  // "file:row:column"; rows count from 1, the header is row 1
        std::string Message;

        std::string ToString() const;
    };

    // The texts every screen of the game looks up; the string table must hold them all.
    static const std::vector<std::string>& RequiredStringIds();

    // `assetsRoot` holds the resource folders ("InGame/Monster/Prefab/", "Sound/"); by default the table
    // folder's parent.
    explicit FTableChecker(std::filesystem::path tableFolder, std::optional<std::filesystem::path> assetsRoot = {});

    std::vector<Problem> Run() const;

    // The checks after the load, on tables already loaded from `source` (`failed`: the texts that did not
    // load). The game runs them at start-up.
    static std::vector<Problem> CheckLoaded(const FTableSet& tables, const FTableSource& source,
                                            std::vector<std::string_view> failed,
                                            const std::filesystem::path& assetsRoot);

private:
    std::filesystem::path _TableFolder;
    std::filesystem::path _AssetsRoot;
};
