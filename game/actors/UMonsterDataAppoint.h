#pragma once
#include "game/actors/UMonsterData.h"

// A placeholder a designer places by hand (the boss): it stands on the ground, makes itself from its
// monster row at once and grows with every monster the player left alive.
class UMonsterDataAppoint : public UMonsterData {
public:
    bool UseUIBossAppear = true;
    int MonsterID = 110101;
    int StageLevel = 1;
    int MaxRemainMonsterCount = 20;
    float IncreaseHP_PerMonster = 1;
    float IncreaseAttackPower_PerMonster = 1;
    float IncreaseMoveSpeed_PerMonster = 1;
    float IncreaseRemoteActorSpeed_PerMonster = 1;

    void Start() override;
    void LoadModel() override;
};
