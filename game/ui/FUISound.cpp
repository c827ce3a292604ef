/*
 * Passes a UI clip straight to the sound manager as Sound2D.
 */
#include "game/ui/FUISound.h"

#include "game/frame/USoundManager.h"

void FUISound::Play2D(const qv::AudioClipPtr& clip) {
    if (USoundManager* sound = USoundManager::Inst()) sound->PlaySound(clip, eSOUND_TYPE::Sound2D, nullptr);
}
