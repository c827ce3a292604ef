#pragma once
#include <string>
#include <vector>

#include "engine/fsm/StateMachine.h"
#include "game/actors/FCombatLinks.h"
#include "game/frame/UResourcesMng.h"
#include "game/stage/URemoteActor.h"
#include "tests/game/actors/CharacterTestKit.h"

// The stage's side of the projectiles: their root, no world actor, no targeting, no camera.
class FBehaviourCombatStage : public ICombatStage {
public:
    qv::Transform* GetRemoteActorRoot() override { return remoteRoot; }
    UObject* GetWorld() override { return nullptr; }
    UCharacter* FindMonster_ByDist(const qv::Transform&, float, const UCharacter*) override { return nullptr; }
    void RegistCameraArm(UCameraArm*) override {}
    void RegistCameraShakeMng(UCameraShakeMng*) override {}
    UCameraShakeMng* GetCameraShakeMng() override { return nullptr; }

    qv::Transform* remoteRoot = nullptr;
};

// A headless stage on a walkable ground, with the real tables, templates, resource manager,
// projectiles and emitters: monsters run their real behaviour graphs against a real player.
class BehaviourTest : public CharacterTest {
protected:
    BehaviourTest();
    ~BehaviourTest() override;

    // A monster whose own graphs are stopped, carrying one more graph given as text.
    qv::StateMachine* GraphOnQuietMonster(UMonster& monster, const std::string& json);
    // Live projectiles under the stage's projectile root.
    std::vector<URemoteActor*> RemoteActors() const;
    // Steps frames until `done` holds or `seconds` of game time pass; true when it held.
    template <class F>
    bool RunUntil(F done, double seconds, double dt = 0.02) {
        for (double t = 0; t < seconds; t += dt) {
            if (done()) return true;
            Step(dt);
        }
        return done();
    }

    qv::GameObject* remoteRoot = nullptr;
    FBehaviourCombatStage combatStage;
};
