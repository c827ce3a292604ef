/*
 * Keeps an object's active state, its place in the tree and its components' lifecycle calls in
 * step. RefreshActiveInHierarchy works in two passes: it flips the flags through the affected
 * subtree, then runs the callbacks on the objects that changed. Attach handles the other route, a
 * component added to an object that is already active. Destroy merely files a request with the
 * engine, so the code here tests destroyRequested_ before it makes lifecycle calls.
 */
#include "engine/core/GameObject.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

namespace qv {

GameObject::GameObject(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    Engine& engine = Engine::Get();
    GameObject* go = engine.NewObject(std::move(name));
    // Must be set before the refresh below: an unplaced object counts as inactive, so no component
    // would wake.
    go->placed_ = true;
    if (parent) go->transform_.SetParent(parent, false);
    else {
        go->scene_ = &engine.scenes().activeScene();
        go->RefreshActiveInHierarchy();
    }
    return go;
}

void GameObject::Destroy(GameObject* object) {
    if (object && object->IsAlive()) object->engine_.RequestDestroy(*object);
}

void GameObject::Destroy(Component* component) {
    if (component && component->IsAlive()) component->gameObject().engine_.RequestDestroy(*component);
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    GameObject& root = object->transform_.root().gameObject();
    // Setting the root is enough to move the whole tree, because scene() reads the scene from the
    // root.
    root.scene_ = &root.engine_.scenes().persistentScene();
}

Scene* GameObject::scene() const {
    const GameObject& root = const_cast<Transform&>(transform_).root().gameObject();
    return root.scene_;
}

Component* GameObject::AddComponent(std::string_view typeName) {
    const TypeInfo* info = TypeRegistry::Find(typeName);
    if (!info) {
        Log::Error("Unknown component type: " + std::string(typeName));
        return nullptr;
    }
    auto owned = info->create();
    Component* raw = owned.get();
    Attach(std::move(owned));
    return raw;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->owner_ = this;
    components_.push_back(std::move(component));
    // On an inactive object the component is just stored; RunActivationCallbacks wakes it once the
    // object becomes active.
    if (!activeInHierarchy_) return;
    engine_.OnComponentAwake(*c);
    c->Awake();
    // Awake may have disabled or destroyed the component, switched the object off, or already
    // caused OnEnable, so each condition is read again.
    if (c->enabled_ && !c->destroyRequested_ && activeInHierarchy_ && !c->enabledCalled_) {
        c->enabledCalled_ = true;
        c->OnEnable();
    }
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActiveInHierarchy();
}

void GameObject::OnParentChanged() {
    if (!transform_.parent() && !scene_) scene_ = &engine_.scenes().activeScene();
    // Joining a placed parent places the object, but joining an unplaced one does not take its own
    // placement away.
    if (transform_.parent()) placed_ = transform_.parent()->gameObject().placed_ || placed_;
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
    // The whole subtree changes state first, so every Awake already sees its children active.
    std::vector<GameObject*> changed;
    CollectActivationChanges(changed);
    for (GameObject* go : changed) go->RunActivationCallbacks();
}

void GameObject::CollectActivationChanges(std::vector<GameObject*>& changed) {
    const Transform* parent = transform_.parent();
    const bool now = placed_ && activeSelf_ && !(parent && !parent->gameObject().activeInHierarchy_);
    // Children derive their state from this flag, so the walk can stop where it stays the same.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    changed.push_back(this);
    for (Transform* child : transform_.children()) {
        // Handed down before the child is evaluated, so placing the root of a finished tree
        // activates its descendants too.
        child->gameObject().placed_ = placed_;
        child->gameObject().CollectActivationChanges(changed);
    }
}

void GameObject::RunActivationCallbacks() {
    // Index loop: a lifecycle call may add components; each step re-reads the state, which a call may change.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->destroyRequested_) continue;
        if (activeInHierarchy_) {
            if (!c->awoken_) {
                engine_.OnComponentAwake(*c);
                c->Awake();
            }
            if (activeInHierarchy_ && c->enabled_ && !c->enabledCalled_) {
                // Set before the call, so that a nested activation change inside OnEnable does not
                // call it a second time.
                c->enabledCalled_ = true;
                c->OnEnable();
            }
        } else {
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->OnDisable();
            }
            // Runs for disabled components too, and after OnDisable, which can therefore still see
            // its routines.
            engine_.routines().StopOwnedBy(*c);
        }
    }
}

bool IsActiveUnder(const GameObject& object, const Transform& root) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        // Tested before the comparison with root, so a root that is switched off also gives false.
        if (!t->gameObject().activeSelf()) return false;
        if (t == &root) return true;
    }
    return true;
}

}  // namespace qv
