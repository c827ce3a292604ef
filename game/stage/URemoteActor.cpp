/*
 * Carries a projectile from launch to removal. Init must come before Start: it takes the target,
 * attack power and rates from the shooter, and Start then derives the range, the bounce count and
 * the arc from them. Physics steps move the shot and run down its life, while trigger contacts
 * choose a reaction by the other object's layer. Every ending goes through OnDie, which clears
 * bLive once; the object itself remains until its effects have finished, and then OnDie or a later
 * Update destroys it.
 */
#include "game/stage/FRemoteActorFactory.h"
#include "game/stage/URemoteActor.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/actors/FCombatLinks.h"
#include "game/actors/UCalcHitMng.h"
#include "game/actors/UCharacter.h"
#include "game/actors/UEffect.h"
#include "game/actors/UStatBase.h"
#include "game/frame/FFunc.h"
#include "game/frame/PhysicsLayer.h"
#include "game/frame/USoundManager.h"
#include "game/frame/assert_cs.h"

QV_COMPONENT(URemoteActor) {
    t.Field("MoveType", &URemoteActor::MoveType)
        .Field("Speed", &URemoteActor::Speed)
        .Field("MaxHeightPer5Meter", &URemoteActor::MaxHeightPer5Meter)
        .Field("ArcRandomTargetRadius", &URemoteActor::ArcRandomTargetRadius)
        .Field("UseMaxDistance", &URemoteActor::UseMaxDistance)
        .Field("MaxDistance", &URemoteActor::MaxDistance)
        .Field("UseLifeTime", &URemoteActor::UseLifeTime)
        .Field("LifeTime", &URemoteActor::LifeTime)
        .Field("UsePlayerSkillDamageRate", &URemoteActor::UsePlayerSkillDamageRate)
        .Field("DoNotEvade", &URemoteActor::DoNotEvade)
        .Field("DamageRate", &URemoteActor::DamageRate)
        .Field("HitBuffID", &URemoteActor::HitBuffID)
        .Field("SoundType", &URemoteActor::SoundType)
        .Field("SoundClip", &URemoteActor::SoundClip)
        .Field("ToDefault", &URemoteActor::ToDefault)
        .Field("ToGround", &URemoteActor::ToGround)
        .Field("ToCharacter", &URemoteActor::ToCharacter)
        .Field("ToRemoteActor", &URemoteActor::ToRemoteActor)
        .Field("Prefab_HitEffect", &URemoteActor::Prefab_HitEffect)
        .Field("Prefab_HitWallEffect", &URemoteActor::Prefab_HitWallEffect)
        .Field("Hit_RemoteActorID", &URemoteActor::Hit_RemoteActorID)
        .Field("Hit_RemoteGenerator", &URemoteActor::Hit_RemoteGenerator)
        .Field("Ability_AddShot", &URemoteActor::Ability_AddShot)
        .Field("Ability_AttachedEffect", &URemoteActor::Ability_AttachedEffect)
        .Field("Ability_Debuff", &URemoteActor::Ability_Debuff)
        .Field("Ability_Reflex", &URemoteActor::Ability_Reflex)
        .Field("Ability_Piercing", &URemoteActor::Ability_Piercing);
}

namespace {
// Movement stands still while the game is paused.
constexpr float kPausedTimeScale = 0.01f;
// Bounces and pierces never take the damage rate below this.
constexpr float kMinDamageRate = 0.01f;
constexpr float kMinFlightDistance = 0.001f;

std::string NameOf(eMOVE_TYPE v) {
    switch (v) {
        case eMOVE_TYPE::None: return "None";
        case eMOVE_TYPE::Forward: return "Forward";
        case eMOVE_TYPE::Arc: return "Arc";
    }
    return "eMOVE_TYPE " + std::to_string(static_cast<int>(v));
}
std::string NameOf(eCOLLISION_TO_STATIC v) { return "eCOLLISION_TO_STATIC " + std::to_string(static_cast<int>(v)); }
std::string NameOf(eCOLLISION_TO_DYNAMIC v) { return "eCOLLISION_TO_DYNAMIC " + std::to_string(static_cast<int>(v)); }

// A direction shorter than 0.0001 keeps the fallback rotation, since normalizing a zero vector
// would give NaN.
qv::Quat LookAlong(const qv::Vec3& dir, const qv::Quat& fallback) {
    if (glm::dot(dir, dir) < 1e-8f) return fallback;
    return qv::LookRotation(glm::normalize(dir));
}
}  // namespace

