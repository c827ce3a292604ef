#include "tests/game/actors/CharacterTestKit.h"

#include "engine/assets/Resources.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Random.h"
#include "game/actors/UCalcHitMng.h"
#include "game/frame/UProjectMng.h"
#include "game/tables/UTableManager.h"

QV_COMPONENT(UTest_AbilityMng) {}

namespace {
constexpr const char* kStageScene = R"({"name": "Map01", "objects": [
  {"name": "TableManager", "components": [{"type": "UTableManager"}]},
  {"name": "CalcHitMng", "components": [{"type": "UCalcHitMng"}]},
  {"name": "Monsters"},
  {"name": "Joystick", "components": [{"type": "VirtualJoystick"}]}
]})";
}  // namespace

CharacterTest::CharacterTest() {
    qv::Random::Seed(20261223);
    FActorLinks::Reset();
    FCharacterLinks::Reset();
    FActorLinks::Stage = &stage;
    FActorLinks::Effects = &resources;
    FCharacterLinks::Stage = &stage;
    FCharacterLinks::Run = &run;
    FCharacterLinks::Hud = &hud;
    FCharacterLinks::Resources = &resources;
    FCharacterLinks::Achievements = &achievements;
    LoadSceneJson("Map01", kStageScene);
    for (qv::GameObject* root : engine.scenes().RootObjects(engine.scenes().activeScene())) {
        if (root->name() == "Monsters") stage.monsterRoot = root;
        if (auto* stick = root->GetComponent<qv::VirtualJoystick>()) joystick = stick;
    }
    hud.joystick = joystick;
}

CharacterTest::~CharacterTest() {
    FActorLinks::Reset();
    FCharacterLinks::Reset();
    UProjectMng::TimeScale_Event = 1;
}

UPlayer* CharacterTest::SpawnPlayer(const std::string& prefab, const qv::Vec3& position) {
    qv::GameObject* object = qv::Resources::Instantiate("InGame/Player/Prefab/" + prefab);
    if (!object) return nullptr;
    object->transform().SetPosition(position);
    auto* player = object->GetComponent<UPlayer>();
    auto* abilities = qv::GameObject::Create("AbilityMng", &object->transform())->AddComponent<UTest_AbilityMng>();
    player->AbilityMng = qv::Ref<qv::Component>(abilities);
    stage.player = player;
    return player;
}

const FTable_Monster::INFO& CharacterTest::Row(int monsterID, int stageLevel) const {
    return *UTableManager::Inst()->Monster.Get(monsterID, stageLevel);
}

UMonsterData* CharacterTest::SpawnPlaceholder(int monsterID, int stageLevel, const qv::Vec3& position) {
    qv::GameObject* object = qv::Resources::Instantiate("InGame/Monster/MonsterData");
    object->transform().SetPosition(position);
    auto* data = object->GetComponent<UMonsterData>();
    data->Create(Row(monsterID, stageLevel));
    return data;
}

UMonster* CharacterTest::SpawnMonster(int monsterID, int stageLevel, const qv::Vec3& position) {
    const FTable_Monster::INFO& row = Row(monsterID, stageLevel);
    qv::GameObject* object = qv::Resources::Instantiate("InGame/Monster/Prefab/" + row.Prefab, &stage.monsterRoot->transform());
    object->transform().SetPosition(position);
    auto* monster = object->GetComponent<UMonster>();
    monster->Create(row);
    stage.InsertUMonster(*monster);
    return monster;
}

void CharacterTest::HoldKey(qv::Key key, bool down) { engine.input().QueueKey(key, down); }
