#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

// Where the table texts come from: the resource store in the game, a folder for the data check and the
// development reload, or texts held in memory for tests.
class FTableSource {
public:
    struct Text {
        std::string Content;
        std::string ReaderName;  // names the reader in messages
    };
    using Loader = std::function<std::optional<Text>(std::string_view name)>;

    // Text resources "Datatable/<name>" of the resource store, named "<name> [TextAsset]".
    static FTableSource FromResources(std::string TablePath = "Datatable/");
    // Files <folder>/<name>.csv, named by their path.
    static FTableSource FromFolder(std::filesystem::path folder);
    // Texts by table name, named "<name>.csv".
    static FTableSource FromTexts(std::map<std::string, std::string, std::less<>> texts);

    explicit FTableSource(Loader loader, std::string description);

    std::optional<Text> Load(std::string_view name) const { return _Loader(name); }
    // Where the texts come from, for messages.
    const std::string& Description() const { return _Description; }

private:
    Loader _Loader;
    std::string _Description;
};
