/*
 * Reads and writes 16-bit PCM WAV data, both as images in memory and as files. Reading has two
 * stages: a walk over the chunk headers finds the format and the place of the samples, then the
 * samples are copied out. The walk gets its bytes through a callable, so a file's layout can be
 * learned without loading its samples. Writing builds the complete image in memory first and then
 * stores it in one go. Failures put their reason in the caller's string and answer false.
 */
#include "engine/audio/Wav.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string_view>

namespace qv {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
// This value only says that the real format stands later in the chunk, in the sub-format field.
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Bytes are joined by hand, low byte first, so neither the host's byte order nor the alignment of
// p matters: 0x44 0xAC gives 0xAC44, which is 44100.
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t U32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
// Compares as many bytes as the tag has without knowing where p ends, so the caller must have
// checked the length.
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

// Walks the chunks up to the data chunk. `read(pos, n)` answers up to n bytes of the image at pos, so the
// same walk serves an image in memory and a file read a few bytes at a time.
template <class Read>
bool ParseLayout(std::size_t total, Read read, WavLayout& out, std::string& error) {
    // `read` may answer fewer bytes than asked for, so sizes are checked before any byte is looked
    // at.
    const std::span<const std::uint8_t> riff = read(0, 12);
    if (riff.size() < 12 || !Tag(riff.data(), "RIFF") || !Tag(riff.data() + 8, "WAVE"))
        return Fail(error, "not a RIFF WAVE file");
    bool haveFormat = false;
    std::size_t pos = 12;
    while (pos + 8 <= total) {
        const std::span<const std::uint8_t> chunk = read(pos, 8);
        if (chunk.size() < 8) break;
        // Can't wrap below zero, as the loop condition guarantees pos + 8 <= total.
        const std::size_t available = total - pos - 8;
        // A chunk that declares 1000 bytes with 600 left counts as 600, which keeps the frame
        // count within the file.
        const std::size_t size = std::min<std::size_t>(U32(chunk.data() + 4), available);
        if (Tag(chunk.data(), "fmt ")) {
            if (size < 16) return Fail(error, "format chunk too short");
            // 26 bytes reach just past the sub-format's first word at offset 24. With the file
            // reader this call refills the buffer behind `chunk`, so `chunk` must not be used
            // after it.
            const std::span<const std::uint8_t> body = read(pos + 8, std::min<std::size_t>(size, 26));
            if (body.size() < 16) return Fail(error, "format chunk too short");
            std::uint16_t format = U16(body.data());
            if (format == kFormatExtensible && body.size() >= 26)
                format = U16(body.data() + 24);  // the sub-format GUID's first word
            if (format != kFormatPcm) return Fail(error, "not PCM (format " + std::to_string(format) + ")");
            out.channels = U16(body.data() + 2);
            out.sampleRate = static_cast<int>(U32(body.data() + 4));
            const std::uint16_t bits = U16(body.data() + 14);
            if (bits != 16) return Fail(error, "not 16-bit PCM (" + std::to_string(bits) + "-bit)");
            if (out.channels <= 0 || out.sampleRate <= 0) return Fail(error, "no channels or no sample rate");
            haveFormat = true;
        } else if (Tag(chunk.data(), "data")) {
            if (!haveFormat) return Fail(error, "data before the format chunk");
            out.dataOffset = pos + 8;
            // The division drops an incomplete last frame: 10 bytes of stereo, at 4 bytes a frame,
            // give 2 frames. The channel count is above zero here because the format chunk was
            // checked first.
            out.frameCount = size / (2 * static_cast<std::size_t>(out.channels));
            return true;
        }
        // An odd chunk has a padding byte that its size leaves out: 5 bytes of content advance pos
        // by 8 + 5 + 1 = 14.
        pos += 8 + size + (size & 1);  // chunks are word aligned
    }
    return Fail(error, haveFormat ? "no data chunk" : "no format chunk");
}

void CopySamples(const std::uint8_t* bytes, std::size_t count, std::vector<std::int16_t>& out) {
    out.resize(count);
    for (std::size_t i = 0; i < count; ++i) out[i] = static_cast<std::int16_t>(U16(bytes + 2 * i));
}

std::size_t SampleCount(const WavLayout& layout) {
    return layout.frameCount * static_cast<std::size_t>(layout.channels);
}

}  // namespace

