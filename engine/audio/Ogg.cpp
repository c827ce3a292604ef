/*
 * Decodes Ogg Vorbis data with stb_vorbis; the file variant reads all bytes into memory and hands
 * them to the memory variant.
 */
#include "engine/audio/Ogg.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <vector>

namespace qv {

bool DecodeOgg(std::span<const std::uint8_t> bytes, PcmSound& out, std::string& error) {
    // stb_vorbis takes the length as an int, so a larger size would not survive the cast below.
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        error = "too large";
        return false;
    }
    int channels = 0, sampleRate = 0;
    short* samples = nullptr;
    const int frames =
        stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels, &sampleRate, &samples);
    if (frames < 0 || !samples) {
        std::free(samples);
        error = "not an Ogg Vorbis file";
        return false;
    }
    out.channels = channels;
    out.sampleRate = sampleRate;
    // The frame count is per channel: 100 stereo frames copy 200 samples.
    out.samples.assign(samples, samples + static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels));
    // stb_vorbis allocates the buffer with malloc and leaves freeing it to the caller.
    std::free(samples);
    return true;
}

bool ReadOggFile(const std::filesystem::path& file, PcmSound& out, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open";
        return false;
    }
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return DecodeOgg(bytes, out, error);
}

}  // namespace qv
