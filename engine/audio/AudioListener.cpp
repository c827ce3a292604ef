/*
 * Enters the listener in the audio system's list while it is enabled, and keeps the system's
 * address so that disabling can take it out.
 */
#include "engine/audio/AudioListener.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

namespace qv {

void AudioListener::OnEnable() {
    system_ = &Engine::Get().GetSystem<AudioSystem>();
    system_->Add(*this);
}

void AudioListener::OnDisable() {
    if (system_) system_->Remove(*this);
    system_ = nullptr;
}

}  // namespace qv

using qv::AudioListener;
QV_COMPONENT(AudioListener) {}
