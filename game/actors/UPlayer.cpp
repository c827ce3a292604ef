/*
 * Runs the hero: joystick movement, automatic attacks, the skill button, and death with revival.
 * Awake settles whether this is the fight or another scene, and outside the fight Update and the
 * enemy search stay off. In a fight, Update either runs, or stands and attacks AttackTarget,
 * depending on the stick and on StateAni, which the skill methods also set and test. Death never
 * destroys the object: CO_DieAction plays out and then revives it or opens a popup, and OnRevive
 * restores the shared state.
 */
#include "game/actors/UPlayer.h"

#include <algorithm>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/CharacterController.h"
#include "engine/ui/VirtualJoystick.h"
#include "game/actors/FCharacterLinks.h"
#include "game/actors/UCameraArm.h"
#include "game/actors/UEffect.h"
#include "game/actors/UMonster.h"
#include "game/actors/UStatBase.h"
#include "game/frame/UProjectMng.h"
#include "game/frame/USoundManager.h"
#include "game/frame/assert_cs.h"

QV_COMPONENT(UPlayer) {
    UCharacter::DescribeCharacterFields(t);
    t.Field("EnableOneMoreAbilitySelect", &UPlayer::EnableOneMoreAbilitySelect)
        .Field("DiePopupDelay", &UPlayer::DiePopupDelay)
        .Field("DeactiveObject_InLobby", &UPlayer::DeactiveObject_InLobby)
        .Field("Gravity", &UPlayer::Gravity)
        .Field("ReviveBuff", &UPlayer::ReviveBuff)
        .Field("ReviveEffectPrefab", &UPlayer::ReviveEffectPrefab)
        .Field("LevelUpEffectPrefab", &UPlayer::LevelUpEffectPrefab)
        .Field("ReviveCount", &UPlayer::ReviveCount)
        .Field("PassiveBuffID", &UPlayer::PassiveBuffID)
        .Field("SkillType", &UPlayer::SkillType)
        .Field("MultyUse_Count", &UPlayer::MultyUse_Count)
        .Field("Skill_CoolTime", &UPlayer::Skill_CoolTime)
        .Field("Skill_CoolTimeReduceRate", &UPlayer::Skill_CoolTimeReduceRate)
        .Field("FindTarget_Dist", &UPlayer::FindTarget_Dist)
        .Field("TargetViewEffect", &UPlayer::TargetViewEffect)
        .Field("HitSoundInterval", &UPlayer::HitSoundInterval)
        .Method("OnAttack_Range", &UPlayer::OnAttack_Range)
        .Method("OnSkill_Down", &UPlayer::OnSkill_Down)
        .Method("OnSkill_Up", &UPlayer::OnSkill_Up);
}

namespace {
constexpr double kDieAnimationDelay = 0.15;
// Game states above this one are the fight (the ready countdown is 1).
constexpr int kReady_NormalRegion = 1;
// Compared with a squared length, so a stick moved by less than about 0.032 counts as standing
// still.
constexpr float kStandStillSqr = 0.001f;

bool IsIngameScene() {
    if (const UProjectMng* project = UProjectMng::Inst()) return project->GetSceneType() == eSCENE_TYPE::Ingame;
    // Without a project manager the scene kind is worked out from the active scene's name.
    return UProjectMng::_FindSceneType(qv::Engine::Get().scenes().activeScene().name()) == eSCENE_TYPE::Ingame;
}

bool IsAttackAni(eANI ani) {
    const int value = static_cast<int>(ani);
    // This relies on the enum order: the attack clips must stay in one block from _Attack to
    // Atk10.
    return value >= static_cast<int>(eANI::_Attack) && value <= static_cast<int>(eANI::Atk10);
}
}  // namespace

// ---- the actors' side ----

UPlayer& FPlayerCombatBridge::Self() { return static_cast<UPlayer&>(*this); }
// Returned by reference, so a caller's write changes the player's own field. Self() is needed
// because the plain name here would mean this accessor.
float& FPlayerCombatBridge::Skill_AttackPowerRate() { return Self().Skill_AttackPowerRate; }
float& FPlayerCombatBridge::Skill_CoolTimeReduceRate() { return Self().Skill_CoolTimeReduceRate; }

void FPlayerCombatBridge::OnAbilityHit(UCharacter& hitChar) {
    if (IPlayerAbilityMng* abilities = Self().GetAbilityMng()) abilities->OnHit(hitChar);
}
void FPlayerCombatBridge::AddAbilityByBuff(int abilityID) {
    if (IPlayerAbilityMng* abilities = Self().GetAbilityMng()) abilities->AddAbilityByBuff(abilityID);
}
void FPlayerCombatBridge::RemoveAbilityByBuff(int abilityID) {
    if (IPlayerAbilityMng* abilities = Self().GetAbilityMng()) abilities->RemoveAbilityByBuff(abilityID);
}

// ---- life ----

