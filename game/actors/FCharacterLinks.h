#pragma once
#include <string>

#include "engine/core/Math.h"
#include "game/actors/ActorEnums.h"
#include "game/frame/FGameContext.h"

namespace qv {
class Transform;
class VirtualJoystick;
}  // namespace qv
class UObject;
class UCharacter;
class UMonster;
class UMonsterData;
class UCameraArm;

// What the player, its clone, the monsters and their placeholders reach in the stage systems built
// on top of them. Each owner installs its side when it exists (the stage controller, the run
// progress, the HUD, the achievements, the ability manager); until then the calls do nothing and the
// reads answer the neutral values stated here.

// The stage controller: its monster lists, load queue, game state, monster root, camera arm and
// nearest-monster query.
class ICharacterStage {
public:
    virtual ~ICharacterStage() = default;
    virtual void AddMonsterData(UMonsterData& data) = 0;
    virtual void RemoveMonsterData(UMonsterData& data) = 0;
    virtual void InsertUMonster(UMonster& monster) = 0;
    virtual void RemoveUMonster(UMonster& monster, eCAUSE_DIE cause) = 0;
    virtual void InsertLoadModelQueue(UMonsterData& data) = 0;
    virtual void InsertWaitLoadModelList(UMonsterData& data) = 0;
    virtual void RemoveWaitLoadModelList(UMonsterData& data) = 0;
    // Live plus queued monsters are below the cap.
    virtual bool IsEnableMonsterSpawn() = 0;
    // Some placeholder is held back by the cap.
    virtual bool IsWaitLoadMonster() = 0;
    // The stage's game state as its number (1 is the ready countdown of the normal region).
    virtual int GetGameState() = 0;
    virtual void SetGameState(int state) = 0;
    // Parent of the monster objects; none puts them at the scene root.
    virtual qv::Transform* GetTr_Monster() = 0;
    // The nearest live monster (item boxes excepted) within `dist` of `origin`; none when none is.
    virtual UMonster* FindMonster_ByDist(const qv::Transform& origin, float dist) = 0;
    // The camera arm that registered with the stage; none before it does.
    virtual UCameraArm* GetCurCameraArm() = 0;
};

// The run's progress: counters, experience and the growing boss.
class IRunProgress {
public:
    virtual ~IRunProgress() = default;
    virtual void AddTotalMonsterCount() = 0;
    virtual void AddKillMonsterCount() = 0;
    virtual void AddGainItemBoxCount() = 0;
    virtual void AddExp(int exp) = 0;
    // Placeholders counted minus monsters killed.
    virtual int GetLiveMonsterCount() = 0;
};

// What the boss-appear popup is shown, in its order.
struct FBossAppearInfo {
    bool IsMaxRemain = false;
    int Remain = 0;
    float BaseHP = 0;
    float BaseAttackPower = 0;
    float BaseRemoteActorSpeedRate = 0;
    float RaisedHP = 0;
    float RaisedAttackPower = 0;
    float RaisedRemoteActorSpeedRate = 0;
};

// The in-game HUD and its popups.
class IStageHud {
public:
    virtual ~IStageHud() = default;
    // The movement stick of the HUD main; none without a HUD.
    virtual qv::VirtualJoystick* GetJoystick() = 0;
    virtual void OpenContinuePopup() = 0;
    virtual void OpenResultPopup(bool isClear) = 0;
    virtual void OpenBossAppear(const FBossAppearInfo& info) = 0;
};

// Achievement progress checks after kills and pickups.
class ICharacterAchievements {
public:
    virtual ~ICharacterAchievements() = default;
    virtual void CheckTreasureHunter() = 0;
    virtual void CheckMonsterHunter() = 0;
    virtual void CheckUniqueSlayer() = 0;
};

// The run's ability manager, as the player uses it: shots, the hit hook and abilities that buffs lend.
class IPlayerAbilityMng {
public:
    virtual ~IPlayerAbilityMng() = default;
    virtual void OnNormalShot(int remoteActorID, bool useMultiShot) = 0;
    virtual void OnHit(UCharacter& hitChar) = 0;
    virtual void AddAbilityByBuff(int abilityID) = 0;
    virtual void RemoveAbilityByBuff(int abilityID) = 0;
};

// The installed sides of the current engine; each may be none.
class FCharacterLinks {
public:
    static FCharacterLinks& Get() { return FGameContext::Get<FCharacterLinks>(); }

    ICharacterStage* Stage = nullptr;
    IRunProgress* Run = nullptr;
    IStageHud* Hud = nullptr;
    ICharacterAchievements* Achievements = nullptr;
};
