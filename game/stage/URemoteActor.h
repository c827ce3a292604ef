#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/actors/ActorEnums.h"
#include "game/actors/FActorLinks.h"
#include "game/actors/UObject.h"
#include "game/frame/SoundEnums.h"
#include "game/tables/FTable_RemoteActor.h"

class UCharacter;
class UEffect;

// How a projectile moves.
enum class eMOVE_TYPE : std::int32_t { None = 0, Forward = 1, Arc = 2 };

// A short-lived actor made from a projectile row: a bullet, an arrow, a lobbed bomb, an explosion area.
// It flies straight or along a ballistic arc and decides what its contacts do: hit, bounce, pierce, end.
class URemoteActor : public UObject, public IHitMethod {
public:
    qv::Ref<UCharacter> Parent;  // the shooter; may die or vanish while the projectile flies
    qv::Ref<UObject> Target;     // the shooter's attack target at creation
    FTable_RemoteActor::INFO TableInfo;
    eMOVE_TYPE MoveType = eMOVE_TYPE::Forward;
    float Speed = 5;               // Forward: m/s; Arc: the apex is reached after half the distance at this speed
    float MaxHeightPer5Meter = 3;  // arc apex height per 5 m of flight
    float ArcRandomTargetRadius = 0;
    bool UseMaxDistance = true;
    float MaxDistance = 5;  // range of a Forward projectile, and the search radius of a bounce
    bool UseLifeTime = false;
    float LifeTime = 0;  // seconds of physics time left
    bool UsePlayerSkillDamageRate = false;
    bool DoNotEvade = false;
    float DamageRate = 1;
    std::int32_t HitBuffID = 0;
    eSOUND_TYPE SoundType = eSOUND_TYPE::Sound3D;
    qv::AudioClipPtr SoundClip;  // launch sound
    eCOLLISION_TO_STATIC ToDefault = eCOLLISION_TO_STATIC::Block;
    eCOLLISION_TO_STATIC ToGround = eCOLLISION_TO_STATIC::Block;
    eCOLLISION_TO_DYNAMIC ToCharacter = eCOLLISION_TO_DYNAMIC::Hit;
    eCOLLISION_TO_DYNAMIC ToRemoteActor = eCOLLISION_TO_DYNAMIC::Ignore;
    std::string Prefab_HitEffect;  // effect template paths; empty: the shared ones
    std::string Prefab_HitWallEffect;
    std::int32_t Hit_RemoteActorID = 0;  // row spawned where it ends on a character, wall or ground
    std::string Hit_RemoteGenerator;     // emitter template spawned there
    bool Ability_AddShot = true;
    bool Ability_AttachedEffect = true;
    bool Ability_Debuff = true;
    bool Ability_Reflex = false;
    bool Ability_Piercing = false;

    std::vector<qv::Ref<UEffect>> EffectList;
    float RemainDistance = 0;
    std::int32_t CurRemainReflexCount = 0;
    qv::Vec3 DestPos{0, 0, 0};
    qv::Vec3 StartPos{0, 0, 0};
    float DeltaHeight = 0;
    float MaxHeight = 0;
    float Gravity = 0;
    qv::Vec2 ArcSpeed{0, 0};  // x along the launch direction, y upwards
    float AccumTime = 0;
    qv::Quat StartRotation{1, 0, 0, 0};
    float SavedAttackPower = 0;

    eRTTI GetRTTI() const override { return eRTTI::RemoteActor; }
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnAttackTriggerEnter(qv::Collider& other) override;
    void OnDie(eCAUSE_DIE cause) override;
    std::string GetHitEffect() const override;
    std::string GetHitWallEffect() const override;

    // Called by the creator before the projectile starts.
    void Init(UCharacter* rootChar, const FTable_RemoteActor::INFO& info);
    float GetSavedAttackPower() const override { return SavedAttackPower; }
    bool IsDoNotEvade() const override { return DoNotEvade; }
    qv::Vec3 GetHitPosition() const override;
    IPlayerCombat* GetOwnerHitHook() const override { return Ability_Debuff ? _OwnerHitHook : nullptr; }

private:
    // The shooter's hook, alive while the shooter is: the hit manager runs it only for a live shooter.
    IPlayerCombat* _OwnerHitHook = nullptr;

    void _PrepareArc();
    void _MoveForward(float dt);
    void _MoveArc(float dt);
    void _HitCharacter(qv::Collider& other);
    void _HitRemoteActor(qv::Collider& other);
    void _OnStatic(eCOLLISION_TO_STATIC reaction);
    void _OnCharacter(qv::Collider& other);
    void _OnRemoteActor(qv::Collider& other);
    bool _CanPiercing() const;
    bool _TryReflex(UObject* hitObject);
    void _Piercing();
    bool _IsPlayingEffect() const;
    void _SpawnHitRemoteActor();
};
