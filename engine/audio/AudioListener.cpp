#include "engine/audio/AudioListener.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

namespace qv {

void AudioListener::OnEnable() { Engine::Get().GetSystem<AudioSystem>().Add(*this); }

void AudioListener::OnDisable() {
    if (AudioSystem* audio = Engine::Get().FindSystem<AudioSystem>()) audio->Remove(*this);
}

}  // namespace qv

using qv::AudioListener;
QV_COMPONENT(AudioListener) {}
