#pragma once
#include <cstdint>
#include <vector>

#include "game/actors/UMonsterData.h"

// A placeholder a designer places by hand (the boss): it stands on the ground, makes itself from its
// monster row at once and grows with every monster the player left alive.
class UMonsterDataAppoint : public UMonsterData {
public:
    bool UseUIBossAppear = true;
    int MonsterID = 110101;
    int StageLevel = 1;
    // The boss of each planet (first entry: planet 1); later planets keep the last one. Empty: MonsterID.
    std::vector<std::int32_t> PlanetMonsterIDs;
    std::vector<std::int32_t> PlanetStageLevels;  // the boss row's stage level, by planet likewise
    int MaxRemainMonsterCount = 20;
    float IncreaseHP_PerMonster = 1;
    float IncreaseAttackPower_PerMonster = 1;
    float IncreaseMoveSpeed_PerMonster = 1;
    float IncreaseRemoteActorSpeed_PerMonster = 1;

    void Start() override;
    void LoadModel() override;

    // The monster id and stage level the boss takes on this planet.
    int GetPlanetMonsterID(int planetLevel) const;
    int GetPlanetStageLevel(int planetLevel) const;
};