// Speed and DamageRate are multiplied in place, so this must run once per shot. With a null
// shooter only the table row is stored and the other values stay as they were.
void URemoteActor::Init(UCharacter* rootChar, const FTable_RemoteActor::INFO& info) {
    Parent = qv::Ref<UCharacter>(rootChar);
    TableInfo = info;
    if (!rootChar) return;
    _OwnerHitHook = rootChar->GetPlayerCombat();
    Target = qv::Ref<UObject>(rootChar->GetAttackTarget());
    if (UStatBase* stat = rootChar->GetStat()) {
        // Copied at launch, so the value stays available after the shooter is gone.
        SavedAttackPower = stat->GetFinalAttackPower();
        Speed *= stat->RemoteActorSpeedRate;
    }
    // The rate is read from the stage's player, not from rootChar, so it also applies to a shot
    // that another character fires.
    if (UsePlayerSkillDamageRate && FActorLinks::Get().Stage)
        if (UCharacter* player = FActorLinks::Get().Stage->GetPlayer())
            if (IPlayerCombat* combat = player->GetPlayerCombat()) DamageRate *= combat->Skill_AttackPowerRate();
}

qv::Vec3 URemoteActor::GetHitPosition() const { return transform().position(); }

std::string URemoteActor::GetHitEffect() const {
    return Prefab_HitEffect.empty() ? UObject::GetHitEffect() : Prefab_HitEffect;
}

std::string URemoteActor::GetHitWallEffect() const {
    return Prefab_HitWallEffect.empty() ? UObject::GetHitWallEffect() : Prefab_HitWallEffect;
}

// ---- start ----

void URemoteActor::Start() {
    UObject::Start();
    if (SoundClip)
        if (USoundManager* sound = USoundManager::Inst()) sound->PlaySound(SoundClip, SoundType, &transform());
    // Scaled before it is copied into RemainDistance and before the arc is prepared; the bounce
    // search later uses the scaled range too.
    if (MaxDistance > 0 && Parent && Parent->GetStat()) MaxDistance *= Parent->GetStat()->GetFinalAttackRangeRate();
    RemainDistance = MaxDistance;
    // Stays 0 when the shooter is gone or has no RP_Reflex, and then _TryReflex refuses every
    // bounce.
    if (Parent && Parent->RP_Reflex) CurRemainReflexCount = Parent->RP_Reflex->ReflexCount;
    EffectList.clear();
    for (UEffect* effect : gameObject().GetComponentsInChildren<UEffect>(false)) EffectList.emplace_back(effect);

    switch (MoveType) {
        case eMOVE_TYPE::None:
        case eMOVE_TYPE::Forward: break;
        case eMOVE_TYPE::Arc: _PrepareArc(); break;
        default: assert_cs::def(NameOf(MoveType)); break;
    }
}

