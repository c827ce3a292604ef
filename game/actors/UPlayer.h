#pragma once
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/actors/FActorLinks.h"
#include "game/actors/UCharacter.h"
#include "game/frame/CoolTime.h"

class IPlayerAbilityMng;
class UPlayer;

// The player's side as the actors see it. Its accessors carry the names of the player's own fields,
// which hide them in UPlayer; calls through the interface land here and reach those fields.
class FPlayerCombatBridge : public IPlayerCombat {
public:
    float& Skill_AttackPowerRate() override;
    float& Skill_CoolTimeReduceRate() override;
    void OnAbilityHit(UCharacter& hitChar) override;
    void AddAbilityByBuff(int abilityID) override;
    void RemoveAbilityByBuff(int abilityID) override;

private:
    UPlayer& Self();
};

// The character the user steers: it runs under the joystick with the capsule mover, stands still to
// turn to and attack the nearest monster, has one skill with a cooldown, and is revived by its
// revive charges or the continue popup.
class UPlayer : public UCharacter, public FPlayerCombatBridge {
public:
    enum class eSKILL_TYPE : std::int32_t { BtnDownToDir_BtnUpToUse = 0, MultyUse = 1 };

    bool EnableOneMoreAbilitySelect = false;
    float DiePopupDelay = 1;
    // The run's ability manager; found in the children when the template leaves it empty.
    qv::Ref<qv::Component> AbilityMng;
    std::vector<qv::Ref<qv::GameObject>> DeactiveObject_InLobby;
    float Gravity = -2.81f;
    int ReviveBuff = 0;
    std::string ReviveEffectPrefab;
    std::string LevelUpEffectPrefab;
    int ReviveCount = 0;
    bool UsedContinue = false;
    int PassiveBuffID = 0;
    eSKILL_TYPE SkillType = eSKILL_TYPE::BtnDownToDir_BtnUpToUse;
    int MultyUse_Count = 3;
    float Skill_CoolTime = 5;
    float Skill_CoolTimeReduceRate = 0;
    float Skill_AttackPowerRate = 1;
    nsTIME::CoolTime SkillCoolTime;
    float FindTarget_Dist = 5;
    qv::Ref<qv::GameObject> TargetViewEffect;
    // Seconds after one hurt sound before the next: a crowd's hits share one sound.
    float HitSoundInterval = 0.25f;

    eRTTI GetRTTI() const override { return eRTTI::Player; }
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnAttack_Range(int remote_table_id) override;
    void OnHitted(const qv::Vec3& attackerPosition, float damage, float attackPower, int buffID) override;

    void OnSkill_Down();
    void OnSkill_Up();
    void OnRevive(bool isContinue);
    // The run reached a new level: the celebration shows on the hero.
    void OnLevelUp();
    float GetFindTarget_Dist() const;
    bool _IsUseSkill();
    void _DoApplySkillCoolTime();
    void _DoSkill();
    void _OnResetSkill() { CurMultyUseCount = 0; }
    bool IsSkillDown() const { return bSkillDown; }
    int GetCurMultyUseCount() const { return CurMultyUseCount; }
    IPlayerAbilityMng* GetAbilityMng() const;

protected:
    eDESTROY_GAMEOBJECT _GetDestroyGameObject() const override { return eDESTROY_GAMEOBJECT::Never_Destroy; }
    qv::Routine CO_DieAction(eCAUSE_DIE cause) override;
    std::optional<float> _GetFindEnemyReach() const override { return GetFindTarget_Dist(); }

private:
    void _MoveVertical(float dt);
    void _UpdateTargetView();
    void _PlayHitSound();

    bool _bIngame = false;  // the scene kind, fixed for the player's life
    bool bSkillDown = false;
    int CurMultyUseCount = 0;
    qv::Vec3 MoveDelta{0, 0, 0};
    nsTIME::CoolTime _HitSoundCoolTime;
};
