/*
 * Decodes a whole Ogg Vorbis file with a single stb_vorbis call and copies the samples into the
 * caller's sound.
 */
#include "engine/audio/Vorbis.h"

#include <cstdlib>
#include <memory>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace qv {

bool ReadVorbisFile(const std::filesystem::path& file, PcmSound& out, std::string& error) {
    int channels = 0, sampleRate = 0;
    short* samples = nullptr;
    const int frames = stb_vorbis_decode_filename(file.c_str(), &channels, &sampleRate, &samples);
    // The decoder allocates with malloc, so free must release the samples; the owner does it on
    // both returns.
    std::unique_ptr<short, decltype(&std::free)> owned(samples, &std::free);
    if (frames < 0 || !samples) {
        error = "not a readable Ogg Vorbis file";
        return false;
    }
    out.channels = channels;
    out.sampleRate = sampleRate;
    // Frames count per channel: 100 stereo frames copy 200 values.
    out.samples.assign(samples, samples + static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels));
    return true;
}

}  // namespace qv
