/*
 * Places a hand-set monster and scales it by the monsters still alive. Start drops the placeholder
 * to the ground, picks the table row for the account's current planet and hands it to Create.
 * LoadModel lets the base make the monster, then writes raised stats into it and may open the boss
 * panel with the same figures. Both steps share one row, kept by the base class, so the panel and
 * the monster start from the same values.
 */
#include "game/actors/UMonsterDataAppoint.h"

#include <algorithm>

#include "engine/assets/TypeRegistry.h"
#include "game/account/UAccountData.h"
#include "game/actors/FCharacterLinks.h"
#include "game/actors/UMonster.h"
#include "game/actors/UStat_Monster.h"
#include "game/frame/FFunc.h"
#include "game/tables/UTableManager.h"

QV_COMPONENT(UMonsterDataAppoint) {
    t.Field("UseUIBossAppear", &UMonsterDataAppoint::UseUIBossAppear)
        .Field("MonsterID", &UMonsterDataAppoint::MonsterID)
        .Field("StageLevel", &UMonsterDataAppoint::StageLevel)
        .Field("PlanetMonsterIDs", &UMonsterDataAppoint::PlanetMonsterIDs)
        .Field("PlanetStageLevels", &UMonsterDataAppoint::PlanetStageLevels)
        .Field("MaxRemainMonsterCount", &UMonsterDataAppoint::MaxRemainMonsterCount)
        .Field("IncreaseHP_PerMonster", &UMonsterDataAppoint::IncreaseHP_PerMonster)
        .Field("IncreaseAttackPower_PerMonster", &UMonsterDataAppoint::IncreaseAttackPower_PerMonster)
        .Field("IncreaseMoveSpeed_PerMonster", &UMonsterDataAppoint::IncreaseMoveSpeed_PerMonster)
        .Field("IncreaseRemoteActorSpeed_PerMonster", &UMonsterDataAppoint::IncreaseRemoteActorSpeed_PerMonster);
}

namespace {

// The entry of a planet in a per-planet list; later planets keep the last entry, an empty list the fallback.
int ByPlanet(const std::vector<std::int32_t>& values, int planetLevel, int fallback) {
    if (values.empty()) return fallback;
    // Planets count from 1, so with three entries planet 2 reads index 1 and planet 7 is held at
    // index 2. The lower bound must come before the unsigned cast: planet 0 would otherwise become
    // a huge index and pick the last entry instead of the first.
    const std::size_t index = static_cast<std::size_t>(std::max(planetLevel, 1) - 1);
    return values[std::min(index, values.size() - 1)];
}

}  // namespace

int UMonsterDataAppoint::GetPlanetMonsterID(int planetLevel) const {
    return ByPlanet(PlanetMonsterIDs, planetLevel, MonsterID);
}

int UMonsterDataAppoint::GetPlanetStageLevel(int planetLevel) const {
    return ByPlanet(PlanetStageLevels, planetLevel, StageLevel);
}

void UMonsterDataAppoint::Start() {
    UMonsterData::Start();
    transform().SetPosition(FFunc::GetGroundPosition(transform().position(), false));
    const UTableManager* tables = UTableManager::Inst();
    UAccountData* account = UAccountData::Inst();
    // Without account data the first planet's boss is used.
    const int planet = account ? account->GetAccountData().CurPlanetLevel : 1;
    const FTable_Monster::INFO* row =
        tables ? tables->Monster.Get(GetPlanetMonsterID(planet), GetPlanetStageLevel(planet)) : nullptr;
    if (row) Create(*row);
}

void UMonsterDataAppoint::LoadModel() {
    // The base call comes first because the steps below need the monster it makes.
    UMonsterData::LoadModel();
    UMonster* monster = GetMonster();
    const FTable_Monster::INFO* row = GetTableInfo();
    if (!monster || !row) return;
    const int live = FCharacterLinks::Get().Run ? FCharacterLinks::Get().Run->GetLiveMonsterCount() : 0;
    // The count is taken once per load, so monsters killed afterwards do not lower the raise. With
    // 35 alive and a maximum of 20, the boss grows by 20 steps.
    const int remain = std::min(live, MaxRemainMonsterCount);
    const float r = static_cast<float>(remain);
    if (UStat_Monster* stat = monster->GetStat_Monster())
        stat->SetTableInfo(*row, IncreaseHP_PerMonster * r, IncreaseAttackPower_PerMonster * r,
                           IncreaseMoveSpeed_PerMonster * r, IncreaseRemoteActorSpeed_PerMonster * r);
    // The stats above include a move speed raise, so the speed is applied to the navigation agent
    // after them.
    monster->ApplySpeed_NavAgent();
    if (!UseUIBossAppear || !FCharacterLinks::Get().Hud) return;
    FBossAppearInfo info;
    info.IsMaxRemain = remain >= MaxRemainMonsterCount;
    info.Remain = remain;
    info.BaseHP = row->HP * UStat_Monster::GetPlanetLevelRate_HP();
    info.BaseAttackPower = row->AttackPower * UStat_Monster::GetPlanetLevelRate_AttackPower();
    info.BaseRemoteActorSpeedRate = row->RemoteActorSpeedRate;
    // HP and attack power grow by a factor, while the remote actor speed below grows by addition.
    // With 5 left and 0.1 per monster, a base HP of 1000 shows as 1500, but a speed rate of 2
    // shows as 2.5, not 3.
    info.RaisedHP = (1 + IncreaseHP_PerMonster * r) * info.BaseHP;
    info.RaisedAttackPower = (1 + IncreaseAttackPower_PerMonster * r) * info.BaseAttackPower;
    info.RaisedRemoteActorSpeedRate = row->RemoteActorSpeedRate + IncreaseRemoteActorSpeed_PerMonster * r;
    FCharacterLinks::Get().Hud->OpenBossAppear(info);
}
