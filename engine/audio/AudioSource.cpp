/*
 * Forwards playback calls to the device voice a source holds while it is enabled. The audio
 * system's Add sets system_ and voice_ and its Remove clears them, so a null system_ marks a
 * disabled source: queries then answer false or 0 and controls do nothing, apart from the warning
 * in Play. Play goes through the system, which first brings the clip and settings up to date; the
 * other controls reach the device directly.
 */
#include "engine/audio/AudioSource.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace qv {

void AudioSource::OnEnable() {
    // Add comes first, because Play needs the system_ it sets.
    Engine::Get().GetSystem<AudioSystem>().Add(*this);
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    if (system_) system_->Remove(*this);
}

void AudioSource::Play() {
    if (!system_) {
        Log::Warning("Cannot play a disabled audio source: " + name());
        return;
    }
    if (clip) system_->Play(*this);
}

void AudioSource::Stop() {
    if (system_) system_->device().Stop(voice_);
}

void AudioSource::Pause() {
    if (system_) system_->device().Pause(voice_);
}

void AudioSource::UnPause() {
    // The device's Play would restart a playing voice and start a stopped one, so only a paused
    // voice gets through.
    if (system_ && isPaused()) system_->device().Play(voice_);
}

bool AudioSource::isPlaying() const { return system_ && system_->device().State(voice_) == VoiceState::Playing; }
bool AudioSource::isPaused() const { return system_ && system_->device().State(voice_) == VoiceState::Paused; }

double AudioSource::time() const { return system_ ? system_->device().Time(voice_) : 0.0; }

void AudioSource::SetTime(double seconds) {
    if (system_) system_->device().SetTime(voice_, seconds);
}

}  // namespace qv

using qv::AudioSource;
QV_COMPONENT(AudioSource) {
    t.Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("spatialBlend", &AudioSource::spatialBlend)
        .Field("minDistance", &AudioSource::minDistance)
        .Field("maxDistance", &AudioSource::maxDistance)
        .Field("rolloff", &AudioSource::rolloff)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop)
        .Method("Pause", &AudioSource::Pause)
        .Method("UnPause", &AudioSource::UnPause);
}
