#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

// The run of the application as the singletons see it: one per engine, gone with it. A kind that
// got the quit notice remembers the run it was in, so a fresh engine (a new test) starts open.
class FSingletonSession : public qv::EngineSystem {
public:
    static std::weak_ptr<qv::LifeToken> Current() {
        qv::Engine* engine = qv::Engine::TryGet();
        if (!engine) return {};
        return engine->GetSystem<FSingletonSession>().token_;
    }

private:
    std::shared_ptr<qv::LifeToken> token_ = std::make_shared<qv::LifeToken>();
};

// One registered component per kind T, reached through Inst(). Declare a manager as
// `class X : public USingleton<X>`. Kinds that override Awake must end up in _Register (or
// _RegisterPersistent) themselves; kinds that override OnApplicationQuit must call this one.
template <class T>
class USingleton : public qv::Component {
public:
    // The registered instance; when none is registered a live one in the loaded scenes is looked
    // up and registered. None once the application is quitting.
    static T* Inst() {
        if (appIsClosing()) return nullptr;
        if (!_instance) {
            T* found = _FindInScenes();
            _instance = found;
            if (found) static_cast<USingleton&>(*found)._ResetInstance();
        }
        return _instance.get();
    }

    static bool _IsInstance() { return static_cast<bool>(_instance); }
    static bool _IsInstance(const T* t) { return t && _instance.get() == t; }

    // Set by the quit notice of this kind; read as false again in the next run of the engine.
    static bool appIsClosing() { return !_closingSession.expired(); }

protected:
    USingleton() { _Constructed().push_back(this); }
    ~USingleton() override { std::erase(_Constructed(), this); }

    void Awake() override { _Register(); }
    // One-time set-up of the instance that becomes the registered one.
    virtual void _ResetInstance() {}
    void OnApplicationQuit() override { _closingSession = FSingletonSession::Current(); }

    // Registers this component unless a live instance is already registered.
    void _Register() {
        if (_instance) return;
        _instance = static_cast<T*>(this);
        _ResetInstance();
    }

    // For the managers that outlive scenes: a second copy destroys its scene object and answers
    // false; the first survives scene changes and registers.
    bool _RegisterPersistent() {
        if (_instance && _instance.get() != this) {
            qv::GameObject::Destroy(&gameObject());
            return false;
        }
        qv::GameObject::DontDestroyOnLoad(&gameObject());
        _Register();
        return true;
    }

private:
    static bool _IsLiveIn(const USingleton& s, const qv::Engine& engine) {
        if (!s.attached()) return false;
        qv::GameObject& go = s.gameObject();
        return &go.engine() == &engine && go.activeInHierarchy() && !go.IsDestroying() &&
               !go.transform().root().gameObject().IsDestroying();
    }

    static T* _FindInScenes() {
        qv::Engine* engine = qv::Engine::TryGet();
        if (!engine) return nullptr;
        // Usually there is none or one: only several need the walk below for the first in scene order.
        USingleton* only = nullptr;
        int live = 0;
        for (USingleton* s : _Constructed())
            if (_IsLiveIn(*s, *engine)) {
                only = s;
                ++live;
            }
        if (live <= 1) return static_cast<T*>(only);
        for (qv::GameObject* root : engine->RootObjectsOf(nullptr)) {
            if (root->IsDestroying()) continue;
            for (T* found : root->GetComponentsInChildren<T>())
                if (!found->gameObject().IsDestroying()) return found;
        }
        return nullptr;
    }

    // Every instance of the kind that exists, in any engine; kept for the whole process.
    static std::vector<USingleton*>& _Constructed() {
        static auto* all = new std::vector<USingleton*>;
        return *all;
    }

    static inline qv::Ref<T> _instance;
    static inline std::weak_ptr<qv::LifeToken> _closingSession;
};
