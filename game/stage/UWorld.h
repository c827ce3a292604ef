#pragma once
#include "game/actors/UObject.h"

// The stage's world actor: the holder of world-space sockets that projectiles attach to.
class UWorld : public UObject {
public:
    eRTTI GetRTTI() const override { return eRTTI::World; }
    void Awake() override;
    void OnDestroy() override;
};
