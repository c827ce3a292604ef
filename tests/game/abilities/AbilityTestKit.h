#pragma once
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/abilities/UAbilityMng.h"
#include "game/actors/FCombatLinks.h"
#include "game/actors/UMonster.h"
#include "game/actors/UPlayer.h"
#include "game/stage/UScene_Ingame.h"
#include "tests/support/EngineTest.h"

class URemoteActor;

// Counts the player's projectiles on their way to the ability manager.
class FCountingAbilities : public IRemoteActorAbilities {
public:
    explicit FCountingAbilities(IRemoteActorAbilities* inner) : inner(inner) {}
    void OnCreatedRemoteActor(URemoteActor& remote) override {
        created.push_back(&remote);
        if (inner) inner->OnCreatedRemoteActor(remote);
    }
    IRemoteActorAbilities* inner;
    std::vector<URemoteActor*> created;  // only read within the frame they were made
};

// Counts the stage's nearest-monster queries that exclude no monster (the first search of a strike).
class FCountingCombatStage : public ICombatStage {
public:
    explicit FCountingCombatStage(ICombatStage& inner) : inner(inner) {}
    qv::Transform* GetRemoteActorRoot() override { return inner.GetRemoteActorRoot(); }
    UObject* GetWorld() override { return inner.GetWorld(); }
    UCharacter* FindMonster_ByDist(const qv::Transform& origin, float dist, const UCharacter* except) override {
        if (!except) ++searches;
        return inner.FindMonster_ByDist(origin, dist, except);
    }
    void RegistCameraArm(UCameraArm* arm) override { inner.RegistCameraArm(arm); }
    void RegistCameraShakeMng(UCameraShakeMng* mng) override { inner.RegistCameraShakeMng(mng); }
    UCameraShakeMng* GetCameraShakeMng() override { return inner.GetCameraShakeMng(); }
    ICombatStage& inner;
    int searches = 0;
};

// A headless stage scene ("Map01") built from the real stage controller, run progress, resource
// manager, tables and templates: the controller creates the account's character, whose template
// carries the real ability manager.
class AbilityStageTest : public qv::test::EngineTest {
protected:
    AbilityStageTest();
    ~AbilityStageTest() override;

    // A monster from its template and table row, listed with the stage.
    UMonster* SpawnMonster(int monsterID, const qv::Vec3& position, int level = 1);
    // Ability row `id` gained as a pick.
    UAbilityBase* Pick(int id) { return mng->AddAbility(UAbilityMng::eADD_CAUSE::ShuffleSelectAbility, id); }
    int PoolRemain(int id) const;
    static bool HasBuff(const UCharacter& character, int buffID);
    // Yaw of `forward` relative to the player's facing, in degrees (-180, 180].
    float RelativeYaw(const qv::Vec3& forward) const;

    // Every report of the run; tests that expect one catch it with a capture of their own.
    qv::LogCapture unexpected;
    UScene_Ingame* stage = nullptr;
    UPlayer* player = nullptr;
    UAbilityMng* mng = nullptr;
};
