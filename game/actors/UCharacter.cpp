/*
 * Turns animation requests, headings and collider contacts into what a character shows and does.
 * `SetAnimation` picks a clip, passes its number to the animator and can start a lock that turns
 * away further requests until the clip is nearly over. `FixedUpdate` turns the body toward its
 * target or its path, and melee contacts go on to `UCalcHitMng`, while `OnHitted` takes the
 * resulting damage. `TimeScale` is multiplied into the animator speed, the agent speed and the
 * turning step, so a change has to go through `SetTimeScale`. `Awake` must run first, because it
 * finds the components the rest works on.
 */
#include "game/actors/FCombatLinks.h"
#include "game/actors/UCharacter.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/StringHash.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/actors/FActorLinks.h"
#include "game/actors/FBuffElement.h"
#include "game/actors/FCharacterLinks.h"
#include "game/actors/UAniEvent.h"
#include "game/actors/UCalcHitMng.h"
#include "game/actors/UCharPropBase.h"
#include "game/actors/UCharProp_TextureChange.h"
#include "game/actors/UCollider.h"
#include "game/actors/UMonster.h"
#include "game/actors/UStat_Monster.h"
#include "game/actors/UStat_Player.h"
#include "game/frame/FFunc.h"
#include "game/frame/FMath.h"
#include "game/frame/PhysicsLayer.h"
#include "game/frame/assert_cs.h"
#include "game/tables/EffectEnums.h"

namespace {
// The clip counts as ended from this share of its length on.
constexpr float kEndAnimationTime = 0.98f;
// Lets the requested state begin before the lock watches its end.
constexpr double kActionLockDelay = 0.15;
// How long a hit shows the white material, in real seconds.
constexpr float kHitFlashSeconds = 0.15f;
// In degrees: a heading error below this counts as facing the right way.
constexpr float kSmallAngle = 0.001f;
// A squared speed: 0.01 stands for 0.1 units per second, and slower movement gives no usable
// heading.
constexpr float kMinNavigationSpeedSq = 0.01f;
constexpr double kSearchPauseSeconds = 0.1;
}  // namespace

// Out of line: the buff list holds buffs this header only names.
UCharacter::UCharacter() = default;
UCharacter::~UCharacter() = default;

void UCharacter::Awake() {
    ani_AniID = qv::StringHash("AniID");
    Stat = GetComponent<UStatBase>();
    assert_cs::set(Stat);
    _Animator = qv::Ref<qv::Animator>(gameObject().GetComponentInChildren<qv::Animator>(true));
    AniEvent = gameObject().GetComponentInChildren<UAniEvent>(true);
    CharController = qv::Ref<qv::CharacterController>(GetComponent<qv::CharacterController>());
    _NavMeshAgent = qv::Ref<qv::NavMeshAgent>(GetComponent<qv::NavMeshAgent>());
    _FindMeshes();
    _FindBodyLocations();
    // Comes last because the request needs the animator, the parameter hash and the clip weights
    // found above.
    if (AniEvent) SetAnimation(eANI::_Idle, false, false);
}

qv::Routine UCharacter::CO_FindEnemy() {
    while (true) {
        if (StateAni != eSTATE_ANI::None) {
            // Cleared again on every pass, so a target set elsewhere during an action does not
            // last.
            AttackTarget = {};
            co_await qv::WaitSeconds{kSearchPauseSeconds};
        } else if (IsLive()) {
            ICharacterStage* stage = FCharacterLinks::Get().Stage;
            // Asked anew each frame, so a changed reach takes effect at once; without a reach or a
            // stage the target becomes none.
            const std::optional<float> reach = _GetFindEnemyReach();
            AttackTarget = qv::Ref<UObject>(stage && reach ? stage->FindMonster_ByDist(transform(), *reach) : nullptr);
            co_await qv::EndOfFrame{};
        } else {
            co_await qv::WaitSeconds{kSearchPauseSeconds};
        }
    }
}

