#pragma once
#include "engine/core/Component.h"
#include "game/actors/FCharacterLinks.h"
#include "game/stage/FStageLinks.h"

// The stage's side of the achievements: the stage flow and the characters call it at the moments the
// achievements are checked, and it passes the run's counters to the game service's door (UPlatform).
// Installed while its object in the stage scene lives.
class UStageAchievements : public qv::Component, public IStageAchievements, public ICharacterAchievements {
public:
    void CheckSurvival(int stageLevel) override;
    void CheckTreasureHunter() override;
    void CheckMonsterHunter() override;
    void CheckUniqueSlayer() override;

    void Awake() override;
    void OnDestroy() override;
};
