#pragma once
#include <cstddef>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace qv {

class GameObject;
class Transform;
class Collider;

// Behaviour attached to a scene object. The engine calls, in order: Awake (created), OnEnable,
// Start (before the object's first update), FixedUpdate, Update, LateUpdate, OnDisable, OnDestroy.
class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *owner_; }
    // False between construction and the moment an object takes the component.
    bool attached() const { return owner_ != nullptr; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    // Starts a step routine owned by this component; it runs at once until its first wait.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The engine stops calling a per-frame hook the component does not override: these base versions
    // note that they ran. An override must not call them.
    virtual void FixedUpdate() { skipHooks_ |= kSkipFixedUpdate; }
    virtual void Update() { skipHooks_ |= kSkipUpdate; }
    virtual void LateUpdate() { skipHooks_ |= kSkipLateUpdate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}

private:
    friend class GameObject;
    friend class Engine;

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
    bool destroyRequested_ = false;
    std::size_t liveSlot_ = 0;  // index in the engine's update list

    static constexpr unsigned char kSkipFixedUpdate = 1, kSkipUpdate = 2, kSkipLateUpdate = 4;
    unsigned char skipHooks_ = 0;  // per-frame hooks found not overridden
};

}  // namespace qv

// GameObject completes this header: it defines the component lookups declared above.
#include "engine/core/GameObject.h"