void UCharacter::_FindMeshes() {
    assert_cs::set(MeshList.empty());
    for (qv::MeshRenderer* renderer : gameObject().GetComponentsInChildren<qv::MeshRenderer>(true)) {
        if (!renderer->enabled() || !qv::IsActiveUnder(renderer->gameObject(), transform())) continue;
        if (!renderer->gameObject().CompareTag("Mesh")) continue;
        assert_cs::set(renderer->materialCount() == 1);
        // `CO_Material` goes back to this material, so it has to be recorded before any swap.
        MeshList.push_back({qv::Ref<qv::MeshRenderer>(renderer), renderer->sharedMaterial});
    }
}

void UCharacter::_FindBodyLocations() {
    // The first enabled collider on a hit layer decides and the rest are ignored. Without one the
    // three offsets stay zero, and each location equals the character's position.
    for (qv::Collider* collider : gameObject().GetComponentsInChildren<qv::Collider>(true)) {
        const int layer = collider->gameObject().layer();
        if (!collider->enabled() || !qv::IsActiveUnder(collider->gameObject(), transform())) continue;
        if (layer != PhysicsLayer::PlayerHit && layer != PhysicsLayer::EnemyHit && layer != PhysicsLayer::ItemHit)
            continue;
        const qv::Bounds bounds = collider->bounds();
        // Kept in the character's own frame, so they follow its turning.
        const qv::Quat toLocal = glm::inverse(transform().rotation());
        const qv::Vec3 center = toLocal * (bounds.center - transform().position());
        // `extents` is a half size: a box centred 1 above the character with `extents.y` 1 gives a
        // top at 2 and a bottom at 0. Turning about the vertical axis leaves this offset
        // unchanged, so it needs no `toLocal`.
        const qv::Vec3 up{0, bounds.extents.y, 0};
        LocationCenter = center;
        LocationTop = center + up;
        LocationBottom = center - up;
        return;
    }
}

qv::Vec3 UCharacter::GetLocation(eLOCATION location) const {
    const qv::Vec3 position = transform().position();
    switch (location) {
        case eLOCATION::None: return position;
        // The current rotation brings the stored offset back into world space, undoing the
        // `toLocal` step of `_FindBodyLocations`.
        case eLOCATION::Top: return position + transform().rotation() * LocationTop;
        case eLOCATION::Center: return position + transform().rotation() * LocationCenter;
        case eLOCATION::Bottom: return position + transform().rotation() * LocationBottom;
        default: assert_cs::def(EnumName(location)); return position;
    }
}

UStat_Player* UCharacter::GetStat_Player() const {
    // A stat of another kind is reported and comes back as null, so callers unsure of the kind
    // must check.
    auto* stat = dynamic_cast<UStat_Player*>(Stat);
    assert_cs::set(stat);
    return stat;
}

UStat_Monster* UCharacter::GetStat_Monster() const {
    auto* stat = dynamic_cast<UStat_Monster*>(Stat);
    assert_cs::set(stat);
    return stat;
}

IPlayerCombat* UCharacter::GetPlayerCombat() { return dynamic_cast<IPlayerCombat*>(this); }

IPlayerCombat* UCharacter::GetPlayerCombat_Asserted() {
    // This only reports; the cast below still decides the result, which can be null.
    AssertIsPlayer();
    return GetPlayerCombat();
}

void UCharacter::AssertIsPlayer() const { assert_cs::set(GetRTTI() == eRTTI::Player); }

// ---- time and speed ----

void UCharacter::SetTimeScale(float timeScale) {
    // Stored first, since both calls below read it to work out their speeds.
    TimeScale = timeScale;
    _ApplySpeed_Animation(CurAnimatorAni);
    ApplySpeed_NavAgent();
}

float UCharacter::GetDeltaTime() const { return qv::Time::smoothDeltaTime() * TimeScale; }

float UCharacter::GetFixedDeltaTime() const { return qv::Time::fixedDeltaTime() * TimeScale; }

void UCharacter::ApplySpeed_NavAgent() {
    if (!_NavMeshAgent || !Stat) return;
    // The character's clock is folded into the speed; the agent's own clock stays at 1.
    _NavMeshAgent->speed = Stat->GetMoveSpeed() * NavAgentMoveSpeedRate * TimeScale;
}