bool DecodeWav(std::span<const std::uint8_t> bytes, PcmSound& out, std::string& error) {
    WavLayout layout;
    // subspan needs pos within the image; the walk asks only for position 0 or for places it has
    // checked against the total.
    const auto read = [bytes](std::size_t pos, std::size_t n) {
        return bytes.subspan(pos, std::min(n, bytes.size() - pos));
    };
    if (!ParseLayout(bytes.size(), read, layout, error)) return false;
    out.channels = layout.channels;
    out.sampleRate = layout.sampleRate;
    CopySamples(bytes.data() + layout.dataOffset, SampleCount(layout), out.samples);
    return true;
}

bool ReadWavLayout(const std::filesystem::path& file, WavLayout& out, std::string& error) {
    // Opening at the end makes tellg answer the file's size.
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return Fail(error, "cannot open");
    const auto total = static_cast<std::size_t>(in.tellg());
    std::vector<std::uint8_t> buffer;
    const auto read = [&](std::size_t pos, std::size_t n) {
        buffer.resize(std::min(n, total - pos));
        in.seekg(static_cast<std::streamoff>(pos));
        in.read(reinterpret_cast<char*>(buffer.data()), static_cast<std::streamsize>(buffer.size()));
        // Shrinks to what really arrived, so that the walk notices a short read by the span's
        // size.
        buffer.resize(static_cast<std::size_t>(in.gcount()));
        // A short read leaves the stream in a failed state, which would make the next seek and
        // read fail too.
        in.clear();
        return std::span<const std::uint8_t>(buffer);
    };
    return ParseLayout(total, read, out, error);
}

bool ReadWavSamples(const std::filesystem::path& file, const WavLayout& layout, std::vector<std::int16_t>& out,
                    std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return Fail(error, "cannot open");
    // Two bytes per sample: 3 stereo frames are 6 samples, or 12 bytes.
    std::vector<std::uint8_t> bytes(2 * SampleCount(layout));
    in.seekg(static_cast<std::streamoff>(layout.dataOffset));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Reading fewer bytes than requested sets the fail state, so a partial read never reaches
    // `out`.
    if (!in) return Fail(error, "samples cut short (the file changed since it was first read)");
    CopySamples(bytes.data(), SampleCount(layout), out);
    return true;
}

bool ReadWavFile(const std::filesystem::path& file, PcmSound& out, std::string& error) {
    WavLayout layout;
    if (!ReadWavLayout(file, layout, error)) return false;
    out.channels = layout.channels;
    out.sampleRate = layout.sampleRate;
    // Opens the file a second time; if this fails, `out` already has the new channel count and
    // sample rate.
    return ReadWavSamples(file, layout, out.samples, error);
}

std::vector<std::uint8_t> EncodeWav(const PcmSound& sound) {
    const auto dataBytes = static_cast<std::uint32_t>(sound.samples.size() * 2);
    const auto channels = static_cast<std::uint16_t>(sound.channels);
    std::vector<std::uint8_t> out;
    // The headers take 44 bytes: 12 for RIFF and WAVE, 24 for the format chunk and 8 for the data
    // chunk's header.
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field, hence 44 - 8 = 36.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, kFormatPcm);
    Put16(out, channels);
    Put32(out, static_cast<std::uint32_t>(sound.sampleRate));
    // Bytes per second: 44100 Hz stereo gives 44100 * 2 * 2 = 176400. The next field is the bytes
    // per frame, 4 for stereo.
    Put32(out, static_cast<std::uint32_t>(sound.sampleRate) * channels * 2);
    Put16(out, static_cast<std::uint16_t>(channels * 2));
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    // The cast keeps the bit pattern, so -1 is stored as FF FF and reads back as -1.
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
