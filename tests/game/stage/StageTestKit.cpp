/*
 * Runs the real stage scene for tests against a throwaway save folder and a recording HUD. The
 * constructor prepares the random seed and the folder, then LoadStage loads the map, shortens the
 * stage and starts logging state changes. Tests then advance frames through StepUntil, and the
 * destructor undoes the global links and the data folder.
 */
#include "tests/game/stage/StageTestKit.h"

#include <unistd.h>

#include "engine/assets/Resources.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/account/UAccountData.h"
#include "game/account/UGlobalData.h"
#include "game/actors/FActorLinks.h"
#include "game/actors/FCombatLinks.h"
#include "game/actors/UMonsterData.h"
#include "game/actors/UStatBase.h"
#include "game/frame/Constant.h"
#include "game/frame/UProjectMng.h"
#include "game/stage/UPlayerData.h"
#include "game/stage/UScene_Ingame.h"
#include "game/tables/UTableManager.h"

StageTest::StageTest() {
    qv::Random::Seed(20261223);
    // The process id separates parallel test processes, and the counter separates fixtures built
    // within one process.
    static int serial = 0;
    saveFolder = std::filesystem::temp_directory_path() /
                 ("qv_stage_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
    std::filesystem::create_directories(saveFolder);
    Constant::SetDataFolder(saveFolder);
}

StageTest::~StageTest() {
    // The links are global and two of them point at this fixture's screens member, so they must be
    // emptied before it is destroyed.
    FActorLinks::Get() = {};
    FCharacterLinks::Get() = {};
    FCombatLinks::Get() = {};
    FStageLinks::Get() = {};
    Constant::SetDataFolder({});
    std::filesystem::remove_all(saveFolder);
}

void StageTest::LoadStage() {
    ASSERT_TRUE(engine.scenes().LoadScene("Map01"));
    FCharacterLinks::Get().Hud = &screens;
    FStageLinks::Get().Screens = &screens;
    stage = UScene_Ingame::Inst();
    run = UPlayerData::Inst();
    account = UAccountData::Inst();
    ASSERT_TRUE(stage && run && account);
    // The flow is checked frame by frame against the construction timing: two levels of 40 s, and
    // monsters that wake only within 4 m, so the waves stay asleep around a player who stands still.
    stage->LastStageLevel = 2;
    stage->NormalRegion_StageTime = 40;
    UGlobalData* global = UGlobalData::Inst();
    ASSERT_TRUE(global);
    global->LoadModel_SqrDist = 4 * 4;
    global->UnloadModel_SqrDist = 6 * 6;
    stage->_ChangedGameState.Add([this] { changes.emplace_back(stage->GetGameState(), qv::Time::frameCount()); });
}

bool StageTest::StepUntil(eGAME_STATE state, double maxSeconds) {
    // The state is checked before each step, so a state already reached costs no frame. A limit of
    // 3 s allows 192 steps, and the check after the loop covers the last one.
    for (double t = 0; t < maxSeconds; t += kFrame) {
        if (stage->GetGameState() == state) return true;
        Step(kFrame);
    }
    return stage->GetGameState() == state;
}

UMonsterData* MakeMonsterPlaceholder(int monsterID, int level, const qv::Vec3& position) {
    qv::GameObject* object = qv::Resources::Instantiate("InGame/Monster/MonsterData");
    if (!object) return nullptr;
    object->transform().SetPosition(position);
    auto* data = object->GetComponent<UMonsterData>();
    // The table must hold a row for this id and level, since the lookup result is dereferenced
    // directly.
    data->Create(*UTableManager::Inst()->Monster.Get(monsterID, level));
    return data;
}

void KillCharacter(UCharacter& character) { character.GetStat()->OnChangeHP(-1e9f, UStatBase::eCAUSE::Attack); }

UMonsterData* StageTest::MakePlaceholder(int monsterID, const qv::Vec3& position) {
    return MakeMonsterPlaceholder(monsterID, 1, position);
}

void StageTest::Kill(UCharacter& character) { KillCharacter(character); }