void UPlayer::Awake() {
    UCharacter::Awake();
    // A manager set beforehand wins; otherwise the first component in the children that implements
    // the interface is taken. It is held as a plain component, and GetAbilityMng casts it back at
    // each use.
    if (!AbilityMng)
        for (qv::Component* c : gameObject().GetComponentsInChildren<qv::Component>(true))
            if (dynamic_cast<IPlayerAbilityMng*>(c)) {
                AbilityMng = qv::Ref<qv::Component>(c);
                break;
            }
    _bIngame = IsIngameScene();
    if (_bIngame) {
        assert_cs::set(AbilityMng);
        return;
    }
    for (const qv::Ref<qv::GameObject>& object : DeactiveObject_InLobby)
        if (object) object->SetActive(false);
}

void UPlayer::Start() {
    UCharacter::Start();
    if (!_bIngame) return;
    if (ICharacterStage* stage = FCharacterLinks::Get().Stage)
        if (UCameraArm* arm = stage->GetCurCameraArm()) arm->SetTarget(&transform(), true);
    StartRoutine(CO_FindEnemy());
}

IPlayerAbilityMng* UPlayer::GetAbilityMng() const { return dynamic_cast<IPlayerAbilityMng*>(AbilityMng.get()); }

float UPlayer::GetFindTarget_Dist() const { return FindTarget_Dist * (Stat ? Stat->GetFinalAttackRangeRate() : 1.0f); }

// ---- moving and fighting ----

void UPlayer::_MoveVertical(float dt) {
    // Gravity acts as a fixed fall speed, not an acceleration: at -2.81 and a 0.02 second frame
    // the step is -0.0562, however long the fall lasts.
    if (CharController) CharController->Move({0, Gravity * dt, 0});
}

void UPlayer::Update() {
    UCharacter::Update();
    ICharacterStage* stage = FCharacterLinks::Get().Stage;
    if (!_bIngame || !stage || stage->GetGameState() <= kReady_NormalRegion || !IsLive()) return;

    if (IStageHud* hud = FCharacterLinks::Get().Hud)
        if (const qv::VirtualJoystick* joystick = hud->GetJoystick()) {
            const qv::Vec2 stick = joystick->direction();
            MoveDelta += qv::Vec3{stick.x, 0, stick.y};
        }
    // During an action the player neither moves nor turns from here, and no idle, run or attack
    // clip is set over the action's own.
    if (StateAni == eSTATE_ANI::Action) return;

    const float dt = GetDeltaTime();
    const bool standing = glm::dot(MoveDelta, MoveDelta) < kStandStillSqr;
    // ActionReady means the skill button is held. A standing player then idles instead of
    // attacking, but can still run, since a moved stick goes on to the code below.
    if (standing && StateAni == eSTATE_ANI::ActionReady) {
        _MoveVertical(dt);
        SetAnimation(eANI::_Idle, false, false);
        return;
    }
    if (standing && StateAni == eSTATE_ANI::None) {
        _MoveVertical(dt);
        if (!AttackTarget) {
            SetAnimation(eANI::_Idle, false, false);
        } else {
            SetRotation2D(AttackTarget->transform().position() - transform().position());
            SetAnimation(eANI::_Attack, false, false);
        }
        return;
    }
    // Only the direction of the stick counts, not how far it is pushed. A stick of (0.3, 0.4)
    // gives (0.6, 0.8), so at speed 5 and a 0.02 second frame the step is 0.06 in x and 0.08 in z.
    const qv::Vec3 dir = glm::normalize(MoveDelta);
    const float speed = Stat ? Stat->GetMoveSpeed() : 0.0f;
    if (CharController) CharController->Move({dir.x * speed * dt, (Gravity + dir.y * speed) * dt, dir.z * speed * dt});
    SetRotation2D(dir);
    // The stick is added to MoveDelta each frame, so without this reset the old direction would
    // keep pulling on the next step.
    MoveDelta = {0, 0, 0};
    SetAnimation(eANI::Run, false, false);
}

void UPlayer::LateUpdate() { _UpdateTargetView(); }

void UPlayer::_UpdateTargetView() {
    if (!TargetViewEffect) return;
    if (!AttackTarget) {
        if (TargetViewEffect->activeSelf()) TargetViewEffect->SetActive(false);
        return;
    }
    if (!TargetViewEffect->activeSelf()) TargetViewEffect->SetActive(true);
    const UEffect* marker = TargetViewEffect->GetComponent<UEffect>();
    // A marker object without a UEffect still follows the target, using the location None and
    // keeping its own scale.
    const eLOCATION location = marker ? marker->EffectLocation : eLOCATION::None;
    TargetViewEffect->transform().SetPosition(AttackTarget->GetLocation(location));
    if (marker && marker->UseCharacterEffectScale) {
        const float scale = AttackTarget->GetEffectScale();
        TargetViewEffect->transform().SetLocalScale({scale, scale, scale});
    }
}

void UPlayer::OnAttack_Range(int remote_table_id) {
    // A shot counts only while an attack clip or Skill1 is current; a call that arrives after the
    // animation has changed is dropped.
    if (CurAnimatorAni != eANI::Skill1 && !IsAttackAni(CurAnimatorAni)) return;
    if (IPlayerAbilityMng* abilities = GetAbilityMng()) abilities->OnNormalShot(remote_table_id, true);
}

