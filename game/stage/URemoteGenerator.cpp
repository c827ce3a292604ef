/*
 * Fires projectiles for a character on behalf of a pattern graph. Init hands over the character
 * and the owner, DoShot plays the emitter's own sound and sends the shot event to the state
 * machine found in Awake, and the two OnShot methods create one projectile per call through
 * FRemoteActorFactory. Parent is the shared condition: without it no projectile is made, and a
 * dead one makes DoShot and OnShotByDirection destroy the emitter while bCharacterDieToDestroySelf
 * is set.
 */
#include "game/stage/FRemoteActorFactory.h"
#include "game/stage/URemoteGenerator.h"

#include <glm/geometric.hpp>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/fsm/StateMachine.h"
#include "game/actors/UCharacter.h"
#include "game/frame/FFunc.h"
#include "game/frame/USoundManager.h"
#include "game/frame/assert_cs.h"
#include "game/stage/URemoteActor.h"

QV_COMPONENT(URemoteGenerator) {
    t.Field("bCharacterDieToDestroySelf", &URemoteGenerator::bCharacterDieToDestroySelf)
        .Field("SoundType", &URemoteGenerator::SoundType)
        .Field("SoundClip", &URemoteGenerator::SoundClip)
        .Field("IgnoreRemoteActorSound", &URemoteGenerator::IgnoreRemoteActorSound);
}

std::string EnumName(URemoteGenerator::eSTART_DIRECTION v) {
    switch (v) {
        case URemoteGenerator::eSTART_DIRECTION::None: return "None";
        case URemoteGenerator::eSTART_DIRECTION::Target: return "Target";
        case URemoteGenerator::eSTART_DIRECTION::CharacterForward: return "CharacterForward";
    }
    // Reached by a number outside the enum: 7 gives "eSTART_DIRECTION 7".
    return "eSTART_DIRECTION " + std::to_string(static_cast<int>(v));
}

std::string EnumName(URemoteGenerator::eTARGET v) {
    switch (v) {
        case URemoteGenerator::eTARGET::Owner: return "Owner";
        case URemoteGenerator::eTARGET::AttackTarget: return "AttackTarget";
    }
    return "eTARGET " + std::to_string(static_cast<int>(v));
}

void URemoteGenerator::Awake() { GeneratorFSM = gameObject().GetComponent<qv::StateMachine>(); }

// Has to run before the first shot: with Parent still null the OnShot methods return nullptr, and
// DoShot destroys the emitter if its flag is set.
void URemoteGenerator::Init(UCharacter* parent, UObject* owner) {
    Parent = parent;
    Owner = owner;
}

bool URemoteGenerator::_IsParentDead() const { return !Parent || !Parent->IsLive(); }

UCharacter* URemoteGenerator::GetLiveParent() const { return _IsParentDead() ? nullptr : Parent.get(); }

void URemoteGenerator::DoShot() {
    // With the flag off, a dead or missing parent stops neither the sound nor the event.
    if (_IsParentDead() && bCharacterDieToDestroySelf) {
        qv::GameObject::Destroy(&gameObject());
        return;
    }
    if (SoundClip)
        if (USoundManager* sound = USoundManager::Inst()) sound->PlaySound(SoundClip, SoundType, &transform());
    if (GeneratorFSM) GeneratorFSM->SendEvent(kShotEvent);
}

// Accepts null, which OnShotByPos relies on when it passes the factory's result unchecked.
void URemoteGenerator::_Silence(URemoteActor* remote) const {
    if (remote && IgnoreRemoteActorSound) remote->SoundClip = nullptr;
}

URemoteActor* URemoteGenerator::OnShotByDirection(int remoteActorID, eSTART_DIRECTION start_direction,
                                                  float deltaAngle) {
    assert_cs::set(Parent, "URemoteGenerator : Parent 없음 " + gameObject().name());
    if (!Parent) return nullptr;
    // Tested again for each projectile, because the character can die between DoShot and a later
    // shot of the same pattern.
    if (bCharacterDieToDestroySelf && !Parent->IsLive()) {
        qv::GameObject::Destroy(&gameObject());
        return nullptr;
    }
    UObject* target = Parent->GetAttackTarget();
    URemoteActor* remote = FRemoteActorFactory::CreateRemoteActor(remoteActorID, Parent.get(), Owner.get(), target);
    if (!remote) return nullptr;
    _Silence(remote);
    const qv::Quat yaw = qv::EulerDegrees(0, deltaAngle, 0);
    qv::Transform& tr = remote->transform();
    switch (start_direction) {
        case eSTART_DIRECTION::CharacterForward: tr.SetRotation(Parent->transform().rotation() * yaw); break;
        case eSTART_DIRECTION::Target: {
            // Measured from where the factory placed the projectile, not from the character. A
            // dead or missing target gives a zero vector, which ends in the parent's facing below.
            qv::Vec3 aim =
                target && target->IsLive() ? target->GetLocation(eLOCATION::Center) - tr.position() : qv::Vec3(0, 0, 0);
            // Flattened so the shot flies level: (3, 2, 4) becomes (3, 0, 4) and then (0.6, 0,
            // 0.8). A target straight overhead leaves nearly no length, and normalizing that would
            // divide by zero.
            aim.y = 0;
            if (glm::dot(aim, aim) > 1e-8f) tr.SetRotation(qv::LookRotation(glm::normalize(aim)) * yaw);
            else tr.SetRotation(Parent->transform().rotation() * yaw);
            break;
        }
        // Here deltaAngle is an absolute heading that ignores where the parent faces.
        case eSTART_DIRECTION::None: tr.SetRotation(yaw); break;
        default: assert_cs::def(EnumName(start_direction)); break;
    }
    return remote;
}

URemoteActor* URemoteGenerator::OnShotByPos(int remoteActorID, const qv::Vec3& position, const qv::Quat& rotation) {
    assert_cs::set(Parent, "URemoteGenerator : Parent 없음 " + gameObject().name());
    if (!Parent) return nullptr;
    URemoteActor* remote = FRemoteActorFactory::CreateRemoteActor(remoteActorID, Parent.get(), position, rotation);
    _Silence(remote);
    return remote;
}

void URemoteGenerator::DestroyAfter(float seconds) { StartRoutine(CO_DestroyAfter(seconds)); }

qv::Routine URemoteGenerator::CO_DestroyAfter(float seconds) {
    co_await qv::WaitSeconds{seconds};
    qv::GameObject::Destroy(&gameObject());
}
