/*
 * Waits out the delay in a routine, then passes the clip and its own position to the sound
 * manager.
 */
#include "game/frame/USound.h"

#include "engine/assets/TypeRegistry.h"
#include "game/frame/USoundManager.h"

QV_COMPONENT(USound) {
    t.Field("Delay", &USound::Delay)
        .Field("DelayRealTime", &USound::DelayRealTime)
        .Field("SoundType", &USound::SoundType)
        .Field("SoundClip", &USound::SoundClip);
}

void USound::Start() { StartRoutine(CO_Play()); }

qv::Routine USound::CO_Play() {
    if (Delay > 0) {
        if (DelayRealTime) co_await qv::WaitRealSeconds{Delay};
        else co_await qv::WaitSeconds{Delay};
    }
    // Inst() gives null while quitting or without a manager; the effect is then skipped.
    if (USoundManager* sound = USoundManager::Inst()) sound->PlaySound(SoundClip, SoundType, &transform());
}
