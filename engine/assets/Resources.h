#pragma once
#include <filesystem>
#include <functional>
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
    // A second folder searched after the assets folder: what build tools generate (the synthesized sounds).
    static void SetGeneratedRoot(std::filesystem::path root);
    static const std::filesystem::path& GeneratedRoot();

    // The file for a resource path, trying the given extensions in order, then the path as written;
    // the assets folder first, then the generated folder.
    static std::optional<std::filesystem::path> Find(std::string_view path,
                                                     std::initializer_list<std::string_view> extensions);
    // A text asset (.csv, .txt, .json); none when missing.
    static std::optional<std::string> LoadText(std::string_view path);

    // A template asset (a .json object tree), parsed once and cached; none (after an error log) on failure.
    static std::shared_ptr<const Template> LoadTemplate(std::string_view path);
    // Drops every cached asset (development reload and tests).
    static void ClearCache();
    // Registers the cache of another asset kind (clips, sounds) for ClearCache and root changes to empty.
    static void AddCacheClearer(std::function<void()> clear);

    // Instantiates a template under a parent (none: a root of the active scene); none on failure.
    static GameObject* Instantiate(const Template& tmpl, Transform* parent = nullptr);
    static GameObject* Instantiate(std::string_view path, Transform* parent = nullptr);
};

}  // namespace qv
