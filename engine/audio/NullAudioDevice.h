#pragma once
#include <unordered_map>

#include "engine/audio/AudioDevice.h"

namespace qv {

// The silent device of headless runs: voices play nothing, but their state and time follow the real
// time the engine passes, so "is it still playing" answers as it would with sound.
class NullAudioDevice final : public AudioDevice {
public:
    std::string_view name() const override { return "null"; }
    Voice CreateVoice() override;
    void DestroyVoice(Voice voice) override { voices_.erase(voice); }
    void SetClip(Voice voice, AudioClipPtr clip) override;
    void Apply(Voice voice, const VoiceSettings& settings) override;
    void Play(Voice voice) override;
    void Pause(Voice voice) override;
    void Stop(Voice voice) override;
    VoiceState State(Voice voice) const override;
    double Time(Voice voice) const override;
    void SetTime(Voice voice, double seconds) override;
    void Advance(double seconds) override;

    // What a voice was last told, for tests of the mixing rules; none for an unknown voice.
    const VoiceSettings* SettingsOf(Voice voice) const;

private:
    struct VoiceData {
        AudioClipPtr clip;
        VoiceSettings settings;
        VoiceState state = VoiceState::Stopped;
        double time = 0;
    };
    VoiceData* Find(Voice voice);
    const VoiceData* Find(Voice voice) const;

    std::unordered_map<Voice, VoiceData> voices_;
    Voice next_ = 1;
};

}  // namespace qv
