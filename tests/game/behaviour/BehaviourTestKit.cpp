#include "tests/game/behaviour/BehaviourTestKit.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "game/stage/FRemoteGenerators.h"

namespace {
constexpr const char* kNavStage = R"({"name": "Map01", "objects": [
  {"name": "TableManager", "components": [{"type": "UTableManager"}]},
  {"name": "CalcHitMng", "components": [{"type": "UCalcHitMng"}]},
  {"name": "Monsters"},
  {"name": "RemoteActors"},
  {"name": "Ground", "layer": 20,
   "components": [{"type": "BoxCollider", "center": [0, -0.5, 0], "size": [60, 1, 60], "navigationStatic": true}]},
  {"name": "Joystick", "components": [{"type": "VirtualJoystick"}]}
]})";
}  // namespace

BehaviourTest::BehaviourTest() {
    LoadSceneJson("Map01", kNavStage);
    for (qv::GameObject* root : engine.scenes().RootObjects(engine.scenes().activeScene())) {
        if (root->name() == "Monsters") stage.monsterRoot = root;
        if (root->name() == "RemoteActors") remoteRoot = root;
        if (auto* stick = root->GetComponent<qv::VirtualJoystick>()) joystick = stick;
    }
    hud.joystick = joystick;
    FCombatLinks::Reset();
    combatStage.remoteRoot = &remoteRoot->transform();
    FCombatLinks::Stage = &combatStage;
    FRemoteGenerators::Install();
    qv::GameObject* manager = qv::Resources::Instantiate("Common/Resources/Prefab/ResourcesMng");
    resourcesMng = manager ? manager->GetComponent<UResourcesMng>() : nullptr;
}

BehaviourTest::~BehaviourTest() {
    FCombatLinks::Reset();
    FRemoteGenerators::Install();
}

qv::StateMachine* BehaviourTest::GraphOnQuietMonster(UMonster& monster, const std::string& json) {
    Step();  // the first phase has started; stop it
    monster.StopAI();
    auto* graph = monster.gameObject().AddComponent<qv::StateMachine>();
    return graph->SetGraphText(json, "test") ? graph : nullptr;
}

std::vector<URemoteActor*> BehaviourTest::RemoteActors() const {
    std::vector<URemoteActor*> out;
    for (URemoteActor* remote : remoteRoot->GetComponentsInChildren<URemoteActor>(true))
        if (!remote->gameObject().IsDestroying()) out.push_back(remote);
    return out;
}