// The shooter may be gone before the shot's first frame (killed as it fired): the arc needs only the
// shot and its target.
void URemoteActor::_PrepareArc() {
    ArcSpeed = {0, 0};
    AccumTime = 0;
    StartPos = transform().position();
    if (Target) {
        // Read once, so the arc does not follow a target that moves afterwards.
        DestPos = Target->GetLocation(eLOCATION::Center);
        if (ArcRandomTargetRadius > 0) {
            const qv::Vec3 ground = FFunc::GetRandomGround(DestPos, ArcRandomTargetRadius);
            // Keeps the aim as high above the random ground point as the target's centre is above
            // its bottom: a centre at 1 over a bottom at 0, with ground at 0.5, aims at 1.5.
            const float centreHeight = DestPos.y - Target->GetLocation(eLOCATION::Bottom).y;
            DestPos = {ground.x, centreHeight + ground.y, ground.z};
        }
    } else {
        // Without a target the shot lands at the end of its range straight ahead.
        DestPos = StartPos + transform().forward() * MaxDistance;
    }
    const qv::Vec3 flight = DestPos - StartPos;
    StartRotation = LookAlong(flight, transform().rotation());
    const float d = glm::length(flight);
    DeltaHeight = DestPos.y - StartPos.y;
    MaxHeight = d * MaxHeightPer5Meter / 5.0f;
    // These cases would divide by zero below. With Gravity and ArcSpeed both zero, _MoveArc keeps
    // returning StartPos.
    if (d < kMinFlightDistance || Speed <= 0 || MaxHeight <= 0) {
        // Nothing to lob over: the shot stays where it was made until a contact or its life ends it.
        Gravity = 0;
        return;
    }
    // Worked for level ground with d = 10, Speed = 5 and an apex of 3 per 5 units: MaxHeight is 6,
    // halfTime 1, Gravity 12 and ArcSpeed.y 12. The flight then takes (24 + 24) / 24 = 2 seconds,
    // so ArcSpeed.x is 5.
    const float halfTime = d * 0.5f / Speed;
    Gravity = 2 * MaxHeight / (halfTime * halfTime);
    ArcSpeed.y = std::sqrt(2 * Gravity * MaxHeight);
    // Solves DeltaHeight = v * t - g * t * t / 2 and takes the later root, the one on the way
    // down. A height difference above the apex would make the discriminant negative; clamped to
    // zero, it gives the time of the apex.
    const float discriminant = std::max(0.0f, 4 * ArcSpeed.y * ArcSpeed.y - 8 * Gravity * DeltaHeight);
    const float flightTime = (std::sqrt(discriminant) + 2 * ArcSpeed.y) / (2 * Gravity);
    ArcSpeed.x = d / flightTime;
}

// ---- flight ----

void URemoteActor::FixedUpdate() {
    // A dead shot stops moving and ageing while its effects fade.
    if (!bLive) return;
    const float dt = qv::Time::fixedDeltaTime();
    switch (MoveType) {
        case eMOVE_TYPE::Forward: _MoveForward(dt); break;
        case eMOVE_TYPE::Arc: _MoveArc(dt); break;
        case eMOVE_TYPE::None:
        default: break;
    }
    // The move above may already have ended the shot by distance, and OnDie asserts that it is
    // still live.
    if (!bLive || !UseLifeTime) return;
    LifeTime -= dt;
    if (LifeTime <= 0) OnDie(eCAUSE_DIE::OverLifeTime);
}

void URemoteActor::_MoveForward(float dt) {
    if (qv::Time::timeScale() < kPausedTimeScale || Speed == 0) return;
    const float step = Speed * dt;
    transform().SetPosition(transform().position() + transform().forward() * step);
    if (!UseMaxDistance) return;
    // The step is taken before the check, so a shot can pass its range by up to one step. A
    // remainder of exactly 0 still allows another step.
    RemainDistance -= step;
    if (RemainDistance < 0) OnDie(eCAUSE_DIE::OverDistance);
}

void URemoteActor::_MoveArc(float dt) {
    if (qv::Time::timeScale() < kPausedTimeScale || Speed == 0) return;
    AccumTime += dt;
    const float t = AccumTime;
    // The position is computed from the launch point and the total time rather than added up step
    // by step, so errors do not build up. Nothing stops the shot at DestPos: it flies on along the
    // curve until a contact, its lifetime or its effects end it.
    const qv::Vec3 local{0, ArcSpeed.y * t - 0.5f * Gravity * t * t, ArcSpeed.x * t};
    const qv::Vec3 next = StartPos + StartRotation * local;
    const qv::Vec3 current = transform().position();
    transform().SetPositionAndRotation(next, LookAlong(next - current, transform().rotation()));
}

