#include "engine/audio/AudioClip.h"

#include <map>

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

[[maybe_unused]] const bool kCacheRegistered = [] {
    Resources::AddCacheClearer([] { ClipCache().clear(); });
    return true;
}();

bool ValidLayout(int channels, int sampleRate) { return (channels == 1 || channels == 2) && sampleRate > 0; }

// Clips are WAV (what the synthesizer writes) or Ogg Vorbis (hand-made ones), told apart by the extension.
bool ReadSoundFile(const std::filesystem::path& file, PcmSound& out, std::string& error) {
    if (file.extension() == ".ogg") return ReadOggFile(file, out, error);
    return ReadWavFile(file, out, error);
}

}  // namespace

AudioClip::AudioClip(std::string path, int channels, int sampleRate, std::vector<std::int16_t> samples)
    : path_(std::move(path)), channels_(channels), sampleRate_(sampleRate), samples_(std::move(samples)) {
    const auto slash = path_.find_last_of('/');
    name_ = slash == std::string::npos ? path_ : path_.substr(slash + 1);
    samples_.resize(frameCount() * static_cast<std::size_t>(channels_));  // whole frames only
}

AudioClipPtr AudioClip::Create(std::string path, int channels, int sampleRate, std::vector<std::int16_t> samples) {
    if (!ValidLayout(channels, sampleRate)) {
        Log::Error("Audio clip " + path + ": needs 1 or 2 channels and a positive sample rate");
        return nullptr;
    }
    return AudioClipPtr(new AudioClip(std::move(path), channels, sampleRate, std::move(samples)));
}

AudioClipPtr AudioClip::Load(std::string_view path) {
    auto& cache = ClipCache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    const auto file = Resources::Find(path, {".wav", ".ogg"});
    if (!file) {
        Log::Error("Audio clip not found: " + std::string(path));
        return nullptr;
    }
    PcmSound pcm;
    std::string error;
    if (!ReadSoundFile(*file, pcm, error)) {
        Log::Error("Audio clip " + file->string() + ": " + error);
        return nullptr;
    }
    if (!ValidLayout(pcm.channels, pcm.sampleRate)) {
        Log::Error("Audio clip " + file->string() + ": " + std::to_string(pcm.channels) +
                   " channels, only mono and stereo play");
        return nullptr;
    }
    AudioClipPtr clip(new AudioClip(std::string(path), pcm.channels, pcm.sampleRate, std::move(pcm.samples)));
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
    out = AudioClip::Load(v.text);
    if (!out) {
        error = "audio clip \"" + v.text + "\" does not load";
        return false;
    }
    return true;
}

}  // namespace qv
