/*
 * Builds the stage that the ability tests share and offers helpers to spawn monsters, inspect the
 * pool and buffs, and measure directions. Construction seeds the random generator, loads the scene
 * and steps it until the player exists; destruction fails the test if an error was logged that no
 * capture of its own caught.
 */
#include "tests/game/abilities/AbilityTestKit.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Resources.h"
#include "engine/core/Random.h"
#include "game/actors/FActorLinks.h"
#include "game/actors/FBuffElement.h"
#include "game/actors/FCharacterLinks.h"
#include "game/frame/UProjectMng.h"
#include "game/tables/UTableManager.h"
#include "tests/support/StageScene.h"

AbilityStageTest::AbilityStageTest() {
    // A fixed seed makes the drawn offers and debuff rolls repeatable from run to run.
    qv::Random::Seed(20261223);
    LoadSceneJson("Map01", qv::test::StageSceneJson({.controller = true, .readyTime = 0.04}));
    // Five frames make 0.1 s, enough to pass the ready time of 0.04 s.
    StepFrames(5);
    stage = UScene_Ingame::Inst();
    // A failed load leaves null pointers instead of crashing here, but most tests use them
    // unchecked.
    player = stage ? stage->Player.get() : nullptr;
    mng = player ? dynamic_cast<UAbilityMng*>(player->GetAbilityMng()) : nullptr;
}

// The message is evaluated only when the check fails, so front() is not called on an empty list.
AbilityStageTest::~AbilityStageTest() { EXPECT_TRUE(unexpected.Errors().empty()) << unexpected.Errors().front(); }

UMonster* AbilityStageTest::SpawnMonster(int monsterID, const qv::Vec3& position, int level) {
    // The ID and level must have a table row, since the lookup is dereferenced unchecked.
    const FTable_Monster::INFO& row = *UTableManager::Inst()->Monster.Get(monsterID, level);
    qv::GameObject* object =
        qv::Resources::Instantiate("InGame/Monster/Prefab/" + row.Prefab, stage->GetTr(stage->Tr_Monster));
    object->transform().SetPosition(position);
    auto* monster = object->GetComponent<UMonster>();
    monster->Create(row);
    stage->InsertUMonster(monster);
    return monster;
}

int AbilityStageTest::PoolRemain(int id) const {
    for (const FAbilityShuffle& entry : mng->AbilityShuffleList)
        if (entry.ID == id) return entry.RemainCount;
    return 0;
}

bool AbilityStageTest::HasBuff(const UCharacter& character, int buffID) {
    return std::any_of(character.BuffList.begin(), character.BuffList.end(),
                       [buffID](const std::unique_ptr<FBuffElement>& b) { return b && b->TableInfo.ID == buffID; });
}

float AbilityStageTest::RelativeYaw(const qv::Vec3& forward) const {
    const qv::Vec3 own = player->transform().forward();
    const float yaw = std::atan2(forward.x, forward.z) - std::atan2(own.x, own.z);
    // The difference of two angles can leave the range: 170 minus -170 gives 340, which wraps to
    // -20.
    float degrees = glm::degrees(yaw);
    while (degrees <= -180) degrees += 360;
    while (degrees > 180) degrees -= 360;
    return degrees;
}
