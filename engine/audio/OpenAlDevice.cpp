/*
 * Plays voices through OpenAL, with one AL source per created voice and one AL buffer per uploaded
 * clip, shared by the voices that play it. Open builds the device and context in Handles and
 * passes them to the constructor; voice calls then make that context current, look up the source
 * through SourceOf and act on it. SetClip uploads a clip the first time it is given. Distance and
 * volume arrive already folded into the gain, so OpenAL only pans by direction.
 */
#include "engine/audio/OpenAlDevice.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/platform/AudioLibraries.h"

namespace qv {

struct OpenAlDevice::Handles {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    // Order matters: a context must not be current when destroyed, and must be gone before its
    // device closes. Null checks let the early returns of Open clean up whatever was created so
    // far.
    ~Handles() {
        if (context) {
            if (alcGetCurrentContext() == context) alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device) alcCloseDevice(device);
    }
};

std::unique_ptr<OpenAlDevice> OpenAlDevice::Open(std::string& error) {
    static std::once_flag quiet;
    // Runs once per process, before the first device opens, however often Open is called.
    std::call_once(quiet, PrepareAudioLibraries);
    auto handles = std::make_unique<Handles>();
    handles->device = alcOpenDevice(nullptr);
    if (!handles->device) {
        error = "no OpenAL output device opens";
        return nullptr;
    }
    handles->context = alcCreateContext(handles->device, nullptr);
    if (!handles->context || !alcMakeContextCurrent(handles->context)) {
        error = "OpenAL context creation failed";
        return nullptr;
    }
    // Turns off OpenAL's own attenuation, which would otherwise fade sounds on top of the gain
    // given to Apply.
    alDistanceModel(AL_NONE);
    // The full name (which backend plays) is only in the all-devices string.
    const ALCchar* deviceName = alcGetString(handles->device, ALC_ALL_DEVICES_SPECIFIER);
    if (!deviceName || !*deviceName) deviceName = alcGetString(handles->device, ALC_DEVICE_SPECIFIER);
    return std::unique_ptr<OpenAlDevice>(
        new OpenAlDevice(std::move(handles), std::string("OpenAL: ") + (deviceName ? deviceName : "default")));
}

OpenAlDevice::OpenAlDevice(std::unique_ptr<Handles> handles, std::string name)
    : handles_(std::move(handles)), name_(std::move(name)) {}

// Several devices may live at once (while one replaces another): every call speaks to its own context.
void OpenAlDevice::Use() const {
    if (alcGetCurrentContext() != handles_->context) alcMakeContextCurrent(handles_->context);
}

OpenAlDevice::~OpenAlDevice() {
    // Another device may be current while this one is destroyed, so its context is put back at the
    // end. If ours was current, none is left current when handles_ is released after this body.
    ALCcontext* previous = alcGetCurrentContext();
    Use();
    // Sources go first, because OpenAL refuses to delete a buffer that is still attached to a
    // source.
    for (const auto& [voice, source] : sources_) {
        alSourceStop(source);
        alDeleteSources(1, &source);
    }
    for (const auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer.id);
    alcMakeContextCurrent(previous == handles_->context ? nullptr : previous);
}

AudioDevice::Voice OpenAlDevice::CreateVoice() {
    Use();
    // Clears any error left by an earlier call, so the check below sees only alGenSources.
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) {
        // Out of hardware voices: this one stays silent and reads as stopped.
        Log::Error("OpenAL: no more sources; a sound will not play");
        return 0;
    }
    // Positions are relative to the listener, which matches the listener-frame direction in
    // VoiceSettings; a zero direction sits on the listener and is heard centred.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    const Voice voice = next_++;
    sources_.emplace(voice, source);
    return voice;
}

// Answers 0 for an unknown voice, including the voice 0 of a failed CreateVoice; callers take that
// as nothing to do.
unsigned OpenAlDevice::SourceOf(Voice voice) const {
    auto it = sources_.find(voice);
    return it == sources_.end() ? 0 : it->second;
}

void OpenAlDevice::DestroyVoice(Voice voice) {
    Use();
    auto it = sources_.find(voice);
    if (it == sources_.end()) return;
    alSourceStop(it->second);
    alDeleteSources(1, &it->second);
    sources_.erase(it);
}

// Buffers are kept for reuse: neither SetClip nor DestroyVoice frees them, only the destructor. A
// failed upload is not stored, so the next SetClip with that clip tries again.
unsigned OpenAlDevice::BufferOf(const AudioClipPtr& clip) {
    if (auto it = buffers_.find(clip.get()); it != buffers_.end()) return it->second.id;
    alGetError();
    ALuint id = 0;
    alGenBuffers(1, &id);
    const ALenum format = clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    // For a WAV clip this may be the call that reads the file.
    const auto& samples = clip->samples();
    alBufferData(id, format, samples.data(), static_cast<ALsizei>(samples.size() * sizeof(samples[0])),
                 clip->sampleRate());
    if (alGetError() != AL_NO_ERROR) {
        Log::Error("OpenAL: cannot upload audio clip " + clip->path());
        alDeleteBuffers(1, &id);
        return 0;
    }
    buffers_.emplace(clip.get(), Buffer{clip, id});
    return id;
}

void OpenAlDevice::SetClip(Voice voice, AudioClipPtr clip) {
    Use();
    const ALuint source = SourceOf(voice);
    if (!source) return;
    // OpenAL rejects a buffer change on a playing or paused source, so the stop must come first.
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, clip ? static_cast<ALint>(BufferOf(clip)) : 0);
}

void OpenAlDevice::Apply(Voice voice, const VoiceSettings& settings) {
    Use();
    const ALuint source = SourceOf(voice);
    if (!source) return;
    alSourcef(source, AL_GAIN, settings.gain);
    alSourcei(source, AL_LOOPING, settings.loop ? AL_TRUE : AL_FALSE);
    // OpenAL looks down -z; ours looks down +z.
    alSource3f(source, AL_POSITION, settings.direction.x, settings.direction.y, -settings.direction.z);
}

void OpenAlDevice::Play(Voice voice) {
    Use();
    if (const ALuint source = SourceOf(voice)) alSourcePlay(source);
}

void OpenAlDevice::Pause(Voice voice) {
    Use();
    if (const ALuint source = SourceOf(voice)) alSourcePause(source);
}

void OpenAlDevice::Stop(Voice voice) {
    Use();
    if (const ALuint source = SourceOf(voice)) alSourceStop(source);
}

VoiceState OpenAlDevice::State(Voice voice) const {
    Use();
    const ALuint source = SourceOf(voice);
    if (!source) return VoiceState::Stopped;
    // A source that has not played yet reports AL_INITIAL, which falls through to Stopped below.
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING) return VoiceState::Playing;
    if (state == AL_PAUSED) return VoiceState::Paused;
    return VoiceState::Stopped;
}

double OpenAlDevice::Time(Voice voice) const {
    Use();
    const ALuint source = SourceOf(voice);
    if (!source) return 0;
    ALfloat seconds = 0;
    alGetSourcef(source, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void OpenAlDevice::SetTime(Voice voice, double seconds) {
    Use();
    // OpenAL rejects negative offsets, so -0.5 becomes 0.
    if (const ALuint source = SourceOf(voice))
        alSourcef(source, AL_SEC_OFFSET, static_cast<ALfloat>(std::max(0.0, seconds)));
}

}  // namespace qv
