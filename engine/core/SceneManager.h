#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Scene.h"

namespace qv {

class Engine;
class GameObject;
struct SceneDescription;

// Progress of an asynchronous scene load, polled once per frame.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool failed() const { return failed_; }

private:
    friend class SceneManager;
    float progress_ = 0;
    bool done_ = false;
    bool failed_ = false;
};

// Loads scenes by name from "Scenes/<name>" in the resource store, each in place of the current one.
class SceneManager {
public:
    explicit SceneManager(Engine& engine);
    ~SceneManager();

    Scene& activeScene() { return *active_; }
    Scene& persistentScene() { return *persistent_; }
    std::vector<GameObject*> RootObjects(const Scene& scene) const;

    // Blocking load; false (after an error log) when the scene file is missing or broken.
    bool LoadScene(std::string_view name);
    // From a JSON text instead of a file (tests and tools).
    bool LoadSceneFromText(std::string_view name, std::string_view json);
    // Loads over several frames; the current scene stays until the new one is complete.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);

    // Advances asynchronous loads; the engine calls it once per frame.
    void Tick();

    // Called after a scene has replaced the previous one and its objects are active.
    void AddSceneActivatedListener(std::function<void(Scene&)> listener) { listeners_.push_back(std::move(listener)); }

    // Objects created per frame by an asynchronous load.
    int objectsPerFrame = 8;

private:
    struct PendingLoad;
    enum class BuildStatus { Building, Done, Failed };
    std::unique_ptr<PendingLoad> Prepare(std::string_view name, std::string_view json, std::string source);
    BuildStatus Build(PendingLoad& load, std::size_t budget);
    bool Activate(std::unique_ptr<Scene> scene, const std::vector<GameObject*>& roots);
    static GameObject* FindInRoots(const std::vector<GameObject*>& roots, std::string_view path);

    Engine& engine_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::vector<std::unique_ptr<Scene>> retired_;  // kept so stale scene pointers stay valid
    std::vector<std::unique_ptr<PendingLoad>> pending_;
    std::vector<std::function<void(Scene&)>> listeners_;
    int nextHandle_ = 1;
};

}  // namespace qv
