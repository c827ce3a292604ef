#pragma once
#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "game/frame/SoundEnums.h"

// Who plays the background music. Asking for the type already playing does nothing.
class IBGMPlayer {
public:
    virtual ~IBGMPlayer() = default;
    virtual void PlayBGM(eSOUND_BGM_TYPE type) = 0;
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
        if (qv::Engine* e = qv::Engine::TryGet())
            if (auto* route = e->FindSystem<FBGMRoute>(); route && route->_player) route->_player->PlayBGM(type);
    }

private:
    IBGMPlayer* _player = nullptr;
};