void URemoteActor::Update() {
    if (bLive) {
        // A shot that has effects ends when none of them plays any more. One without effects
        // depends on range, lifetime or a contact to end.
        if (!EffectList.empty() && !_IsPlayingEffect()) OnDie(eCAUSE_DIE::EndParticleSystem);
        return;
    }
    if (!_IsPlayingEffect()) qv::GameObject::Destroy(&gameObject());
}

// An effect that no longer exists counts as finished, and an empty list means nothing is playing,
// so OnDie destroys such a shot at once.
bool URemoteActor::_IsPlayingEffect() const {
    for (const qv::Ref<UEffect>& effect : EffectList)
        if (effect && effect->IsAlivePS()) return true;
    return false;
}

// ---- contacts ----

void URemoteActor::OnAttackTriggerEnter(qv::Collider& other) {
    assert_cs::set(bLive);
    if (!bLive) return;
    switch (const int layer = other.gameObject().layer()) {
        case PhysicsLayer::Default: _OnStatic(ToDefault); break;
        case PhysicsLayer::Ground: _OnStatic(ToGround); break;
        case PhysicsLayer::PlayerHit:
        case PhysicsLayer::EnemyHit: _OnCharacter(other); break;
        case PhysicsLayer::AllyRemote:
        case PhysicsLayer::EnemyRemote: _OnRemoteActor(other); break;
        default: assert_cs::def(std::to_string(layer)); break;
    }
}

void URemoteActor::_OnStatic(eCOLLISION_TO_STATIC reaction) {
    switch (reaction) {
        case eCOLLISION_TO_STATIC::Ignore: break;
        case eCOLLISION_TO_STATIC::Block:
            // A shot that can pierce also passes through walls and ground, without the damage loss
            // that _Piercing applies for characters.
            if (!_CanPiercing()) OnDie(eCAUSE_DIE::HitObject);
            break;
        default: assert_cs::def(NameOf(reaction)); break;
    }
}

void URemoteActor::_OnCharacter(qv::Collider& other) {
    switch (ToCharacter) {
        case eCOLLISION_TO_DYNAMIC::Ignore: break;
        // Hits and flies on at an unchanged DamageRate; bouncing and piercing abilities are
        // consulted only under Hit.
        case eCOLLISION_TO_DYNAMIC::Priercing: _HitCharacter(other); break;
        case eCOLLISION_TO_DYNAMIC::Hit: {
            _HitCharacter(other);
            // The hit receives this shot and may end it, so the state is checked again. A bounce
            // is tried before a pierce, and the shot dies only when neither is possible.
            if (!bLive) break;
            if (_TryReflex(other.gameObject().GetComponentInParent<UObject>())) break;
            if (_CanPiercing()) _Piercing();
            else OnDie(eCAUSE_DIE::HitChar);
            break;
        }
        default: assert_cs::def(NameOf(ToCharacter)); break;
    }
}

void URemoteActor::_OnRemoteActor(qv::Collider& other) {
    switch (ToRemoteActor) {
        case eCOLLISION_TO_DYNAMIC::Ignore: break;
        case eCOLLISION_TO_DYNAMIC::Priercing: _HitRemoteActor(other); break;
        case eCOLLISION_TO_DYNAMIC::Hit:
            _HitRemoteActor(other);
            if (bLive) OnDie(eCAUSE_DIE::HitRemoteActor);
            break;
        default: assert_cs::def(NameOf(ToRemoteActor)); break;
    }
}

void URemoteActor::_HitCharacter(qv::Collider& other) {
    auto* target = other.gameObject().GetComponentInParent<UObject>();
    assert_cs::set(target);
    if (!target) return;
    // Parent may be empty here if the shooter vanished during the flight.
    if (UCalcHitMng* hit = UCalcHitMng::Inst()) hit->OnHit(Parent.get(), target, this, DamageRate, HitBuffID);
}

