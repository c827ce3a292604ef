#pragma once
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numbers>
#include <string>
#include <thread>
#include <unistd.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/OpenAlDevice.h"
#include "engine/audio/Wav.h"

namespace qv::test {

// A sine tone clip made in code.
inline AudioClipPtr ToneClip(double seconds, float amplitude = 0.8f, float frequency = 440, int rate = 44100) {
    std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(std::lround(
            amplitude * 32767 * std::sin(2 * std::numbers::pi * frequency * static_cast<double>(i) / rate)));
    return AudioClip::Create("Test/Tone", 1, rate, std::move(samples));
}

inline int Peak(const PcmSound& pcm) {
    int peak = 0;
    for (std::int16_t s : pcm.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

inline void SleepSeconds(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

// OpenAL Soft's wave backend: what plays goes to a file, in real time. OpenAL Soft reads its
// configuration once per process, so the file is the same for every device this process opens.
class WaveCapture {
public:
    // The wave writer device; none, with the reason, when this machine's OpenAL Soft cannot open it.
    static std::unique_ptr<OpenAlDevice> Open(std::string& why) {
        Folder();
        std::error_code ec;
        std::filesystem::remove(OutputFile(), ec);
        auto device = OpenAlDevice::Open(why);
        if (device && device->name().find("Wave") == std::string_view::npos) {
            why = "OpenAL Soft opened \"" + std::string(device->name()) + "\" instead of its wave writer";
            return nullptr;
        }
        if (!device) why = "OpenAL Soft's wave backend does not open: " + why;
        return device;
    }
    // What the last device wrote; read it after that device closed.
    static bool Read(PcmSound& out, std::string& error) { return ReadWavFile(OutputFile(), out, error); }

private:
    static std::filesystem::path OutputFile() { return Folder() / "out.wav"; }
    static const std::filesystem::path& Folder() {
        static const Setup setup;
        return setup.folder;
    }
    struct Setup {
        std::filesystem::path folder =
            std::filesystem::temp_directory_path() / ("quorvane-wave-" + std::to_string(::getpid()));
        Setup() {
            std::filesystem::create_directories(folder);
            const std::filesystem::path conf = folder / "alsoft.conf";
            std::ofstream(conf) << "[general]\ndrivers = wave\nchannels = stereo\nsample-type = int16\n"
                                   "frequency = 44100\nhrtf = false\noutput-limiter = false\ndither = false\n"
                                   "stereo-mode = speakers\n[wave]\nfile = "
                                << (folder / "out.wav").string() << "\n";
            ::setenv("ALSOFT_DRIVERS", "wave", 1);
            ::setenv("ALSOFT_CONF", conf.c_str(), 1);
        }
        ~Setup() {
            std::error_code ec;
            std::filesystem::remove_all(folder, ec);
        }
    };
};

}  // namespace qv::test
