#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/FrameProfile.h"
#include "engine/core/Input.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"

namespace qv {

class Component;
class GameObject;
class HttpClient;
class SceneManager;
class Transform;
class Scene;

struct EngineOptions {
    bool headless = true;
    bool dev = false;
    std::string language = "en";
};

// One running engine: objects, components, clocks, input, scenes, routines and systems.
// The most recently created engine is the current one that static helpers reach.
class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Get();
    static Engine* TryGet();

    // One frame of the loop, with this much real time passed since the previous frame.
    void Step(double realDeltaSeconds);
    void StepFrames(int frames, double realDeltaSeconds) {
        for (int i = 0; i < frames; ++i) Step(realDeltaSeconds);
    }

    Clock& clock() { return clock_; }
    Input& input() { return input_; }
    Screen& screen() { return screen_; }
    SceneManager& scenes() { return *scenes_; }
    RoutineScheduler& routines() { return routines_; }
    // Per-system and per-component-type time of the frame loop, recorded only while enabled.
    FrameProfile& profile() { return profile_; }
    const EngineOptions& options() const { return options_; }
    EngineOptions& options() { return options_; }

    void SetPlatform(std::unique_ptr<Platform> platform);
    Platform& platform() { return *platform_; }
    // The way out to the web; none installed means no network (a headless run).
    void SetHttpClient(std::unique_ptr<HttpClient> http);
    HttpClient& http() { return *http_; }

    template <class T>
    T& GetSystem() {
        if (T* found = FindSystem<T>()) return *found;
        auto owned = std::make_unique<T>();
        T& ref = *owned;
        systems_.push_back({SystemKey<T>(), std::move(owned)});
        return ref;
    }
    template <class T>
    T* FindSystem() {
        for (auto& [key, system] : systems_)
            if (key == SystemKey<T>()) return static_cast<T*>(system.get());
        return nullptr;
    }
    template <class Fn>
    void ForEachSystem(Fn&& fn) {
        for (std::size_t i = 0; i < systems_.size(); ++i) fn(*systems_[i].second);
    }

    // Application notices for every live component.
    void NotifyFocus(bool focused);
    void NotifyQuit();
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    std::size_t objectCount() const { return objects_.size(); }
    std::size_t componentCount() const { return live_.size(); }

    // Object bookkeeping used by GameObject, the template instantiator and the scene manager.
    GameObject* NewObject(std::string name);
    void RequestDestroy(GameObject& object);
    void RequestDestroy(Component& component);
    void DestroyNow(GameObject& object);
    void OnComponentAwake(Component& component);
    void ActivateTree(GameObject& root);
    void RunDeferredDestroys();
    std::vector<GameObject*> RootObjectsOf(const Scene* scene) const;

private:
    // One address per system type: cheaper than type names, and the same in every translation unit.
    template <class T>
    static const void* SystemKey() {
        static const char key = 0;
        return &key;
    }
    template <class Fn>
    void ForEachLiveComponent(unsigned char skipBit, Fn&& fn);
    void RunStarts();
    void RunSystems(void (EngineSystem::*hook)());
    void RunComponents(void (Component::*hook)(), unsigned char skipBit);
    template <class Fn>
    void RunPhase(std::string_view name, Fn&& fn);
    void AdvanceClock(double realDelta);
    void DestroyTree(GameObject& object);
    void RetireComponent(Component& component);

    EngineOptions options_;
    Clock clock_;
    Input input_;
    Screen screen_;
    RoutineScheduler routines_{clock_};
    FrameProfile profile_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<Platform> platform_;
    std::unique_ptr<HttpClient> http_;
    std::vector<std::pair<const void*, std::unique_ptr<EngineSystem>>> systems_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> live_;  // awoken components in creation order; null once destroyed
    std::vector<GameObject*> pendingObjectDestroys_;
    std::vector<Component*> pendingComponentDestroys_;
    double fixedAccumulator_ = 0;
    bool quitRequested_ = false;
    Engine* previous_ = nullptr;
};

}  // namespace qv
