/*
 * Converts between 16-bit PCM samples in memory and the bytes of a RIFF WAVE file. Decoding walks
 * the chunks in file order, takes channels, rate and bit depth from the format chunk and stops at
 * the first data chunk, so the format has to come before the data. Encoding writes one fixed
 * layout, a 44-byte header followed by the samples. The two file functions add stream reading and
 * writing around these, and failures come back as false with the reason in `error`.
 */
#include "engine/audio/Wav.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string_view>

namespace qv {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Built from single bytes, low byte first, so neither the host's byte order nor the alignment of
// `p` matters: 0x44 0xAC gives 0xAC44, which is 44100.
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t U32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
// Reads as many bytes as `tag` has; the caller must have checked that they exist.
bool Tag(const std::uint8_t* p, std::string_view tag) { return std::equal(tag.begin(), tag.end(), p); }

void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
}
void PutTag(std::vector<std::uint8_t>& out, std::string_view tag) {
    for (char c : tag) out.push_back(static_cast<std::uint8_t>(c));
}

bool Fail(std::string& error, std::string text) {
    error = std::move(text);
    return false;
}

}  // namespace

bool DecodeWav(std::span<const std::uint8_t> bytes, PcmSound& out, std::string& error) {
    if (bytes.size() < 12 || !Tag(bytes.data(), "RIFF") || !Tag(bytes.data() + 8, "WAVE"))
        return Fail(error, "not a RIFF WAVE file");
    bool haveFormat = false;
    std::uint16_t bits = 0;
    std::size_t pos = 12;
    while (pos + 8 <= bytes.size()) {
        const std::uint8_t* chunk = bytes.data() + pos;
        const std::size_t available = bytes.size() - pos - 8;
        // Clamped for every kind of chunk, so the reads from `body` stay inside `bytes`.
        const std::size_t size = std::min<std::size_t>(U32(chunk + 4), available);
        const std::uint8_t* body = chunk + 8;
        if (Tag(chunk, "fmt ")) {
            if (size < 16) return Fail(error, "format chunk too short");
            std::uint16_t format = U16(body);
            // The word at offset 24 needs 26 bytes. A shorter extensible header keeps 0xFFFE and
            // is refused below as format 65534.
            if (format == kFormatExtensible && size >= 26) format = U16(body + 24);  // the sub-format GUID's first word
            if (format != kFormatPcm) return Fail(error, "not PCM (format " + std::to_string(format) + ")");
            out.channels = U16(body + 2);
            out.sampleRate = static_cast<int>(U32(body + 4));
            bits = U16(body + 14);
            if (bits != 16) return Fail(error, "not 16-bit PCM (" + std::to_string(bits) + "-bit)");
            // Zero channels would make frameBytes zero and the division below invalid. A rate too
            // large for int has turned negative and stops here too.
            if (out.channels <= 0 || out.sampleRate <= 0) return Fail(error, "no channels or no sample rate");
            haveFormat = true;
        } else if (Tag(chunk, "data")) {
            if (!haveFormat) return Fail(error, "data before the format chunk");
            const std::size_t frameBytes = 2 * static_cast<std::size_t>(out.channels);
            // Only whole frames count: 10 bytes of stereo are 10 / 4 = 2 frames, so 4 samples, and
            // the last 2 bytes are dropped.
            const std::size_t count = (size / frameBytes) * static_cast<std::size_t>(out.channels);
            out.samples.resize(count);
            for (std::size_t i = 0; i < count; ++i) out.samples[i] = static_cast<std::int16_t>(U16(body + 2 * i));
            return true;
        }
        // A chunk of 5 bytes moves the position by 8 + 5 + 1 = 14.
        pos += 8 + size + (size & 1);  // chunks are word aligned
    }
    return Fail(error, haveFormat ? "no data chunk" : "no format chunk");
}

bool ReadWavFile(const std::filesystem::path& file, PcmSound& out, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return Fail(error, "cannot open");
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return DecodeWav(bytes, out, error);
}

std::vector<std::uint8_t> EncodeWav(const PcmSound& sound) {
    const auto dataBytes = static_cast<std::uint32_t>(sound.samples.size() * 2);
    const auto channels = static_cast<std::uint16_t>(sound.channels);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field: 44 - 8 = 36 header bytes plus the
    // samples.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, kFormatPcm);
    Put16(out, channels);
    Put32(out, static_cast<std::uint32_t>(sound.sampleRate));
    // Bytes per second, then bytes per frame: 44100 Hz stereo gives 176400 and 4.
    Put32(out, static_cast<std::uint32_t>(sound.sampleRate) * channels * 2);
    Put16(out, static_cast<std::uint16_t>(channels * 2));
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (std::int16_t s : sound.samples) Put16(out, static_cast<std::uint16_t>(s));
    return out;
}

bool WriteWavFile(const std::filesystem::path& file, const PcmSound& sound, std::string& error) {
    const std::vector<std::uint8_t> bytes = EncodeWav(sound);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) return Fail(error, "cannot create " + file.string());
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) return Fail(error, "cannot write " + file.string());
    return true;
}

}  // namespace qv