void URemoteActor::_HitRemoteActor(qv::Collider& other) {
    auto* remote = dynamic_cast<URemoteActor*>(other.gameObject().GetComponentInParent<UObject>());
    assert_cs::set(remote);
    if (!remote || remote == this) return;
    // The other shot's own setting decides its fate: a piercing one survives, while any other live
    // one dies as if it had struck an object, with wall effect and follow-ups.
    if (remote->ToRemoteActor != eCOLLISION_TO_DYNAMIC::Priercing && remote->IsLive())
        remote->OnDie(eCAUSE_DIE::HitObject);
}

// Needs the shot's own flag as well as a shooter that still exists and has RP_Piercing. _Piercing
// relies on this check and uses Parent without testing it again.
bool URemoteActor::_CanPiercing() const { return Ability_Piercing && Parent && Parent->RP_Piercing; }

void URemoteActor::_Piercing() {
    // Losses multiply: at a reduce rate of 0.7, a DamageRate of 1 becomes 0.7 and then 0.49.
    DamageRate = std::max(DamageRate * Parent->RP_Piercing->ReduceDamageRate, kMinDamageRate);
}

bool URemoteActor::_TryReflex(UObject* hitObject) {
    if (!Ability_Reflex || !Parent || !Parent->RP_Reflex || CurRemainReflexCount <= 0) return false;
    assert_cs::set(hitObject && hitObject->GetRTTI() == eRTTI::Monster);
    ICombatStage* stage = FCombatLinks::Get().Stage;
    UCharacter* next =
        stage ? stage->FindMonster_ByDist(transform(), MaxDistance, dynamic_cast<UCharacter*>(hitObject)) : nullptr;
    // No next target means no bounce is spent, and the caller goes on to piercing or death.
    if (!next) return false;
    // Each bounce gets the full range again, not what was left of it.
    RemainDistance = MaxDistance;
    DamageRate = std::max(DamageRate * Parent->RP_Reflex->ReduceDamageRate, kMinDamageRate);
    --CurRemainReflexCount;
    qv::Vec3 dir = next->GetLocation(eLOCATION::Center) - transform().position();
    // Flattened so that the shot flies on level; _MoveForward follows the new facing from the next
    // step.
    dir.y = 0;
    transform().SetRotation(LookAlong(dir, transform().rotation()));
    return true;
}

// ---- death ----

void URemoteActor::OnDie(eCAUSE_DIE cause) {
    assert_cs::set(bLive);
    if (!bLive) return;
    for (const qv::Ref<UEffect>& effect : EffectList)
        if (effect) effect->SetStopPS();
    // Cleared before anything is spawned, so a nested call to OnDie stops at the check above.
    bLive = false;
    // Only hits on characters or objects leave follow-ups. Running out of range, lifetime or
    // effects, or ending on another projectile, adds nothing.
    switch (cause) {
        case eCAUSE_DIE::HitChar: _SpawnHitRemoteActor(); break;
        case eCAUSE_DIE::HitObject:
            OnEffect(GetHitWallEffect());
            _SpawnHitRemoteActor();
            break;
        default: break;
    }
    if ((cause == eCAUSE_DIE::HitChar || cause == eCAUSE_DIE::HitObject) && !Hit_RemoteGenerator.empty())
        if (IRemoteGenerators* generators = FCombatLinks::Get().Generators)
            generators->CreateRemoteGenerator(Hit_RemoteGenerator, Parent.get(), this);
    // Comes last because the follow-ups above still take this shot as an argument. If an effect is
    // still playing, Update destroys the object later.
    if (!_IsPlayingEffect()) qv::GameObject::Destroy(&gameObject());
}

// The follow-up inherits the original Target, which may be empty by now, rather than whatever was
// just hit.
void URemoteActor::_SpawnHitRemoteActor() {
    // A shot that outlived its shooter (a monster killed while it flew) has no one to fire the follow-up for.
    if (Hit_RemoteActorID != 0 && Parent)
        FRemoteActorFactory::CreateRemoteActor(Hit_RemoteActorID, Parent.get(), this, Target.get());
}
