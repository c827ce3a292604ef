/*
 * Builds and takes down the scene that the actor tests run in. The constructor installs the
 * recorders and the managers before any actor is spawned, and the spawn helpers create the prefabs
 * and connect each actor to the fixture's log. An account is created only on request, in a
 * temporary folder that the destructor removes.
 */
#include "tests/game/actors/ActorTestKit.h"

#include <unistd.h>

#include "engine/assets/Resources.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Random.h"
#include "game/account/UGlobalData.h"
#include "game/frame/Constant.h"
#include "game/actors/UCalcHitMng.h"

QV_COMPONENT(UTest_Player) { UCharacter::DescribeCharacterFields(t); }
QV_COMPONENT(UTest_Monster) { UCharacter::DescribeCharacterFields(t); }

ActorTest::ActorTest() {
    // A fixed seed makes the random draws of a test repeat from run to run.
    qv::Random::Seed(20261223);
    FActorLinks::Get().Stage = &stage;
    FActorLinks::Get().Feedback = &feedback;
    FActorLinks::Get().Effects = &effects;
    qv::GameObject* managers = qv::GameObject::Create("Managers");
    managers->AddComponent<UCalcHitMng>();
    tables = managers->AddComponent<UTableManager>();
    project = managers->AddComponent<UProjectMng>();
    project->_EnableDamageNum = true;
}

ActorTest::~ActorTest() {
    // The links point at members of this fixture, so they are cleared before those members are
    // gone.
    FActorLinks::Get() = {};
    if (!saveFolder.empty()) {
        Constant::SetDataFolder({});
        std::filesystem::remove_all(saveFolder);
    }
}

UAccountData& ActorTest::UseAccount() {
    if (account) return *account;
    static int serial = 0;
    // The process id keeps apart test processes running side by side, the counter the fixtures
    // within one process.
    saveFolder = std::filesystem::temp_directory_path() /
                 ("qv_actors_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
    std::filesystem::create_directories(saveFolder);
    Constant::SetDataFolder(saveFolder);
    qv::GameObject* object = qv::GameObject::Create("Account");
    object->AddComponent<UGlobalData>();
    account = object->AddComponent<UAccountData>();
    return *account;
}

UTest_Player* ActorTest::SpawnPlayer(const qv::Vec3& position) {
    qv::GameObject* object = qv::Resources::Instantiate("InGame/Character/Prefab/Test_Character");
    if (!object) return nullptr;
    object->transform().SetPosition(position);
    auto* player = object->GetComponent<UTest_Player>();
    player->log = &log;
    // The player spawned last is the one the stage reports.
    stage.player = player;
    return player;
}

UTest_Monster* ActorTest::SpawnMonster(const qv::Vec3& position) {
    qv::GameObject* object = qv::Resources::Instantiate("InGame/Character/Prefab/Test_Monster");
    if (!object) return nullptr;
    object->transform().SetPosition(position);
    auto* monster = object->GetComponent<UTest_Monster>();
    monster->log = &log;
    return monster;
}

void ActorTest::UseBuffRows(const std::string& csv) {
    // Starts from an empty table, so no shipped row can remain beside the test's own.
    tables->Buff = FTable_Buff{};
    tables->Buff.Init_CSV(FTableSource::FromTexts({{"buff", csv}}), "buff");
}
