#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "game/actors/ActorEnums.h"
#include "game/frame/FGameContext.h"

namespace qv {
class GameObject;
class Transform;
}  // namespace qv
class UObject;
class UCharacter;
enum class eMONSTER_TYPE : std::int32_t;

// What the actors reach in systems that are built on top of them. Each owner installs its side
// when it exists (the stage and its run progress, the HUD and the camera, the resource manager);
// until one is installed, the calls into it do nothing and the reads answer neutral values.

// The stage in play and the run's progress.
class IActorStage {
public:
    virtual ~IActorStage() = default;
    // The stage's player character; none outside a stage.
    virtual UCharacter* GetPlayer() = 0;
    // Where effects that do not follow a character are parented.
    virtual qv::Transform* GetEffectRoot() = 0;
    // Growth of monster hit points and attack power per planet level above the first.
    virtual float GetPlanetLevel_MonInc_HP() = 0;
    virtual float GetPlanetLevel_MonInc_AtkPow() = 0;
    // Run-wide monster rates that global buffs change.
    virtual float& GlobalMonster_AttackPowerRate() = 0;
    virtual float& GlobalMonster_MoveSpeedRate() = 0;
    virtual float& GlobalMonster_AttackSpeedRate() = 0;
    virtual float& GoldIncreaseRate() = 0;
    // Every live monster applies its navigation or animation speed again.
    virtual void ReapplyMonsterMoveSpeed() = 0;
    virtual void ReapplyMonsterAnimationSpeed() = 0;
    virtual void AddRemainStateTime(float seconds) = 0;
    virtual void AddGold(int gold) = 0;
    virtual void OpenAbilitySelect() = 0;
};

// What the player adds to a character: skill values and the ability manager's hooks.
class IPlayerCombat {
public:
    virtual ~IPlayerCombat() = default;
    virtual float& Skill_AttackPowerRate() = 0;
    virtual float& Skill_CoolTimeReduceRate() = 0;
    // The ability manager's hit hook: a hit of the player's landed on `hitChar`.
    virtual void OnAbilityHit(UCharacter& hitChar) = 0;
    virtual void AddAbilityByBuff(int abilityID) = 0;
    virtual void RemoveAbilityByBuff(int abilityID) = 0;
};

// What a monster adds: its kind from the monster table.
class IMonsterKind {
public:
    virtual ~IMonsterKind() = default;
    virtual eMONSTER_TYPE GetMonsterType() const = 0;
};

// What hit resolution reads from a projectile that carries a hit.
class IHitMethod {
public:
    virtual ~IHitMethod() = default;
    // The shooter's final attack power when the projectile was fired.
    virtual float GetSavedAttackPower() const = 0;
    virtual bool IsDoNotEvade() const = 0;
    // Where it struck, and the effect its hit shows.
    virtual qv::Vec3 GetHitPosition() const = 0;
    virtual std::string GetHitEffect() const = 0;
    // The hit hook of the player who fired it, carried from the firing; none for shots that hand no
    // debuffs on or were fired by anyone else.
    virtual IPlayerCombat* GetOwnerHitHook() const = 0;
};

// Feedback a hit or a gold gain shows: damage numbers (HUD) and camera shakes (camera arm).
class IActorFeedback {
public:
    virtual ~IActorFeedback() = default;
    virtual void ShowDamageNumber(eDAMAGE_TYPE type, int value, const qv::Vec3& position) = 0;
    virtual void CameraShake(int index) = 0;
};

// The shared effects of the resource manager and the spawning of effect templates.
class IActorEffects {
public:
    virtual ~IActorEffects() = default;
    virtual std::string Prefab_HitEffect() = 0;
    virtual std::string Prefab_HitWallEffect() = 0;
    virtual std::string Prefab_MissText() = 0;
    virtual std::string Prefab_Critical() = 0;
    virtual std::string Prefab_HeadShotText() = 0;
    virtual qv::MaterialRef Material_White() = 0;
    // Spawns the effect template at `path` on the actor; none when it cannot.
    virtual qv::GameObject* SpawnEffect(UObject& actor, std::string_view path) = 0;
    // Stops an effect's particles; it removes itself when they are gone.
    virtual void StopEffect(qv::GameObject& effect) = 0;
};

// The installed sides of the current engine; each may be none.
class FActorLinks {
public:
    static FActorLinks& Get() { return FGameContext::Get<FActorLinks>(); }

    IActorStage* Stage = nullptr;
    IActorFeedback* Feedback = nullptr;
    IActorEffects* Effects = nullptr;
};
