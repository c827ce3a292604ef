#pragma once
#include <cstdint>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"

namespace qv {

enum class VoiceState { Stopped, Playing, Paused };

// How a voice is heard this frame; the audio system works it out from the source and the listener.
struct VoiceSettings {
    float gain = 1;
    bool loop = false;
    // Where the sound comes from in the listener's frame (+x right, +y up, +z ahead), unit length;
    // zero for a sound without position, heard centred.
    Vec3 direction{0.0f};

    friend bool operator==(const VoiceSettings&, const VoiceSettings&) = default;
};

// The machine's sound output. A voice plays one clip at a time; voice 0 is never handed out.
class AudioDevice {
public:
    using Voice = std::uint32_t;

    virtual ~AudioDevice() = default;
    virtual std::string_view name() const = 0;

    virtual Voice CreateVoice() = 0;
    virtual void DestroyVoice(Voice voice) = 0;
    // Stops the voice and gives it a clip (or none).
    virtual void SetClip(Voice voice, AudioClipPtr clip) = 0;
    virtual void Apply(Voice voice, const VoiceSettings& settings) = 0;
    // Resumes a paused voice, restarts a playing one; a stopped one plays from its time (0 after a stop
    // or the clip's end, else what SetTime gave).
    virtual void Play(Voice voice) = 0;
    virtual void Pause(Voice voice) = 0;
    // Stops and rewinds.
    virtual void Stop(Voice voice) = 0;
    virtual VoiceState State(Voice voice) const = 0;
    // Seconds into the clip.
    virtual double Time(Voice voice) const = 0;
    virtual void SetTime(Voice voice, double seconds) = 0;
    // Real time passed since the previous frame, for devices without a clock of their own.
    virtual void Advance(double /*seconds*/) {}
};

}  // namespace qv
