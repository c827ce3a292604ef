/*
 * Turns resource paths into shared, immutable clips and controllers. Both kinds go through one
 * cached loader that differs only in the parser it is given. TryLoad hands errors back to the
 * caller, while Load logs them and returns just the asset pointer.
 */
#include "engine/anim/AnimationAssets.h"

#include <fstream>
#include <map>
#include <sstream>

#include "engine/anim/ClipReader.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"

namespace qv {
namespace {

// The transparent comparator lets a string_view be looked up without building a string.
template <class Asset>
using Cache = std::map<std::string, std::shared_ptr<const Asset>, std::less<>>;

template <class Asset>
Cache<Asset>& CacheOf() {
    // One cache exists per asset type, created on first use.
    static Cache<Asset> cache;
    return cache;
}

// Finds, reads and parses one asset file; successes are cached by resource path.
template <class Asset, class Parse>
AnimationLoadResult<Asset> LoadCached(std::string_view path, const char* kind, Parse&& parse) {
    auto& cache = CacheOf<Asset>();
    if (auto it = cache.find(path); it != cache.end()) return {it->second, {}};
    auto file = Resources::Find(path, {".json"});
    if (!file) return {nullptr, {std::string(kind) + " not found: " + std::string(path)}};
    // Messages name the file relative to the resource root, including its extension.
    const std::string name = file->lexically_relative(Resources::Root()).generic_string();
    std::ifstream in(*file, std::ios::binary);
    if (!in) return {nullptr, {std::string(kind) + " unreadable: " + name}};
    std::ostringstream text;
    text << in.rdbuf();
    AnimationLoadResult<Asset> result = parse(text.str(), name);
    // Failures are not cached, so a later call reads the file again and can succeed once it is
    // repaired.
    if (result.asset) cache.emplace(std::string(path), result.asset);
    return result;
}

template <class Asset>
std::shared_ptr<const Asset> Logged(AnimationLoadResult<Asset> result) {
    for (const std::string& error : result.errors) Log::Error(error);
    return std::move(result.asset);
}

}  // namespace

ClipLoadResult ParseClip(std::string_view json, const std::string& source) {
    FieldValue root;
    if (ParseResult r = ParseFieldValue(json, source, root); !r) return {nullptr, {r.error}};
    AssetReader reader(source);
    std::shared_ptr<AnimationClip> clip = ReadClip(root, reader, "");
    // A clip with reader errors is dropped whole, so callers do not get a partly read one.
    if (!reader.ok()) return {nullptr, reader.TakeErrors()};
    return {std::move(clip), {}};
}

ClipLoadResult AnimationClips::TryLoad(std::string_view path) {
    return LoadCached<AnimationClip>(path, "Clip", ParseClip);
}
std::shared_ptr<const AnimationClip> AnimationClips::Load(std::string_view path) { return Logged(TryLoad(path)); }
// Clips still held elsewhere stay alive, because the cache owns only a share of them.
void AnimationClips::ClearCache() { CacheOf<AnimationClip>().clear(); }

ControllerLoadResult AnimatorControllers::TryLoad(std::string_view path) {
    return LoadCached<AnimatorController>(path, "Animator controller", ParseController);
}
std::shared_ptr<const AnimatorController> AnimatorControllers::Load(std::string_view path) {
    return Logged(TryLoad(path));
}
void AnimatorControllers::ClearCache() { CacheOf<AnimatorController>().clear(); }

}  // namespace qv
