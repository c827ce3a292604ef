#pragma once
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

class GameObject;
class Transform;
class Template;

// The resource store over the assets folder. Paths have no extension ("Datatable/Ability").
class Resources {
public:
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();

    // The file for a resource path, trying the given extensions in order, then the path as written.
    static std::optional<std::filesystem::path> Find(std::string_view path,
                                                     std::initializer_list<std::string_view> extensions);
    // A text asset (.csv, .txt, .json); none when missing.
    static std::optional<std::string> LoadText(std::string_view path);

    // A template asset (a .json object tree), parsed once and cached; none (after an error log) on failure.
    static std::shared_ptr<const Template> LoadTemplate(std::string_view path);
    // Drops every cached asset (development reload and tests).
    static void ClearCache();

    // Instantiates a template under a parent (none: a root of the active scene); none on failure.
    static GameObject* Instantiate(const Template& tmpl, Transform* parent = nullptr);
    static GameObject* Instantiate(std::string_view path, Transform* parent = nullptr);
};

}  // namespace qv
