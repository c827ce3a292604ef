#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"

namespace qv {

class AudioListener;
class AudioSource;

// Keeps the device's voices in step with the scene's sources and the listener: every frame it passes the
// real time on and works out each source's gain (volume and distance) and direction (panning).
class AudioSystem final : public EngineSystem {
public:
    // Headless engines get the null device; others OpenAL Soft, or the null device when none opens.
    // Sources and listeners go before the system (the engine destroys objects first).
    AudioSystem();

    AudioDevice& device() { return *device_; }
    // Swaps the device; live sources move over, keeping what they play and where they are in it.
    void SetDevice(std::unique_ptr<AudioDevice> device);

    // The listener in use; none before any was enabled.
    AudioListener* listener() const;

    void OnFrameBegin() override;
    void OnAfterLateUpdate() override;

    // Called by the components.
    void Add(AudioSource& source);
    void Remove(AudioSource& source);
    void Add(AudioListener& listener);
    void Remove(AudioListener& listener);
    void Play(AudioSource& source);

private:
    struct Pose {
        Vec3 position{0.0f};
        Quat rotation{1, 0, 0, 0};
    };
    void UpdateListenerPose();
    void Sync(AudioSource& source);
    VoiceSettings SettingsFor(const AudioSource& source) const;

    std::unique_ptr<AudioDevice> device_;
    std::vector<AudioSource*> sources_;
    std::vector<AudioListener*> listeners_;
    Pose listenerPose_;
};

}  // namespace qv
