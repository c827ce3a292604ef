#pragma once
#include <cstdint>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/frame/SoundEnums.h"

namespace qv {
class StateMachine;
}
class UCharacter;
class UObject;
class URemoteActor;

// A projectile emitter: a short-lived object whose own graph fires a pattern of projectiles
// (fans, bursts, rains) for the character that spawned it, starting on the graph event "OnShot".
class URemoteGenerator : public qv::Component {
public:
    // Where a shot by direction points before its extra angle.
    enum class eSTART_DIRECTION : std::int32_t { None = 0, Target = 1, CharacterForward = 2 };
    // Whose position a shot by position aims at.
    enum class eTARGET : std::int32_t { Owner = 0, AttackTarget = 1 };

    static constexpr const char* kShotEvent = "OnShot";

    bool bCharacterDieToDestroySelf = true;
    eSOUND_TYPE SoundType = eSOUND_TYPE::Sound3D;
    qv::AudioClipPtr SoundClip;
    bool IgnoreRemoteActorSound = true;
    qv::Ref<UCharacter> Parent;
    qv::Ref<UObject> Owner;
    qv::Ref<qv::StateMachine> GeneratorFSM;

    void Awake() override;

    void Init(UCharacter* parent, UObject* owner);
    // Starts the pattern; an emitter whose character is gone removes itself instead.
    void DoShot();
    // One projectile by the row's attach rules, turned by the start direction and `deltaAngle` degrees.
    URemoteActor* OnShotByDirection(int remoteActorID, eSTART_DIRECTION start_direction, float deltaAngle);
    // One projectile at a point, whether the character still lives or not.
    URemoteActor* OnShotByPos(int remoteActorID, const qv::Vec3& position, const qv::Quat& rotation);

    // The parent when it is there and alive; none otherwise.
    UCharacter* GetLiveParent() const;
    // Removes the emitter's object after `seconds` of scaled time, whatever its graph is doing.
    void DestroyAfter(float seconds);

private:
    bool _IsParentDead() const;
    void _Silence(URemoteActor* remote) const;
    qv::Routine CO_DestroyAfter(float seconds);
};

std::string EnumName(URemoteGenerator::eSTART_DIRECTION v);
std::string EnumName(URemoteGenerator::eTARGET v);
