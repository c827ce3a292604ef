/*
 * Finds asset files under two root folders and turns them into text, field values, cached
 * templates or live objects. A path goes through Find, then the file is read whole and parsed.
 * Parsed templates stay in one cache, and changing either root empties it together with the caches
 * that other asset kinds registered. Instantiate hands a template to TemplateInstantiator and
 * activates the tree after the build has succeeded.
 */
#include "engine/assets/Resources.h"

#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "engine/assets/DataLocation.h"
#include "engine/assets/Template.h"
#include "engine/assets/TemplateInstantiator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

namespace qv {
namespace {

// Runs the search once and shares the result, so both roots come from the same search and missing
// data is logged a single time.
const DataLocation& FoundData() {
    static const DataLocation location = [] {
        DataLocation found = LocateData();
        if (found.assets.empty()) Log::Error(DescribeMissingData(found));
        return found;
    }();
    return location;
}

std::filesystem::path& RootPath() {
    static std::filesystem::path root = FoundData().assets;
    return root;
}

std::filesystem::path& GeneratedRootPath() {
    static std::filesystem::path root = FoundData().generated;
    return root;
}

// The transparent comparator lets LoadTemplate look up a string_view without first building a
// std::string.
std::map<std::string, std::shared_ptr<const Template>, std::less<>>& TemplateCache() {
    static std::map<std::string, std::shared_ptr<const Template>, std::less<>> cache;
    return cache;
}

// Resource paths are relative and stay inside the assets folder.
bool IsSafeRelative(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
    std::filesystem::path p(path);
    // Compares whole path components, so "a/../b" is refused while "a..b/c" passes.
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

}  // namespace

void Resources::SetRoot(std::filesystem::path root) {
    RootPath() = std::move(root);
    // Cached assets came from the old root, and the same path may now name a different file.
    ClearCache();
}

const std::filesystem::path& Resources::Root() { return RootPath(); }

void Resources::SetGeneratedRoot(std::filesystem::path root) {
    GeneratedRootPath() = std::move(root);
    ClearCache();
}

const std::filesystem::path& Resources::GeneratedRoot() { return GeneratedRootPath(); }

std::optional<std::filesystem::path> Resources::Find(std::string_view path,
                                                     std::initializer_list<std::string_view> extensions) {
    if (!IsSafeRelative(path)) return std::nullopt;
    // With an error code, a failed file check counts as no match instead of throwing.
    std::error_code ec;
    for (const std::filesystem::path* root : {&RootPath(), &GeneratedRootPath()}) {
        // An empty root would make the candidate resolve against the working directory.
        if (root->empty()) continue;
        const std::filesystem::path base = *root / std::filesystem::path(path);
        for (std::string_view ext : extensions) {
            std::filesystem::path candidate = base;
            // Appends rather than replaces an extension: "Ability.v2" with ".json" is tried as
            // "Ability.v2.json".
            candidate += std::string(ext);
            if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
        }
        if (std::filesystem::is_regular_file(base, ec)) return base;
    }
    return std::nullopt;
}

namespace {
std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return std::move(text).str();
}
}  // namespace

std::optional<std::string> Resources::LoadText(std::string_view path) {
    auto file = Find(path, {".csv", ".txt", ".json"});
    if (!file) return std::nullopt;
    return ReadFile(*file);
}

bool LoadFieldAsset(std::string_view path, const char* what, FieldValue& out) {
    const auto text = Resources::LoadText(path);
    if (!text) {
        Log::Error(std::string(what) + " not found: " + std::string(path));
        return false;
    }
    // Parsing assigns out only on success, so a broken file leaves the caller's value as it was.
    if (ParseResult r = ParseFieldValue(*text, std::string(path), out); !r) {
        Log::Error(r.error);
        return false;
    }
    return true;
}

// The cache key is the path as requested. Failures are not cached, so a later call tries the file
// again. The caller shares ownership, so a template it holds outlives ClearCache.
std::shared_ptr<const Template> Resources::LoadTemplate(std::string_view path) {
    auto& cache = TemplateCache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    auto file = Find(path, {".json"});
    if (!file) {
        Log::Error("Template not found: " + std::string(path));
        return nullptr;
    }
    auto text = ReadFile(*file);
    std::unique_ptr<Template> parsed;
    if (!text) {
        Log::Error("Template unreadable: " + file->string());
        return nullptr;
    }
    if (ParseResult r = ParseTemplate(*text, file->string(), parsed); !r) {
        Log::Error(r.error);
        return nullptr;
    }
    std::shared_ptr<const Template> shared(std::move(parsed));
    cache.emplace(std::string(path), shared);
    return shared;
}

namespace {
std::vector<std::function<void()>>& CacheClearers() {
    static std::vector<std::function<void()>> clearers;
    return clearers;
}
}  // namespace

void Resources::AddCacheClearer(std::function<void()> clear) { CacheClearers().push_back(std::move(clear)); }

// A clearer must not register another clearer, as that would grow the list while this loop walks
// it.
void Resources::ClearCache() {
    TemplateCache().clear();
    for (const auto& clear : CacheClearers()) clear();
}

GameObject* Resources::Instantiate(const Template& tmpl, Transform* parent) {
    Engine& engine = Engine::Get();
    TemplateInstantiator builder(engine);
    // The active scene is passed only for a root object; with a parent, the finished tree is
    // attached under it instead.
    GameObject* root = builder.BuildTemplate(tmpl, parent, parent ? nullptr : &engine.scenes().activeScene());
    if (!root) {
        Log::Error(builder.error());
        return nullptr;
    }
    engine.ActivateTree(*root);
    return root;
}

GameObject* Resources::Instantiate(std::string_view path, Transform* parent) {
    auto tmpl = LoadTemplate(path);
    // The local pointer keeps the template alive through the build even if the cache is emptied
    // meanwhile.
    return tmpl ? Instantiate(*tmpl, parent) : nullptr;
}

}  // namespace qv
