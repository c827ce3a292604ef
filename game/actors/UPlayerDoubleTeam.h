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
    // The player's reach, measured from where the clone stands.
    std::optional<float> _GetFindEnemyReach() const override;

private:
    static UPlayer* _GetPlayer();
};
