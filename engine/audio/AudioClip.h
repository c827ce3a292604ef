#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// A sound of 16-bit mono or stereo samples, shared by every source that plays it. A WAV clip reads its
// samples only when a device first asks for them: without a sound device nothing but the headers is read.
class AudioClip {
public:
    // The clip of a resource path without extension ("Sound/SFX_Hit"), from its .wav or .ogg file, cached;
    // none (after an error log naming the file) when missing or not 16-bit PCM mono/stereo.
    static std::shared_ptr<const AudioClip> Load(std::string_view path);
    // A clip made in code; none (after an error log) when the layout is not mono/stereo at a positive rate.
    static std::shared_ptr<const AudioClip> Create(std::string path, int channels, int sampleRate,
                                                   std::vector<std::int16_t> samples);

    const std::string& path() const { return path_; }
    // The last segment of the path: the key of per-clip settings in the game's tables.
    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    std::size_t frameCount() const { return frameCount_; }
    // Seconds.
    double length() const { return static_cast<double>(frameCount()) / sampleRate_; }
    // Interleaved samples, read from the file at the first call (none, after an error log, when it no
    // longer reads). Main thread only.
    const std::vector<std::int16_t>& samples() const;

private:
    AudioClip(std::string path, int channels, int sampleRate, std::size_t frameCount);

    std::string path_;
    std::string name_;
    int channels_;
    int sampleRate_;
    std::size_t frameCount_;
    mutable std::filesystem::path unread_;  // a WAV file whose samples are not read yet
    std::size_t dataOffset_ = 0;
    mutable std::vector<std::int16_t> samples_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

// Template fields of clip type take the clip's resource path ("Sound/SFX_Hit"); "" or null is no clip.
template <class T, class Enable>
struct FieldTraits;
struct FieldValue;
class LinkResolver;
template <>
struct FieldTraits<AudioClipPtr, void> {
    static bool Assign(AudioClipPtr& out, const FieldValue& v, LinkResolver& links, std::string& error);
};

}  // namespace qv
