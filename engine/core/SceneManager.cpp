/*
 * Turns a scene's JSON into live objects and puts them in place of the active scene. Each load
 * runs through Prepare, which parses the text, and then Build, which creates the root objects,
 * resolves the links between them and calls Activate last. Blocking loads do this in one call with
 * an unlimited budget; asynchronous ones wait in pending_, where Tick advances the front one by a
 * few objects. The old scene is touched only in Activate, so a load that fails earlier leaves it
 * running.
 */
#include "engine/core/SceneManager.h"

#include <cstdint>

#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/assets/TemplateInstantiator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace qv {

// Everything a load must keep between Build calls. next indexes the first description object not
// built yet; links gathers references until every root exists.
struct SceneManager::PendingLoad {
    std::shared_ptr<AsyncOperation> op;
    std::unique_ptr<Scene> scene;
    SceneDescription description;
    std::string source;
    LinkResolver links;
    std::vector<GameObject*> roots;
    std::size_t next = 0;
};

// Only the roots of active_ are destroyed on a scene change, so objects in persistent_ outlive it.
// Loaded scenes take handles from 1 up, clear of 0 and -1.
SceneManager::SceneManager(Engine& engine)
    : engine_(engine),
      active_(std::make_unique<Scene>("Untitled", 0)),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {}

// Defined here because destroying pending_ needs the complete PendingLoad type.
SceneManager::~SceneManager() = default;

std::vector<GameObject*> SceneManager::RootObjects(const Scene& scene) const { return engine_.RootObjectsOf(&scene); }

namespace {
std::optional<std::pair<std::string, std::string>> SceneFile(std::string_view name) {
    auto file = Resources::Find("Scenes/" + std::string(name), {".json"});
    auto text = file ? Resources::LoadText("Scenes/" + std::string(name)) : std::nullopt;
    if (!text) {
        Log::Error("Scene not found: " + std::string(name));
        return std::nullopt;
    }
    return std::make_pair(file->string(), std::move(*text));
}
}  // namespace

std::unique_ptr<SceneManager::PendingLoad> SceneManager::Prepare(std::string_view name, std::string_view json,
                                                                 std::string source) {
    auto p = std::make_unique<PendingLoad>();
    p->op = std::make_shared<AsyncOperation>();
    if (ParseResult r = ParseScene(json, source, p->description); !r) {
        Log::Error(r.error);
        return nullptr;
    }
    p->source = std::move(source);
    p->scene = std::make_unique<Scene>(std::string(name), nextHandle_++);
    p->scene->SetSettings(p->description.settings);
    return p;
}

SceneManager::BuildStatus SceneManager::Build(PendingLoad& p, std::size_t budget) {
    const std::size_t total = p.description.objects.size();
    TemplateInstantiator builder(engine_);
    // Undoes a partial build and marks the operation both failed and done, so a caller polling
    // isDone() stops waiting.
    auto fail = [&] {
        Log::Error(builder.error());
        for (GameObject* r : p.roots) builder.Discard(r);
        p.roots.clear();
        p.op->failed_ = true;
        p.op->done_ = true;
        return BuildStatus::Failed;
    };
    // With 20 objects and a budget of 8, successive calls stop at 8, 16 and 20, reporting 0.36 and
    // 0.72 on the way.
    for (std::size_t n = 0; n < budget && p.next < total; ++n, ++p.next) {
        GameObject* root = builder.BuildNode(p.description.objects[p.next], p.source, nullptr, p.scene.get(), p.links);
        if (!root) return fail();
        p.roots.push_back(root);
    }
    // Building is 90% of the work; activation finishes it.
    p.op->progress_ = total == 0 ? 0.9f : 0.9f * static_cast<float>(p.next) / static_cast<float>(total);
    if (p.next < total) return BuildStatus::Building;
    const std::vector<GameObject*>& roots = p.roots;
    // Links wait until all roots are built, since an object may refer to one that comes later in
    // the description.
    if (!builder.ResolveLinks(p.links, p.source, [&](std::string_view path) { return FindInRoots(roots, path); }))
        return fail();
    Activate(std::move(p.scene), roots);
    p.op->progress_ = 1.0f;
    p.op->done_ = true;
    return BuildStatus::Done;
}

bool SceneManager::LoadScene(std::string_view name) {
    auto file = SceneFile(name);
    if (!file) return false;
    auto p = Prepare(name, file->second, file->first);
    return p && Build(*p, SIZE_MAX) == BuildStatus::Done;
}

bool SceneManager::LoadSceneFromText(std::string_view name, std::string_view json) {
    auto p = Prepare(name, json, std::string(name) + " (text)");
    return p && Build(*p, SIZE_MAX) == BuildStatus::Done;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    auto file = SceneFile(name);
    auto p = file ? Prepare(name, file->second, file->first) : nullptr;
    // The caller gets a finished, failed operation instead of null, so it can poll the result
    // without a check.
    if (!p) {
        auto failed = std::make_shared<AsyncOperation>();
        failed->failed_ = true;
        failed->done_ = true;
        return failed;
    }
    std::shared_ptr<AsyncOperation> op = p->op;
    pending_.push_back(std::move(p));
    return op;
}

// For "Body/Head", picks the root named "Body" and searches its tree for "Head". The first root
// with a matching name decides; later ones of the same name are not tried.
GameObject* SceneManager::FindInRoots(const std::vector<GameObject*>& roots, std::string_view path) {
    const std::size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (GameObject* r : roots)
        if (r->name() == first) {
            if (slash == std::string_view::npos) return r;
            return FindInTree(*r, path.substr(slash + 1));
        }
    return nullptr;
}

void SceneManager::Tick() {
    if (pending_.empty()) return;
    // Taken out of the queue before building, because activation runs listeners that may queue
    // another load and so reallocate pending_. An unfinished load returns to the front, keeping
    // loads in order.
    std::unique_ptr<PendingLoad> p = std::move(pending_.front());
    pending_.erase(pending_.begin());
    // At least one object per call, or a setting of 0 would never finish.
    const std::size_t budget = objectsPerFrame > 0 ? static_cast<std::size_t>(objectsPerFrame) : 1;
    if (Build(*p, budget) == BuildStatus::Building) pending_.insert(pending_.begin(), std::move(p));
}

bool SceneManager::Activate(std::unique_ptr<Scene> scene, const std::vector<GameObject*>& roots) {
    // The previous scene goes first, so its managers unregister before the new ones wake.
    for (GameObject* old : engine_.RootObjectsOf(active_.get())) engine_.DestroyNow(*old);
    retired_.push_back(std::move(active_));
    active_ = std::move(scene);
    for (GameObject* r : roots) engine_.ActivateTree(*r);
    // Iterates over a copy, so a listener may add listeners during the call.
    for (auto& listener : std::vector(listeners_)) listener(*active_);
    engine_.ForEachSystem([&](EngineSystem& s) { s.OnSceneActivated(*active_); });
    return true;
}

}  // namespace qv
