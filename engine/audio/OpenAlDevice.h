#pragma once
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/audio/AudioDevice.h"

namespace qv {

// Sound through OpenAL Soft. Gains come from the audio system (its distance rules), so the library's own
// distance model is off; positions only pan.
class OpenAlDevice final : public AudioDevice {
public:
    // Opens the default output (or the one OpenAL Soft's configuration picks); none, with the reason in
    // `error`, when no device or context opens.
    static std::unique_ptr<OpenAlDevice> Open(std::string& error);
    ~OpenAlDevice() override;

    std::string_view name() const override { return name_; }
    Voice CreateVoice() override;
    void DestroyVoice(Voice voice) override;
    void SetClip(Voice voice, AudioClipPtr clip) override;
    void Apply(Voice voice, const VoiceSettings& settings) override;
    void Play(Voice voice) override;
    void Pause(Voice voice) override;
    void Stop(Voice voice) override;
    VoiceState State(Voice voice) const override;
    double Time(Voice voice) const override;
    void SetTime(Voice voice, double seconds) override;

private:
    struct Handles;
    explicit OpenAlDevice(std::unique_ptr<Handles> handles, std::string name);
    void Use() const;
    unsigned BufferOf(const AudioClipPtr& clip);
    unsigned SourceOf(Voice voice) const;

    struct Buffer {
        AudioClipPtr clip;  // kept alive while its buffer exists
        unsigned id = 0;
    };

    std::unique_ptr<Handles> handles_;
    std::string name_;
    std::unordered_map<const AudioClip*, Buffer> buffers_;
    std::unordered_map<Voice, unsigned> sources_;
    Voice next_ = 1;
};

}  // namespace qv
