/*
 * Builds the stage that the behaviour tests run on, and withdraws its global hook at the end. The
 * constructor loads a generated scene, walks the root objects to find the camera arm, monster
 * root, projectile root and joystick, then publishes combatStage through the shared FCombatLinks.
 * The helpers work on that stage: one stops a monster's AI and gives it another graph, the other
 * collects the projectiles not yet marked for destruction.
 */
#include "tests/game/behaviour/BehaviourTestKit.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "game/actors/UCameraArm.h"
#include "game/stage/FRemoteSpawns.h"
#include "tests/support/StageScene.h"

BehaviourTest::BehaviourTest() {
    // The character test's stage again, on a ground the monsters can walk.
    LoadSceneJson("Map01", qv::test::StageSceneJson({.cameraRig = true,
                                                     .monsterRoot = true,
                                                     .remoteActorRoot = true,
                                                     .joystick = true,
                                                     .groundSize = 60,
                                                     .walkableGround = true}));
    resources = UResourcesMng::Inst();
    resources->UseOrbExp = false;
    stage.cameraArm = nullptr;
    for (qv::GameObject* root : engine.scenes().RootObjects(engine.scenes().activeScene())) {
        if (auto* arm = root->GetComponentInChildren<UCameraArm>(true)) stage.cameraArm = arm;
        if (root->name() == "Monsters") stage.monsterRoot = root;
        if (root->name() == "RemoteActors") remoteRoot = root;
        if (auto* stick = root->GetComponent<qv::VirtualJoystick>()) joystick = stick;
    }
    hud.joystick = joystick;
    // The loop above must have found "RemoteActors" by now, since its transform is taken here.
    combatStage.remoteRoot = &remoteRoot->transform();
    FCombatLinks::Get().Stage = &combatStage;
}

// The links are global and point at the combatStage member, so they are cleared before it dies.
BehaviourTest::~BehaviourTest() { FCombatLinks::Get() = {}; }

qv::StateMachine* BehaviourTest::GraphOnQuietMonster(UMonster& monster, const std::string& json) {
    Step();  // the first phase has started; stop it
    monster.StopAI();
    auto* graph = monster.gameObject().AddComponent<qv::StateMachine>();
    // Null tells the caller that the text did not load.
    return graph->SetGraphText(json, "test") ? graph : nullptr;
}

std::vector<URemoteActor*> BehaviourTest::RemoteActors() const {
    std::vector<URemoteActor*> out;
    for (URemoteActor* remote : remoteRoot->GetComponentsInChildren<URemoteActor>(true))
        if (!remote->gameObject().IsDestroying()) out.push_back(remote);
    return out;
}
