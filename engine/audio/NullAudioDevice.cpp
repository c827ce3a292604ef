/*
 * Imitates playback with a state and a time for each voice instead of sound. Play, Pause and Stop
 * change the state, and Advance moves playing voices on, wrapping or stopping them at the clip's
 * end. Calls that name an unknown voice do nothing, and queries about one answer stopped, 0 or
 * null.
 */
#include "engine/audio/NullAudioDevice.h"

#include <algorithm>
#include <cmath>

namespace qv {

AudioDevice::Voice NullAudioDevice::CreateVoice() {
    const Voice voice = next_++;
    voices_.emplace(voice, VoiceData{});
    return voice;
}

NullAudioDevice::VoiceData* NullAudioDevice::Find(Voice voice) {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

const NullAudioDevice::VoiceData* NullAudioDevice::Find(Voice voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

void NullAudioDevice::SetClip(Voice voice, AudioClipPtr clip) {
    // The new record puts the voice back to stopped at time 0, while its settings carry over.
    if (VoiceData* v = Find(voice)) *v = VoiceData{std::move(clip), v->settings};
}

void NullAudioDevice::Apply(Voice voice, const VoiceSettings& settings) {
    if (VoiceData* v = Find(voice)) v->settings = settings;
}

void NullAudioDevice::Play(Voice voice) {
    VoiceData* v = Find(voice);
    // This check, with SetClip resetting the state, means a playing voice has a clip of at least
    // one frame. Advance relies on that when it reads the length and divides by it.
    if (!v || !v->clip || v->clip->frameCount() == 0) return;
    if (v->state == VoiceState::Playing) v->time = 0;  // playing again restarts
    v->state = VoiceState::Playing;
}

void NullAudioDevice::Pause(Voice voice) {
    if (VoiceData* v = Find(voice); v && v->state == VoiceState::Playing) v->state = VoiceState::Paused;
}

void NullAudioDevice::Stop(Voice voice) {
    if (VoiceData* v = Find(voice)) {
        v->state = VoiceState::Stopped;
        v->time = 0;
    }
}

VoiceState NullAudioDevice::State(Voice voice) const {
    const VoiceData* v = Find(voice);
    return v ? v->state : VoiceState::Stopped;
}

double NullAudioDevice::Time(Voice voice) const {
    const VoiceData* v = Find(voice);
    return v ? v->time : 0.0;
}

void NullAudioDevice::SetTime(Voice voice, double seconds) {
    VoiceData* v = Find(voice);
    if (!v || !v->clip) return;
    // The very end is allowed: the next Advance then wraps or stops a playing voice.
    v->time = std::clamp(seconds, 0.0, v->clip->length());
}

void NullAudioDevice::Advance(double seconds) {
    for (auto& [id, v] : voices_) {
        if (v.state != VoiceState::Playing) continue;
        const double length = v.clip->length();
        v.time += seconds;
        if (v.time < length) continue;
        if (v.settings.loop) {
            // A 2 second clip at 1.9 that advances by 0.3 reaches 2.2 and wraps to 0.2. The
            // remainder also covers a step longer than the whole clip.
            v.time = std::fmod(v.time, length);
        } else {
            v.state = VoiceState::Stopped;
            v.time = 0;
        }
    }
}

const VoiceSettings* NullAudioDevice::SettingsOf(Voice voice) const {
    const VoiceData* v = Find(voice);
    return v ? &v->settings : nullptr;
}

}  // namespace qv