void UCharacter::_ApplySpeed_Animation(eANI ani) {
    const int value = static_cast<int>(ani);
    float speed = TimeScale;
    // Numbers 200 to 210 follow the attack speed and 301 to 304 the move speed. An attack rate of
    // 1.5 at time scale 0.5 plays at 0.75.
    if (value >= 200 && value <= 210) {
        if (Stat) speed = Stat->GetFinalAttackSpeedRate() * TimeScale;
    } else if (value >= 301 && value <= 304) {
        if (Stat) speed = Stat->GetFinalMoveSpeedRate() * TimeScale;
    } else if ((value >= 211 && value <= 299) || value == 300 || (value >= 305 && value <= 399)) {
        // Numbers in these gaps belong to neither range; they are reported and still play at the
        // plain time scale.
        assert_cs::set(false);
    }
    // The character's clock is folded into the speed; the animator's own clock stays at 1.
    if (_Animator) _Animator->speed = speed;
}

// ---- animation ----

eANI UCharacter::_ResolveGroup(eANI group) const {
    const std::vector<std::int32_t>* weights = nullptr;
    if (AniEvent) {
        switch (group) {
            case eANI::_Idle: weights = &AniEvent->Idle; break;
            case eANI::_Attack: weights = &AniEvent->Attack; break;
            case eANI::_Damage: weights = &AniEvent->Damage; break;
            case eANI::_Die: weights = &AniEvent->Die; break;
            default: return group;
        }
    }
    int total = 0;
    if (weights)
        for (std::int32_t w : *weights) total += std::max(0, w);
    // A missing or empty list, or weights without a positive entry, leave nothing to draw from.
    // The group number itself is returned, and the loop below never meets a null list.
    if (total <= 0) {
        assert_cs::set(false);
        return group;
    }
    // The weight at position i belongs to clip group + 1 + i. Weights 1, 3 and 2 total 6; a draw
    // of 4 falls to 3, 0 and then -2, which picks the third clip. An entry of zero or less is
    // never picked.
    int r = qv::Random::Range(0, total);
    for (std::size_t i = 0; i < weights->size(); ++i) {
        r -= std::max(0, (*weights)[i]);
        if (r < 0) return static_cast<eANI>(static_cast<int>(group) + 1 + static_cast<int>(i));
    }
    return group;
}

void UCharacter::SetAnimation(eANI ani, bool resetAni, bool actionAni) {
    // Compares requests, not chosen clips: asking for the idle group again keeps the idle already
    // drawn.
    if (!resetAni && ani == CurBaseAni) return;
    eANI resolved = ani;
    const bool isGroup = ani == eANI::_Idle || ani == eANI::_Attack || ani == eANI::_Damage || ani == eANI::_Die;
    if (IsLive()) {
        // The lock binds only the living. A dead character takes the other branch, so death can
        // break into an action.
        if (StateAni == eSTATE_ANI::Action) return;
        // The speed comes from the request, while later speed changes use the chosen clip, so a
        // group and its clips need to fall under the same speed rule.
        _ApplySpeed_Animation(ani);
        if (isGroup) resolved = _ResolveGroup(ani);
    } else {
        // After death only death clips get through, so a late idle or damage request cannot raise
        // the body.
        if (!IsAni_Die(ani)) return;
        _ApplySpeed_Animation(ani);
        if (ani == eANI::_Die) resolved = _ResolveGroup(ani);
    }

    if (_Animator) {
        // Writing the same number again gives the animator no change to react to, so a restart
        // plays the current state anew.
        if (resetAni && resolved == CurAnimatorAni) _Animator->Play(_Animator->GetCurrentStateInfo().nameHash, 0);
        _Animator->SetInteger(ani_AniID, static_cast<int>(resolved));
    }
    // The chosen clip is kept for later speed changes, the request for the repeat test at the top.
    CurAnimatorAni = resolved;
    CurBaseAni = ani;

    // The clip being left may be cut short with a collider still on, so all are switched off here.
    SetDisableAllAttackCollider();
    if (AniEvent) AniEvent->FinishSection();
    if (actionAni) StartRoutine(CO_IsEndActionAni());
}

