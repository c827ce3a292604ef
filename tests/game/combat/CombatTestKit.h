#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/actors/FCombatLinks.h"
#include "game/frame/UResourcesMng.h"
#include "game/stage/URemoteActor.h"
#include "tests/game/actors/ActorTestKit.h"

// Recorders of the sides that later systems install: the stage's projectile root, world and targeting,
// the ability manager, the emitters, the pickups and the HUD's item announcement.
class FRecordingCombatStage : public ICombatStage {
public:
    qv::Transform* GetRemoteActorRoot() override { return remoteRoot; }
    UObject* GetWorld() override { return world; }
    UCharacter* FindMonster_ByDist(const qv::Transform& origin, float dist, const UCharacter* except) override;
    void RegistCameraArm(UCameraArm* arm) override { cameraArm = arm; }
    void RegistCameraShakeMng(UCameraShakeMng* mng) override { shakeMng = mng; }
    UCameraShakeMng* GetCameraShakeMng() override { return shakeMng; }

    qv::Transform* remoteRoot = nullptr;
    UObject* world = nullptr;
    std::vector<UCharacter*> monsters;  // the stage's live monster list, in insertion order
    UCameraArm* cameraArm = nullptr;
    UCameraShakeMng* shakeMng = nullptr;
};

class FRecordingCombatHooks : public IRemoteActorAbilities,
                              public IRemoteGenerators,
                              public IOrbs,
                              public IItemDisplay {
public:
    struct Orb {
        float scale;
        int exp;
        qv::Vec3 dir;
    };
    void OnCreatedRemoteActor(URemoteActor& remote) override { abilityRemotes.push_back(&remote); }
    void CreateRemoteGenerator(const std::string& path, UCharacter* root, UObject* owner) override {
        generators.push_back(path + (root ? " root " + root->gameObject().name() : "") +
                             (owner ? " owner " + owner->gameObject().name() : ""));
    }
    void InitOrb(qv::GameObject& orb, const qv::Vec3& dir, int exp) override {
        orbs.push_back({orb.transform().localScale().x, exp, dir});
    }
    void OnApplyItem(int buffID, UCharacter& from, eITEM_BUFF_DISPLAY display) override {
        items.push_back(std::to_string(buffID) + " " + from.gameObject().name() + " " +
                        std::to_string(static_cast<int>(display)));
    }

    std::vector<URemoteActor*> abilityRemotes;
    std::vector<std::string> generators;
    std::vector<Orb> orbs;
    std::vector<std::string> items;
};

// The actor test scene with the real resource manager, the projectile root and the combat recorders.
class CombatTest : public ActorTest {
protected:
    CombatTest();
    ~CombatTest() override;

    // Replaces the projectile rows ("ID,Prefab,..." header included).
    void UseRemoteActorRows(const std::string& csv);
    UTest_Monster* SpawnStageMonster(const qv::Vec3& position);
    // Root objects of the scene with this name.
    int CountObjects(const std::string& name) const;
    std::vector<URemoteActor*> RemoteActors() const;

    UResourcesMng* resources = nullptr;
    qv::GameObject* remoteRoot = nullptr;
    FRecordingCombatStage combatStage;
    FRecordingCombatHooks hooks;
};
