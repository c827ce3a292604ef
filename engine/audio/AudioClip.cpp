/*
 * Loads audio clips by resource path and shares them through a cache keyed by that path. Ogg files
 * are decoded at once and go through Create, while WAV files give a clip that holds only its
 * layout and file path until samples() reads the data. Template fields reach the same cache, since
 * the field conversion at the end calls Load.
 */
#include "engine/audio/AudioClip.h"

#include <map>
#include <utility>

#include "engine/assets/Resources.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/audio/Ogg.h"
#include "engine/audio/Wav.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace qv {
namespace {

std::map<std::string, AudioClipPtr, std::less<>>& ClipCache() {
    static std::map<std::string, AudioClipPtr, std::less<>> cache;
    return cache;
}

// Runs during static initialization. Clearing drops only the cache's own references, so a clip
// that a source still holds lives on, and the next Load of its path makes a new one.
[[maybe_unused]] const bool kCacheRegistered = [] {
    Resources::AddCacheClearer([] { ClipCache().clear(); });
    return true;
}();

bool ValidLayout(int channels, int sampleRate) { return (channels == 1 || channels == 2) && sampleRate > 0; }

}  // namespace

AudioClip::AudioClip(std::string path, int channels, int sampleRate, std::size_t frameCount)
    : path_(std::move(path)), channels_(channels), sampleRate_(sampleRate), frameCount_(frameCount) {
    const auto slash = path_.find_last_of('/');
    name_ = slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

AudioClipPtr AudioClip::Create(std::string path, int channels, int sampleRate, std::vector<std::int16_t> samples) {
    if (!ValidLayout(channels, sampleRate)) {
        Log::Error("Audio clip " + path + ": needs 1 or 2 channels and a positive sample rate");
        return nullptr;
    }
    const std::size_t frames = samples.size() / static_cast<std::size_t>(channels);
    // The constructor is private, so make_shared cannot be used here.
    auto* clip = new AudioClip(std::move(path), channels, sampleRate, frames);
    clip->samples_ = std::move(samples);
    // Division rounds down: five stereo samples make two frames, and the fifth sample is dropped
    // to match frameCount_.
    clip->samples_.resize(frames * static_cast<std::size_t>(channels));  // whole frames only
    return AudioClipPtr(clip);
}

const std::vector<std::int16_t>& AudioClip::samples() const {
    if (unread_.empty()) return samples_;
    // Emptying unread_ before the read makes this a single attempt. After a failure later calls
    // return the empty vector without touching the file or logging again, while frameCount() and
    // length() still report what the header gave.
    const std::filesystem::path file = std::exchange(unread_, {});
    WavLayout layout;
    layout.channels = channels_;
    layout.sampleRate = sampleRate_;
    layout.dataOffset = dataOffset_;
    layout.frameCount = frameCount_;
    std::string error;
    if (!ReadWavSamples(file, layout, samples_, error)) {
        Log::Error("Audio clip " + file.string() + ": " + error);
        samples_.clear();
    }
    return samples_;
}

AudioClipPtr AudioClip::Load(std::string_view path) {
    auto& cache = ClipCache();
    // The transparent comparator lets the string_view be looked up without building a string.
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    const auto file = Resources::Find(path, {".wav", ".ogg"});
    if (!file) {
        Log::Error("Audio clip not found: " + std::string(path));
        return nullptr;
    }
    std::string error;
    AudioClipPtr clip;
    int channels = 0;
    // Ogg clips are decoded whole (their length needs it); WAV clips keep to their headers until played.
    if (file->extension() == ".ogg") {
        PcmSound pcm;
        if (ReadOggFile(*file, pcm, error) && ValidLayout(pcm.channels, pcm.sampleRate))
            clip = Create(std::string(path), pcm.channels, pcm.sampleRate, std::move(pcm.samples));
        channels = pcm.channels;
    } else {
        WavLayout layout;
        if (ReadWavLayout(*file, layout, error) && ValidLayout(layout.channels, layout.sampleRate)) {
            auto* wav = new AudioClip(std::string(path), layout.channels, layout.sampleRate, layout.frameCount);
            // From here on samples() owes the read; it rebuilds the layout from the clip's members
            // and this offset.
            wav->unread_ = *file;
            wav->dataOffset_ = layout.dataOffset;
            clip = AudioClipPtr(wav);
        }
        channels = layout.channels;
    }
    // An empty error here means the reader succeeded but ValidLayout refused the result, so the
    // message is built from the channel count instead.
    if (!clip) {
        Log::Error("Audio clip " + file->string() + ": " +
                   (error.empty() ? std::to_string(channels) + " channels, only mono and stereo play" : error));
        return nullptr;
    }
    // Failed loads return before this point and are not remembered, so asking again searches and
    // logs again.
    cache.emplace(std::string(path), clip);
    return clip;
}

bool FieldTraits<AudioClipPtr, void>::Assign(AudioClipPtr& out, const FieldValue& v, LinkResolver&,
                                             std::string& error) {
    if (v.kind == FieldValue::Kind::Null || (v.kind == FieldValue::Kind::String && v.text.empty())) {
        out = nullptr;
        return true;
    }
    if (v.kind != FieldValue::Kind::String) return FieldTypeError(v, "an audio clip path", error);
    // On failure the field is left null, and the caller gets an error besides the log entry
    // written by Load.
    out = AudioClip::Load(v.text);
    if (!out) {
        error = "audio clip \"" + v.text + "\" does not load";
        return false;
    }
    return true;
}

}  // namespace qv
