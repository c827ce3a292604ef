/*
 * Runs a spawned effect from its first frame to its removal. Awake gathers the particle systems
 * that decide how long it lives, Start plays the sound and sets the rotation, and Update destroys
 * the object once none of the gathered systems is alive. With UseAutoDestroy off nothing is
 * gathered, and Update leaves the object alone until SetStopPS destroys it.
 */
#include "game/actors/UEffect.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "game/actors/UCharacter.h"
#include "game/frame/USoundManager.h"

QV_COMPONENT(UEffect) {
    t.Field("UseAutoDestroy", &UEffect::UseAutoDestroy)
        .Field("SoundType", &UEffect::SoundType)
        .Field("SoundClip", &UEffect::SoundClip)
        .Field("LookAtCamera", &UEffect::LookAtCamera)
        .Field("AttachToCharacter", &UEffect::AttachToCharacter)
        .Field("EffectLocation", &UEffect::EffectLocation)
        .Field("UseCharacterEffectScale", &UEffect::UseCharacterEffectScale)
        .Field("AttachSocket", &UEffect::AttachSocket);
}

void UEffect::Awake() {
    if (!UseAutoDestroy) return;
    PSList.clear();
    for (qv::ParticleSystem* ps : gameObject().GetComponentsInChildren<qv::ParticleSystem>(true))
        if (qv::IsActiveUnder(ps->gameObject(), transform())) PSList.emplace_back(ps);
}

void UEffect::Start() {
    if (SoundClip)
        if (USoundManager* sound = USoundManager::Inst()) sound->PlaySound(SoundClip, SoundType, &transform());
    if (LookAtCamera) transform().SetRotation(qv::EulerDegrees(0, 180, 0));
}

void UEffect::Update() {
    // An empty PSList counts as not alive, so an auto-destroy effect without particle systems goes
    // at its first Update.
    if (UseAutoDestroy && !IsAlivePS()) qv::GameObject::Destroy(&gameObject());
}

void UEffect::Init_ByCharacter(UCharacter* parent) {
    Parent = qv::Ref<UCharacter>(parent);
    if (!parent || AttachSocket.empty()) return;
    // The socket gives a starting position only: this copies it once and does not tie the effect
    // to the socket.
    if (qv::Transform* socket = parent->GetSocket(AttachSocket)) transform().SetPosition(socket->position());
}

void UEffect::SetStopPS() {
    if (!UseAutoDestroy) {
        qv::GameObject::Destroy(&gameObject());
        return;
    }
    for (const qv::Ref<qv::ParticleSystem>& ps : PSList)
        if (ps) ps->Stop();
}

bool UEffect::IsAlivePS() const {
    for (const qv::Ref<qv::ParticleSystem>& ps : PSList)
        if (ps && ps->gameObject().activeInHierarchy() && ps->IsAlive()) return true;
    return false;
}
