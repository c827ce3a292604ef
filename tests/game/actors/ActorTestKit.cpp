#include "tests/game/actors/ActorTestKit.h"

#include "engine/assets/Resources.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Random.h"
#include "game/actors/UCalcHitMng.h"

QV_COMPONENT(UTest_Animator) {}
QV_COMPONENT(UTest_Player) { UCharacter::DescribeCharacterFields(t); }
QV_COMPONENT(UTest_Monster) { UCharacter::DescribeCharacterFields(t); }

ActorTest::ActorTest() {
    qv::Random::Seed(20261223);
    tables = ShippedTables();
    FActorLinks::Reset();
    FActorLinks::Stage = &stage;
    FActorLinks::Feedback = &feedback;
    FActorLinks::Effects = &effects;
    FActorLinks::Tables = &tables;
    qv::GameObject::Create("CalcHitMng")->AddComponent<UCalcHitMng>();
}

ActorTest::~ActorTest() { FActorLinks::Reset(); }

const FTableSet& ActorTest::ShippedTables() {
    static const FTableSet shipped = [] {
        FTableSet set;
        set.Load(FTableSource::FromFolder(qv::Resources::Root() / "Datatable"));
        return set;
    }();
    return shipped;
}

UTest_Player* ActorTest::SpawnPlayer(const qv::Vec3& position) {
    qv::GameObject* object = qv::Resources::Instantiate("InGame/Character/Prefab/Test_Character");
    if (!object) return nullptr;
    object->transform().SetPosition(position);
    auto* player = object->GetComponent<UTest_Player>();
    player->log = &log;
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
    tables.Buff = FTable_Buff{};
    tables.Buff.Init_CSV(FTableSource::FromTexts({{"buff", csv}}), "buff");
}
