#pragma once
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace qv {

// Interleaved 16-bit samples.
struct PcmSound {
    int channels = 0;
    int sampleRate = 0;
    std::vector<std::int16_t> samples;

    std::size_t frameCount() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
};

// Decodes a RIFF WAVE image of 16-bit PCM (plain or extensible header). On failure answers false with the
// reason in `error`. A data chunk whose size runs past the end (a file still being written) is cut to what is there.
bool DecodeWav(std::span<const std::uint8_t> bytes, PcmSound& out, std::string& error);

// Where a WAV file keeps its samples, read from its chunk headers alone.
struct WavLayout {
    int channels = 0;
    int sampleRate = 0;
    std::size_t dataOffset = 0;
    std::size_t frameCount = 0;  // whole frames, cut to what the file holds
};
bool ReadWavLayout(const std::filesystem::path& file, WavLayout& out, std::string& error);
bool ReadWavSamples(const std::filesystem::path& file, const WavLayout& layout, std::vector<std::int16_t>& out,
                    std::string& error);
bool ReadWavFile(const std::filesystem::path& file, PcmSound& out, std::string& error);

std::vector<std::uint8_t> EncodeWav(const PcmSound& sound);
bool WriteWavFile(const std::filesystem::path& file, const PcmSound& sound, std::string& error);

}  // namespace qv
