/*
 * Keeps one device voice for each enabled source and passes on changes of clip and settings. A
 * frame begins by advancing the device; after late update the listener's pose is read and each
 * source is synced, so gain and direction follow the positions of that moment. Play syncs its
 * source at once instead of waiting for that step. voiceClip_ and applied_ remember what the
 * device was last told, so unchanged values are not sent again.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/OpenAlDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace qv {
namespace {

// A failed open ends in a warning and the null device, so the system can use device_ without
// checking it.
std::unique_ptr<AudioDevice> OpenDefaultDevice() {
    if (Engine::Get().options().headless) return std::make_unique<NullAudioDevice>();
    std::string error;
    if (auto device = OpenAlDevice::Open(error)) return device;
    Log::Warning("Sound is off: " + error);
    return std::make_unique<NullAudioDevice>();
}

template <class T>
void Erase(std::vector<T*>& list, T* item) {
    // std::remove keeps the order of the remaining pointers, so when the front listener leaves,
    // the one enabled next after it takes over.
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

}  // namespace

AudioSystem::AudioSystem() : device_(OpenDefaultDevice()) {}

void AudioSystem::SetDevice(std::unique_ptr<AudioDevice> device) {
    if (!device) return;
    for (AudioSource* source : sources_) {
        // State and time must be read before the old voice is destroyed.
        const VoiceState state = device_->State(source->voice_);
        const double time = device_->Time(source->voice_);
        device_->DestroyVoice(source->voice_);
        source->voice_ = device->CreateVoice();
        device->SetClip(source->voice_, source->voiceClip_);
        device->Apply(source->voice_, source->applied_);
        if (state == VoiceState::Stopped) continue;
        // The time goes in before Play, since a stopped voice starts from its set time. A paused
        // voice is played first too, because Pause acts only on a playing one.
        device->SetTime(source->voice_, time);
        device->Play(source->voice_);
        if (state == VoiceState::Paused) device->Pause(source->voice_);
    }
    device_ = std::move(device);
}

AudioListener* AudioSystem::listener() const { return listeners_.empty() ? nullptr : listeners_.front(); }

void AudioSystem::Add(AudioSource& source) {
    source.system_ = this;
    source.voice_ = device_->CreateVoice();
    // No clip and default settings describe a fresh voice, so the first Sync sends just what
    // differs from them.
    source.voiceClip_ = nullptr;
    source.applied_ = VoiceSettings{};
    sources_.push_back(&source);
}

void AudioSystem::Remove(AudioSource& source) {
    device_->DestroyVoice(source.voice_);
    source.voice_ = 0;
    source.voiceClip_ = nullptr;
    source.system_ = nullptr;
    Erase(sources_, &source);
}

void AudioSystem::Add(AudioListener& listener) { listeners_.push_back(&listener); }
void AudioSystem::Remove(AudioListener& listener) { Erase(listeners_, &listener); }

void AudioSystem::Play(AudioSource& source) {
    // Play may come before this frame's late update, so the pose and settings are refreshed here;
    // otherwise the sound could start with an outdated gain or clip.
    UpdateListenerPose();
    Sync(source);
    // Stopping rewinds, so a paused voice starts from the beginning instead of resuming.
    device_->Stop(source.voice_);
    device_->Play(source.voice_);
}

void AudioSystem::OnFrameBegin() { device_->Advance(Engine::Get().clock().unscaledDeltaTime); }

void AudioSystem::OnAfterLateUpdate() {
    UpdateListenerPose();
    for (AudioSource* source : sources_) Sync(*source);
}

void AudioSystem::UpdateListenerPose() {
    if (AudioListener* ears = listener()) {
        const Transform& t = ears->transform();
        listenerPose_ = {t.position(), t.rotation()};
    }
}

void AudioSystem::Sync(AudioSource& source) {
    // The comparison matters because SetClip stops the voice: sending the same clip every frame
    // would cut the sound off.
    if (source.clip != source.voiceClip_) {
        source.voiceClip_ = source.clip;
        device_->SetClip(source.voice_, source.clip);
    }
    const VoiceSettings settings = SettingsFor(source);
    if (settings != source.applied_) {
        source.applied_ = settings;
        device_->Apply(source.voice_, settings);
    }
}

VoiceSettings AudioSystem::SettingsFor(const AudioSource& source) const {
    VoiceSettings s;
    s.loop = source.loop;
    const float volume = std::clamp(source.volume, 0.0f, 1.0f);
    const float blend = std::clamp(source.spatialBlend, 0.0f, 1.0f);
    if (blend <= 0) {
        s.gain = volume;
        return s;
    }
    // The inverse rotation turns the world offset into the listener's frame, which
    // VoiceSettings::direction uses.
    const Vec3 offset = glm::inverse(listenerPose_.rotation) * (source.transform().position() - listenerPose_.position);
    const float distance = glm::length(offset);
    const float fade = DistanceGain(source.rolloff, distance, source.minDistance, source.maxDistance);
    // With volume 0.8, blend 0.5 and fade 0.2 the gain is 0.8 * (0.5 + 0.1) = 0.48.
    s.gain = volume * ((1 - blend) + blend * fade);
    // A sound at the listener's own position has no direction to normalize, so it keeps the zero
    // one and is heard centred.
    if (distance > 1e-4f) {
        // A partly positional sound pans less: its direction leans towards straight ahead.
        const Vec3 leaning = glm::mix(kForward, offset / distance, blend);
        // At blend 0.5 a sound directly behind cancels out against straight ahead; the direction
        // then stays zero instead of dividing by a length near 0.
        if (const float len = glm::length(leaning); len > 1e-4f) s.direction = leaning / len;
    }
    return s;
}

}  // namespace qv
