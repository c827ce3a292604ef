#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"

// The game's state of one engine: the links that each floor's upper floors install, and the few values
// that belong to a run of the engine rather than to a scene. Each part is made on first use and goes with
// the engine, so two engines never share one and a new engine (a new test, a new run) starts clean.
class FGameContext : public qv::EngineSystem {
public:
    // Puts an upper floor's default sides into a new context. Installers are registered once, when the
    // program starts, and install stateless sides only (adapters onto that floor's managers).
    using Installer = void (*)(FGameContext&);
    static bool AddInstaller(Installer installer);

    FGameContext();

    // The current engine's part of kind T.
    template <class T>
    static T& Get() {
        return qv::Engine::Get().GetSystem<FGameContext>().Part<T>();
    }

    template <class T>
    T& Part() {
        for (auto& [key, part] : _Parts)
            if (key == _Key<T>()) return static_cast<TPart<T>&>(*part).value;
        auto owned = std::make_unique<TPart<T>>();
        T& value = owned->value;
        _Parts.emplace_back(_Key<T>(), std::move(owned));
        return value;
    }

private:
    struct FPart {
        virtual ~FPart() = default;
    };
    template <class T>
    struct TPart : FPart {
        T value{};
    };
    template <class T>
    static const void* _Key() {
        static const char key = 0;
        return &key;
    }

    std::vector<std::pair<const void*, std::unique_ptr<FPart>>> _Parts;
};