bool UCharacter::IsEndAnimation() const {
    // With no animator there is nothing to wait for; answering true lets the action lock end.
    if (!_Animator) return true;
    return _Animator->GetCurrentStateInfo().normalizedTime >= kEndAnimationTime;
}

qv::Routine UCharacter::CO_IsEndActionAni() {
    StateAni = eSTATE_ANI::Action;
    // Checked at once, the animator could still report the previous clip, already past its end
    // mark, and the lock would lift immediately.
    co_await qv::WaitSeconds{kActionLockDelay};
    while (true) {
        co_await qv::EndOfFrame{};
        if (IsEndAnimation()) {
            StateAni = eSTATE_ANI::None;
            co_return;
        }
    }
}

// ---- turning ----

void UCharacter::FixedUpdate() {
    // Death also stops a turn that is under way.
    if (!IsLive()) return;
    _AutoRotation();
}

void UCharacter::_AutoRotation() {
    // The goal is refreshed before the step is taken. `Target` and `Navigation` measure the
    // remaining angle anew; `Menuel` works off what the last `SetRotation2D` left.
    switch (AutoRotationMethod) {
        case eAUTO_ROTATION_METHOD::Target:
            if (AttackTarget)
                SetRotation2D(AttackTarget->GetLocation(eLOCATION::Center) - GetLocation(eLOCATION::Center));
            break;
        case eAUTO_ROTATION_METHOD::Navigation:
            if (_NavMeshAgent) {
                const qv::Vec3 velocity = _NavMeshAgent->velocity();
                // An agent at rest gives no direction, so the turn already begun is simply
                // finished.
                if (glm::dot(velocity, velocity) > kMinNavigationSpeedSq) SetRotation2D(velocity);
            }
            break;
        case eAUTO_ROTATION_METHOD::Menuel: break;
        default: assert_cs::def(EnumName(AutoRotationMethod)); break;
    }
    if (AutoRotationState == eAUTO_ROTATION_DIR::Disable) return;
    // At 720 degrees per second and a fixed step of 0.02 s this is 14.4 degrees. A turn of 20 then
    // takes one step of 14.4 and one of 5.6, the minimum below preventing an overshoot.
    const float step = RotationSpeed * qv::Time::fixedDeltaTime() * TimeScale;
    const float turn = std::min(step, AutoRotationRemainDegree);
    // A positive angle about the up axis turns left, hence the minus for a right turn.
    const float signedTurn = AutoRotationState == eAUTO_ROTATION_DIR::TurnRight ? -turn : turn;
    const qv::Quat delta = glm::angleAxis(glm::radians(signedTurn), qv::kUp);
    transform().SetRotation(delta * transform().rotation());
    if (AutoRotationRemainDegree <= step) AutoRotationState = eAUTO_ROTATION_DIR::Disable;
    else AutoRotationRemainDegree -= turn;
}

void UCharacter::SetRotation2D(const qv::Vec3& dir) {
    CompRotationForward = dir;
    // The sign tells the side, positive for right, and the size how far. Nothing rotates here:
    // `_AutoRotation` works the angle off over the coming fixed steps.
    const float a = FMath::GetIncludedDegree2D(transform().forward(), dir);
    if (std::fabs(a) < kSmallAngle) {
        AutoRotationState = eAUTO_ROTATION_DIR::Disable;
        return;
    }
    AutoRotationState = a > 0 ? eAUTO_ROTATION_DIR::TurnRight : eAUTO_ROTATION_DIR::TurnLeft;
    AutoRotationRemainDegree = std::fabs(a);
}

// ---- fighting ----

void UCharacter::OnAttack_Range(int remote_table_id) {
    if (IRemoteActors* remotes = FCombatLinks::Get().RemoteActors)
        remotes->CreateRemoteActor(remote_table_id, this, this, AttackTarget.get());
}

void UCharacter::OnAttacked(float damage) {
    if (Stat) Stat->OnAttack(damage);
}

void UCharacter::OnHitted(const qv::Vec3& attackerPosition, float damage, float attackPower, int buffID) {
    if (IActorEffects* effects = FActorLinks::Get().Effects)
        SetMaterialDuration(effects->Material_White(), kHitFlashSeconds);
    // Damage comes before the buff, so `AddBuff` meets the stat as the hit left it.
    if (Stat) Stat->OnHit(damage);
    if (buffID != 0) AddBuff(buffID, attackPower, attackerPosition);
}

