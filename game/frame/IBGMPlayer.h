#pragma once
#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "game/frame/SoundEnums.h"

// Who plays the background music. Asking for the type already playing does nothing.
class IBGMPlayer {
public:
    virtual ~IBGMPlayer() = default;
    virtual void PlayBGM(eSOUND_BGM_TYPE type) = 0;
    // The scene is about to change without stopping the music: the music sounds on through the change
    // for the next scene's player to take over.
    virtual void KeepBGMThroughSceneChange() {}
};

// The engine's current music player: the sound manager sets itself when it registers and clears
// itself when it goes; like a singleton, the first player stays until it goes. Requests without a player
// are dropped.
class FBGMRoute : public qv::EngineSystem {
public:
    static void Set(IBGMPlayer* player) {
        FBGMRoute& route = qv::Engine::Get().GetSystem<FBGMRoute>();
        if (!route._player) route._player = player;
    }
    static void Clear(IBGMPlayer* player) {
        if (qv::Engine* e = qv::Engine::TryGet())
            if (auto* route = e->FindSystem<FBGMRoute>(); route && route->_player == player) route->_player = nullptr;
    }
    static void PlayBGM(eSOUND_BGM_TYPE type) {
        if (IBGMPlayer* player = Current()) player->PlayBGM(type);
    }
    static void KeepBGMThroughSceneChange() {
        if (IBGMPlayer* player = Current()) player->KeepBGMThroughSceneChange();
    }

private:
    static IBGMPlayer* Current() {
        qv::Engine* e = qv::Engine::TryGet();
        FBGMRoute* route = e ? e->FindSystem<FBGMRoute>() : nullptr;
        return route ? route->_player : nullptr;
    }

    IBGMPlayer* _player = nullptr;
};
