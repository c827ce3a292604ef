#pragma once
#include "game/actors/UCharacter.h"

class UPlayer;

// The player's clone: it stands where its parent carries it, aims at the nearest monster within the
// player's reach and attacks it with the player's stats.
class UPlayerDoubleTeam : public UCharacter {
public:
    eRTTI GetRTTI() const override { return eRTTI::PlayerDoubleTeam; }
    void Start() override;
    void Update() override;

protected:
    qv::Routine CO_FindEnemy();

private:
    static UPlayer* _GetPlayer();
};