void UCharacter::OnAttackTriggerEnter(qv::Collider& other) {
    auto* hitter = other.gameObject().GetComponentInParent<UObject>();
    assert_cs::set(dynamic_cast<UCharacter*>(hitter));
    // A melee contact has no projectile, leaves the damage unscaled and carries no buff.
    if (UCalcHitMng* hit = UCalcHitMng::Inst()) hit->OnHit(this, hitter, nullptr, 1.0f, 0);
}

void UCharacter::SetEnableAttackCollider(int index, float duration) {
    const int count = static_cast<int>(AttackColliderArray.size());
    // The range is tested before the array is read, and an empty slot counts as a wrong index too.
    const bool valid = index >= 0 && index < count && AttackColliderArray[static_cast<std::size_t>(index)];
    if (!valid) {
        assert_cs::set(false, "공격충돌박스 인덱스가 잘못되었습니다. " + gameObject().name() +
                                  " have : " + std::to_string(count) + " index : " + std::to_string(index));
        return;
    }
    // Lets `SetDisableAllAttackCollider`, called on each accepted animation request, return at
    // once when nothing was switched on.
    bEnableAttackCollider = true;
    AttackColliderArray[static_cast<std::size_t>(index)]->SetEnableAttackCollider(duration);
}

void UCharacter::SetDisableAllAttackCollider() {
    if (!bEnableAttackCollider) return;
    for (const qv::Ref<UCollider>& collider : AttackColliderArray)
        if (collider) collider->SetDisableAttackCollider(false);
    bEnableAttackCollider = false;
}

// ---- materials ----

void UCharacter::SetMaterialDuration(qv::MaterialRef material, float duration) {
    StartRoutine(CO_Material(std::move(material), duration));
}

void UCharacter::HoldPose(float seconds) {
    for (FMeshInfo& info : MeshList)
        if (info._Renderer) info._Renderer->HoldPose(seconds);
}

// `material` is taken by value so that the routine holds its own reference across the wait.
qv::Routine UCharacter::CO_Material(qv::MaterialRef material, float duration) {
    for (FMeshInfo& info : MeshList)
        if (info._Renderer) info._Renderer->SetMaterial(material);
    // Real time keeps the swap equally short in slow motion or during a pause.
    co_await qv::WaitRealSeconds{duration};
    // Goes back to the recorded material rather than the one shown before, so overlapping swaps
    // cannot leave a temporary one behind.
    for (FMeshInfo& info : MeshList)
        if (info._Renderer) info._Renderer->SetMaterial(info._OrgMaterial);
}

// ---- props ----

void UCharacter::RegistCharProp(UCharPropBase* prop) {
    // Made on the first registration; a character without props keeps null, which the
    // notifications below test for.
    if (!CharPropList) CharPropList = std::make_unique<std::vector<qv::Ref<UCharPropBase>>>();
    CharPropList->push_back(qv::Ref<UCharPropBase>(prop));
}

void UCharacter::_OnCharProp_HitMotion() {
    if (!CharPropList) return;
    for (const qv::Ref<UCharPropBase>& prop : *CharPropList)
        if (prop) prop->OnHitMotionCharacter();
}

void UCharacter::_OnCharProp_Die() {
    if (!CharPropList) return;
    for (const qv::Ref<UCharPropBase>& prop : *CharPropList)
        if (prop) prop->OnDieCharacter();
}

void UCharacter::OnTextureChange(int textureIndex) {
    if (!CharPropList) return;
    // The type test is what makes the cast valid: a prop answering `TextureChange` has to be a
    // `UCharProp_TextureChange`.
    for (const qv::Ref<UCharPropBase>& prop : *CharPropList)
        if (prop && prop->GetPropType() == UCharPropBase::ePROP_TYPE::TextureChange)
            static_cast<UCharProp_TextureChange*>(prop.get())->OnChange(textureIndex);
}

// An override has to call this or `_UpdateBuff` itself, or the character's buffs stand still.
void UCharacter::Update() { _UpdateBuff(); }
