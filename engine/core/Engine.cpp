/*
 * Runs the frame loop and owns the scene objects, the systems and the list of awoken components
 * that the loop walks. A frame goes from events and clocks through scene loads, starts, fixed
 * steps and updates to rendering, and ends with destruction. Destroy requests only set a flag and
 * queue a pointer, so what was requested stays reachable until the queues are worked off. Objects
 * and components remember their index in the engine's lists, and whoever moves an entry must
 * renumber it. Engines nest: each remembers its predecessor and makes it current again when it
 * goes.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/net/HttpClient.h"

namespace qv {

namespace {
Engine*& Current() {
    static Engine* current = nullptr;
    return current;
}
// Slack for rounding: a sum of frame times that falls a hair short of a fixed step still counts as
// one.
constexpr double kStepEpsilon = 1e-9;
}  // namespace

Engine::Engine(EngineOptions options)
    : options_(std::move(options)),
      scenes_(std::make_unique<SceneManager>(*this)),
      platform_(std::make_unique<Platform>()),
      http_(std::make_unique<NullHttpClient>()),
      previous_(Current()) {
    Current() = this;
    // Every scene starts its fixed steps afresh: how long the scenes before it ran (a menu of more pages, a
    // message box) then never moves the physics steps of its frames, and a seed plays the same stage.
    scenes_->AddSceneActivatedListener([this](Scene&) { fixedAccumulator_ = 0; });
}

Engine::~Engine() {
    // Everything goes, children first, with its destroy notices, while this engine is still current.
    Current() = this;
    // The roots come as a separate vector, so objects_ can shrink while the loop runs.
    for (GameObject* root : RootObjectsOf(nullptr)) DestroyNow(*root);
    objects_.clear();
    // Newest first: a system may unregister from one created before it.
    while (!systems_.empty()) systems_.pop_back();
    Current() = previous_;
}

// Needs a current engine, as the pointer is dereferenced unchecked; TryGet answers null when there
// is none.
Engine& Engine::Get() { return *Current(); }
Engine* Engine::TryGet() { return Current(); }

void Engine::SetPlatform(std::unique_ptr<Platform> platform) {
    // Null puts the plain Platform back, so platform() has an object to refer to.
    platform_ = platform ? std::move(platform) : std::make_unique<Platform>();
}

void Engine::SetHttpClient(std::unique_ptr<HttpClient> http) {
    http_ = http ? std::move(http) : std::make_unique<NullHttpClient>();
}

GameObject* Engine::NewObject(std::string name) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
    GameObject* go = owned.get();
    // The slot is the object's index in objects_, which lets DestroyTree take it out without a
    // search.
    go->slot_ = objects_.size();
    objects_.push_back(std::move(owned));
    return go;
}

std::vector<GameObject*> Engine::RootObjectsOf(const Scene* scene) const {
    std::vector<GameObject*> out;
    // A null scene selects the roots of all scenes.
    for (const auto& o : objects_)
        if (!o->transform().parent() && (!scene || o->scene_ == scene)) out.push_back(o.get());
    return out;
}

void Engine::OnComponentAwake(Component& c) {
    c.awoken_ = true;
    c.liveSlot_ = live_.size();
    live_.push_back(&c);
}

void Engine::ActivateTree(GameObject& root) {
    root.placed_ = true;
    root.RefreshActiveInHierarchy();
}

void Engine::RequestDestroy(GameObject& object) {
    if (object.destroyRequested_) return;
    // The flag makes a second request do nothing, so an object is queued once however often it is
    // asked for.
    object.destroyRequested_ = true;
    pendingObjectDestroys_.push_back(&object);
}

void Engine::RequestDestroy(Component& component) {
    if (component.destroyRequested_) return;
    component.destroyRequested_ = true;
    pendingComponentDestroys_.push_back(&component);
}

void Engine::RetireComponent(Component& c) {
    if (c.enabledCalled_) {
        // Cleared before the call, so that OnDisable isn't given again if the notice itself
        // disables the component.
        c.enabledCalled_ = false;
        c.OnDisable();
    }
    if (c.awoken_) c.OnDestroy();
    // Comes after the notices, so that routines started by them are covered as well.
    routines_.StopOwnedBy(c);
    // The entry is nulled and not erased, because loops may be walking live_ by index;
    // RunDeferredDestroys closes the gaps later.
    if (c.awoken_ && c.liveSlot_ < live_.size() && live_[c.liveSlot_] == &c) live_[c.liveSlot_] = nullptr;
}

void Engine::DestroyNow(GameObject& object) { DestroyTree(object); }

void Engine::DestroyTree(GameObject& object) {
    // A copy, since each child takes itself out of its parent's list as it goes.
    const std::vector<Transform*> children = object.transform().children();
    for (Transform* child : children) DestroyTree(child->gameObject());
    object.destroyRequested_ = true;
    // The size is read again on each turn, so components added by a notice are retired too.
    for (std::size_t i = 0; i < object.components_.size(); ++i) RetireComponent(*object.components_[i]);
    if (Transform* parent = object.transform().parent()) {
        auto& siblings = const_cast<std::vector<Transform*>&>(parent->children());
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &object.transform()), siblings.end());
    }
    // Children that were created during the notices above went with the loop; detach any stragglers.
    for (Transform* late : std::vector<Transform*>(object.transform().children())) DestroyTree(late->gameObject());
    // Both queues hold raw pointers; entries for this object and its components must go before the
    // memory does.
    std::erase(pendingObjectDestroys_, &object);
    for (auto& c : object.components_) std::erase(pendingComponentDestroys_, c.get());
    const std::size_t slot = object.slot_;
    std::unique_ptr<GameObject> owned = std::move(objects_[slot]);
    // The last object fills the gap: with 5 objects and slot 1 going, the one at 4 moves to 1 and
    // gets slot 1. Removal is cheap, but objects_ doesn't keep creation order. If the object is
    // itself the last, the pop is enough.
    if (slot + 1 != objects_.size()) {
        objects_[slot] = std::move(objects_.back());
        objects_[slot]->slot_ = slot;
    }
    objects_.pop_back();
    // `owned` keeps the object and its components in memory until the function returns, after all
    // of them are marked dead.
    owned->MarkDead();
    for (auto& c : owned->components_) c->MarkDead();
}

void Engine::RunDeferredDestroys() {
    // Components first, then objects; destroy notices may ask for more destruction, handled in the same pass.
    while (!pendingComponentDestroys_.empty() || !pendingObjectDestroys_.empty()) {
        while (!pendingComponentDestroys_.empty()) {
            Component* c = pendingComponentDestroys_.back();
            // Taken off before the notices run, because these may add requests to the same queue.
            pendingComponentDestroys_.pop_back();
            RetireComponent(*c);
            auto& list = c->owner_->components_;
            auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
            if (it != list.end()) {
                std::unique_ptr<Component> owned = std::move(*it);
                // Removes the emptied entry first; the component itself is freed when `owned`
                // leaves the scope.
                list.erase(it);
                owned->MarkDead();
            }
        }
        if (!pendingObjectDestroys_.empty()) {
            // Not popped here, as DestroyTree erases the object from the queue. Only one object
            // goes per round, so component requests made by its notices are handled before the
            // next object.
            GameObject* o = pendingObjectDestroys_.front();
            DestroyTree(*o);
        }
    }
    // Compact the update list; slots are renumbered.
    std::size_t w = 0;
    // Keeps the creation order: A, null, B becomes A, B, and B's slot changes from 2 to 1.
    for (std::size_t r = 0; r < live_.size(); ++r)
        if (live_[r]) {
            live_[r]->liveSlot_ = w;
            live_[w++] = live_[r];
        }
    live_.resize(w);
}

template <class Fn>
void Engine::ForEachLiveComponent(unsigned char skipBit, Fn&& fn) {
    // Index loop over the size at entry: components added meanwhile wait for their Start next frame.
    const std::size_t n = live_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = live_[i];
        // Checked just before each call, since a hook that ran earlier in the loop may have
        // disabled, deactivated or destroyed this component.
        if (c && !(c->skipHooks_ & skipBit) && c->started_ && c->enabled_ && !c->destroyRequested_ &&
            c->owner_->activeInHierarchy())
            fn(*c);
    }
}

void Engine::RunStarts() {
    // Unlike the update loop this one reads the size on each turn, so a component awoken by
    // another's Start can start in the same pass.
    for (std::size_t i = 0; i < live_.size(); ++i) {
        Component* c = live_[i];
        if (c && !c->started_ && c->enabled_ && !c->destroyRequested_ && c->owner_->activeInHierarchy()) {
            // Set before the call, so that Start can't run a second time.
            c->started_ = true;
            c->Start();
        }
    }
}

void Engine::AdvanceClock(double realDelta) {
    // A negative delta counts as zero, so the unscaled time never runs backwards.
    if (realDelta < 0) realDelta = 0;
    clock_.unscaledDeltaTime = realDelta;
    clock_.unscaledTime += realDelta;
    // The cap applies before the time scale and only to scaled time; after a long stall
    // unscaledTime still advances by the full delay.
    clock_.deltaTime = std::min(realDelta, Clock::kMaximumDelta) * clock_.timeScale;
    clock_.time += clock_.deltaTime;
    // The first frame sets the average directly. Later ones move it a fifth of the way: 0.010
    // followed by a delta of 0.020 gives 0.012.
    clock_.smoothDeltaTime =
        clock_.frameCount == 0 ? clock_.deltaTime : clock_.smoothDeltaTime * 0.8 + clock_.deltaTime * 0.2;
    ++clock_.frameCount;
}

void Engine::RunSystems(void (EngineSystem::*hook)()) {
    // Index loop: a hook may create another system.
    if (!profile_.enabled()) {
        for (std::size_t i = 0; i < systems_.size(); ++i) (systems_[i].second.get()->*hook)();
        return;
    }
    for (std::size_t i = 0; i < systems_.size(); ++i) {
        EngineSystem& system = *systems_[i].second;
        const auto start = FrameProfile::Clock::now();
        (system.*hook)();
        // typeid on a reference to a polymorphic object names its actual type, so the time is
        // booked under the concrete system.
        profile_.Add(typeid(system), FrameProfile::Clock::now() - start);
    }
}

void Engine::RunComponents(void (Component::*hook)(), unsigned char skipBit) {
    if (!profile_.enabled()) {
        ForEachLiveComponent(skipBit, [hook](Component& c) { (c.*hook)(); });
        return;
    }
    ForEachLiveComponent(skipBit, [this, hook](Component& c) {
        const auto start = FrameProfile::Clock::now();
        (c.*hook)();
        profile_.Add(typeid(c), FrameProfile::Clock::now() - start);
    });
}

template <class Fn>
void Engine::RunPhase(std::string_view name, Fn&& fn) {
    if (!profile_.enabled()) {
        fn();
        return;
    }
    const auto start = FrameProfile::Clock::now();
    fn();
    profile_.Add(name, FrameProfile::Clock::now() - start);
}

void Engine::Step(double realDeltaSeconds) {
    // A quit only sets the flag; the frame still runs to its end, and the caller has to look at
    // quitRequested.
    if (!platform_->PollEvents()) quitRequested_ = true;
    input_.BeginFrame();
    AdvanceClock(realDeltaSeconds);
    // Loads come before the starts, so that components they awaken can start in this same frame.
    RunPhase("scene loads", [this] { scenes_->Tick(); });
    RunSystems(&EngineSystem::OnFrameBegin);
    RunPhase("starts", [this] { RunStarts(); });

    fixedAccumulator_ += clock_.deltaTime;
    // A frame may run no step or several, and the remainder carries over: if the fixed delta were
    // 0.02, an accumulated 0.05 would run two steps and keep 0.01.
    while (fixedAccumulator_ + kStepEpsilon >= Clock::kFixedDelta) {
        fixedAccumulator_ -= Clock::kFixedDelta;
        clock_.fixedTime += Clock::kFixedDelta;
        clock_.inFixedStep = true;
        RunComponents(&Component::FixedUpdate, Component::kSkipFixedUpdate);
        RunSystems(&EngineSystem::OnFixedStep);
        clock_.inFixedStep = false;
    }

    RunComponents(&Component::Update, Component::kSkipUpdate);
    RunSystems(&EngineSystem::OnAfterUpdate);
    RunPhase("routines", [this] { routines_.RunFramePhase(); });
    RunComponents(&Component::LateUpdate, Component::kSkipLateUpdate);
    RunSystems(&EngineSystem::OnAfterLateUpdate);
    RunSystems(&EngineSystem::OnRender);
    platform_->Present();
    // This second routine phase runs once the frame has been presented.
    RunPhase("routines", [this] { routines_.RunEndOfFramePhase(); });
    RunSystems(&EngineSystem::OnEndOfFrame);
    // Comes after the frame's hooks and routines, so an object or component they asked to destroy
    // stays in memory until here.
    RunPhase("destroys", [this] { RunDeferredDestroys(); });
    if (profile_.enabled()) profile_.CountFrame();
}

void Engine::NotifyFocus(bool focused) {
    // Reaches disabled and not yet started components too, as only nulled entries are skipped.
    for (std::size_t i = 0; i < live_.size(); ++i)
        if (Component* c = live_[i]) c->OnApplicationFocus(focused);
}

void Engine::NotifyQuit() {
    for (std::size_t i = 0; i < live_.size(); ++i)
        if (Component* c = live_[i]) c->OnApplicationQuit();
}

}  // namespace qv
