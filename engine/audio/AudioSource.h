#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/Attenuation.h"
#include "engine/core/Component.h"

namespace qv {

class AudioSystem;

// Plays one clip at a time, in 2D (spatialBlend 0) or from the object's position (spatialBlend 1).
// Sound runs on real time: the game's time scale does not slow or pause it.
class AudioSource : public Component {
public:
    AudioClipPtr clip;  // changing it stops the source
    float volume = 1;   // 0 to 1
    bool loop = false;
    bool playOnAwake = true;  // plays whenever the source becomes active and enabled
    float spatialBlend = 0;   // 0: heard centred at full volume; 1: positioned and faded with distance
    float minDistance = 1;
    float maxDistance = 500;
    Rolloff rolloff = Rolloff::Inverse;

    // From the start of the clip; a disabled source or one without a clip does not play.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool isPlaying() const;
    bool isPaused() const;
    // Seconds into the clip.
    double time() const;
    void SetTime(double seconds);
    double clipLength() const { return clip ? clip->length() : 0.0; }
    // The device voice while the source is enabled; 0 otherwise.
    AudioDevice::Voice voice() const { return voice_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;
    AudioSystem* system_ = nullptr;  // set while enabled
    AudioDevice::Voice voice_ = 0;
    AudioClipPtr voiceClip_;  // the clip the voice holds
    VoiceSettings applied_;
};

}  // namespace qv