// The player is heard being hurt instead of playing its damage clip, which would cut the attack.
void UPlayer::OnHitted(const qv::Vec3& attackerPosition, float damage, float attackPower, int buffID) {
    // The base handles the hit first, so the checks in _PlayHitSound see the state the hit left
    // behind.
    UCharacter::OnHitted(attackerPosition, damage, attackPower, buffID);
    _PlayHitSound();
}

void UPlayer::_PlayHitSound() {
    // A shielded hit takes nothing, and a dead player has been heard dying.
    if (!IsLive() || !Stat || Stat->IsInvisible() || _HitSoundCoolTime.IsCoolTime()) return;
    USoundManager* sound = USoundManager::Inst();
    if (!sound) return;
    // Started only when a sound is really played. At 0.25 seconds, hits at 0, 0.1 and 0.2 give one
    // sound, and a hit at 0.3 gives the next.
    _HitSoundCoolTime.SetCoolTime(HitSoundInterval);
    sound->PlaySound(sound->Sound_PlayerHit, eSOUND_TYPE::Sound2D, &transform());
}

// ---- skill ----

bool UPlayer::_IsUseSkill() { return !SkillCoolTime.IsCoolTime() && StateAni == eSTATE_ANI::None; }

void UPlayer::_DoApplySkillCoolTime() {
    // A reduce rate of 0.3 turns 5 seconds into 3.5. The lower bound keeps rates above 1 from
    // giving a negative cooldown.
    SkillCoolTime.SetCoolTime(std::max(0.0f, 1.0f - Skill_CoolTimeReduceRate) * Skill_CoolTime);
    CurMultyUseCount = 0;
}

void UPlayer::_DoSkill() { SetAnimation(eANI::Skill1, true, true); }

void UPlayer::OnSkill_Down() {
    if (!_IsUseSkill()) {
        if (USoundManager* sound = USoundManager::Inst())
            sound->PlaySound(sound->Sound_Skill_Disable, eSOUND_TYPE::Sound2D, &transform());
        // A refused press clears the flag, so the release that follows does nothing.
        bSkillDown = false;
        return;
    }
    bSkillDown = true;
    switch (SkillType) {
        case eSKILL_TYPE::MultyUse:
            // The use is counted before the test: with a count of 3, the first two presses leave
            // the cooldown alone and the third starts it and resets the count. The skill fires on
            // all three.
            if (++CurMultyUseCount >= MultyUse_Count) _DoApplySkillCoolTime();
            _DoSkill();
            break;
        // The press only prepares the skill; OnSkill_Up starts the cooldown and fires it.
        case eSKILL_TYPE::BtnDownToDir_BtnUpToUse: StateAni = eSTATE_ANI::ActionReady; break;
    }
}

void UPlayer::OnSkill_Up() {
    if (!bSkillDown) return;
    bSkillDown = false;
    // The MultyUse kind has already fired on the press, so its release only clears the flag.
    if (SkillType != eSKILL_TYPE::BtnDownToDir_BtnUpToUse) return;
    if (SkillCoolTime.IsCoolTime()) return;
    _DoApplySkillCoolTime();
    _DoSkill();
}

// ---- death and revive ----

qv::Routine UPlayer::CO_DieAction(eCAUSE_DIE /*cause*/) {
    _OnCharProp_Die();
    _RemoveAllBuff();
    SetAnimation(eANI::_Die, false, false);
    // The clip's end is not asked for until this wait is over, so the check does not run at the
    // very moment the die clip is requested.
    co_await qv::WaitSeconds{kDieAnimationDelay};
    while (!IsEndAnimation()) co_await qv::EndOfFrame{};
    if (DiePopupDelay > 0) co_await qv::WaitSeconds{DiePopupDelay};
    // Revive charges are spent before any popup opens, and they leave UsedContinue alone. The
    // continue popup is therefore still offered on a later death, but once a continue has been
    // used, the next death without charges goes to the result.
    if (ReviveCount > 0) {
        --ReviveCount;
        OnRevive(false);
    } else if (IStageHud* hud = FCharacterLinks::Get().Hud) {
        if (UsedContinue) hud->OpenResultPopup(false);
        else hud->OpenContinuePopup();
    }
}

void UPlayer::OnRevive(bool isContinue) {
    if (isContinue) UsedContinue = true;
    // Update, the hit sound and the level-up effect all stop while this is false, and OnDie
    // asserts that it is true at the next death.
    bLive = true;
    if (Stat) Stat->SetHPFullRecovery();
    SetAnimation(eANI::Revive, false, true);
    // Death removed all buffs, so the revive buff is added afresh each time; an id of 0 means
    // there is none.
    if (ReviveBuff != 0) AddBuff(ReviveBuff, this);
    SkillCoolTime.Reset();
    _OnResetSkill();
    if (!ReviveEffectPrefab.empty()) OnEffect(ReviveEffectPrefab);
}

void UPlayer::OnLevelUp() {
    if (IsLive() && !LevelUpEffectPrefab.empty()) OnEffect(LevelUpEffectPrefab);
}
