/*
 * Loads audio clips from files and checks what comes out, from plain WAV and Ogg Vorbis to damaged
 * input. The fixture points the resource root at its own folder, the helpers write files below
 * Sound, and each test loads them by path without an extension. Loading reads the headers and
 * caches the clip, while samples are read on first request, so the order of writing, loading and
 * asking matters in several tests. The final test decodes a WAV from memory and needs no fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Wav.h"
#include "tests/support/EngineTest.h"

namespace qv::test {
namespace {

// Clips read from WAV files in a throw-away assets folder.
class AudioClipTest : public EngineTest {
protected:
    // The members are initialised before this body runs, so previousRoot_ already holds the old
    // root when SetRoot replaces it.
    AudioClipTest() {
        Resources::SetRoot(root_);
        std::filesystem::create_directories(root_ / "Sound");
    }
    // The root goes back first, so that nothing resolves against the folder while it is deleted.
    // Passing an error code keeps remove_all from throwing on a file system error, which in a
    // destructor would end the whole run.
    ~AudioClipTest() override {
        Resources::SetRoot(previousRoot_);
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    // Samples are interleaved, so the buffer holds frames times channels values. A failed
    // assertion leaves only this helper; the calling test carries on.
    void WriteClip(const std::string& name, int channels, int rate, std::size_t frames) {
        PcmSound pcm{channels, rate, std::vector<std::int16_t>(frames * channels, 1000)};
        std::string error;
        ASSERT_TRUE(WriteWavFile(root_ / "Sound" / (name + ".wav"), pcm, error)) << error;
    }
    void WriteBytes(const std::string& name, std::vector<std::uint8_t> bytes) {
        // The stream is a temporary, so the file is flushed and closed by the end of this
        // statement and can be loaded at once.
        std::ofstream(root_ / "Sound" / (name + ".wav"), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    std::filesystem::path previousRoot_ = Resources::Root();
    // The test's name keeps tests of this fixture out of each other's folders.
    std::filesystem::path root_ =
        std::filesystem::temp_directory_path() /
        ("quorvane-clips-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

// Length counts frames, not samples: the stereo case has 176400 samples but 88200 / 44100 = 2
// seconds.
TEST_F(AudioClipTest, LoadsMonoAndStereoWithTheirLength) {
    struct Case {
        const char* name;
        int channels, rate;
        std::size_t frames;
        double length;
    } cases[] = {{"Mono", 1, 22050, 11025, 0.5}, {"Stereo", 2, 44100, 88200, 2.0}};
    for (const Case& c : cases) {
        WriteClip(c.name, c.channels, c.rate, c.frames);
        const AudioClipPtr clip = AudioClip::Load(std::string("Sound/") + c.name);
        ASSERT_NE(clip, nullptr) << c.name;
        EXPECT_EQ(clip->name(), c.name);
        EXPECT_EQ(clip->channels(), c.channels);
        EXPECT_DOUBLE_EQ(clip->length(), c.length);
        EXPECT_EQ(clip->samples().front(), 1000);
    }
}

TEST_F(AudioClipTest, LoadsOggVorbisClipsToo) {
    std::filesystem::copy_file(std::filesystem::path(QV_TEST_DATA_DIR) / "audio" / "Beep.ogg",
                               root_ / "Sound" / "Beep.ogg");
    const AudioClipPtr clip = AudioClip::Load("Sound/Beep");  // half a second of a 440 Hz tone, mono at 22050 Hz
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_NEAR(clip->length(), 0.5, 0.01);
    std::int16_t loudest = 0;
    for (std::int16_t sample : clip->samples()) loudest = std::max<std::int16_t>(loudest, sample);
    EXPECT_GT(loudest, 8000) << "the tone is there, not silence";

    // The text begins with the marker of an Ogg page, so looking at the first four bytes alone
    // would not reject it.
    std::ofstream(root_ / "Sound" / "Broken.ogg") << "OggS but nothing more";
    LogCapture log;
    EXPECT_EQ(AudioClip::Load("Sound/Broken"), nullptr);
    EXPECT_TRUE(log.Contains("Broken.ogg: not an Ogg Vorbis file")) << ::testing::PrintToString(log.Errors());
}

TEST_F(AudioClipTest, IsCachedUntilTheResourceCacheClears) {
    WriteClip("Click", 1, 8000, 800);
    const AudioClipPtr first = AudioClip::Load("Sound/Click");
    EXPECT_EQ(AudioClip::Load("Sound/Click"), first);
    // The file doubles from 0.1 s to 0.2 s, so the length tells a fresh read from the cached clip.
    WriteClip("Click", 1, 8000, 1600);
    Resources::ClearCache();
    const AudioClipPtr reloaded = AudioClip::Load("Sound/Click");
    ASSERT_NE(reloaded, nullptr);
    EXPECT_DOUBLE_EQ(reloaded->length(), 0.2);
}

TEST_F(AudioClipTest, ReadsTheSamplesWhenFirstAskedAndSaysWhenTheFileNoLongerHasThem) {
    WriteClip("Long", 1, 8000, 8000);
    const AudioClipPtr clip = AudioClip::Load("Sound/Long");
    ASSERT_NE(clip, nullptr);
    WriteClip("Long", 1, 8000, 10);  // replaced after the headers were read
    LogCapture log;
    // The length still comes from the headers read at load, 8000 frames at 8000 Hz. The samples
    // are all or nothing: the ten frames left in the file are not handed out.
    EXPECT_DOUBLE_EQ(clip->length(), 1.0);
    EXPECT_TRUE(clip->samples().empty());
    EXPECT_TRUE(log.Contains("Long.wav: samples cut short")) << ::testing::PrintToString(log.Errors());
}

TEST_F(AudioClipTest, BadFilesAreReportedWithTheirPath) {
    std::vector<std::uint8_t> eightBit = EncodeWav({1, 8000, std::vector<std::int16_t>(100)});
    // The RIFF header takes 12 bytes and the chunk header 8, and the bit depth sits 14 bytes into
    // the format chunk: 12 + 8 + 14 = 34.
    eightBit[34] = 8;  // bits per sample
    WriteBytes("EightBit", eightBit);
    WriteBytes("Text", {'h', 'e', 'l', 'l', 'o'});
    WriteClip("Surround", 6, 8000, 10);
    struct Case {
        const char* path;
        const char* message;
    } cases[] = {
        {"Sound/Missing", "Audio clip not found: Sound/Missing"},
        {"Sound/EightBit", "EightBit.wav: not 16-bit PCM (8-bit)"},
        {"Sound/Text", "Text.wav: not a RIFF WAVE file"},
        {"Sound/Surround", "Surround.wav: 6 channels, only mono and stereo play"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so that an earlier message cannot satisfy a later check.
        LogCapture log;
        EXPECT_EQ(AudioClip::Load(c.path), nullptr) << c.path;
        EXPECT_TRUE(log.Contains(c.message)) << c.path << " logged: " << ::testing::PrintToString(log.Errors());
    }
}

TEST_F(AudioClipTest, TemplateFieldTakesTheClipPath) {
    WriteClip("Hit", 1, 8000, 400);
    GameObject* go = InstantiateJson(R"({"name": "Speaker",
        "components": [{"type": "AudioSource", "clip": "Sound/Hit", "playOnAwake": false, "spatialBlend": 1}]})");
    ASSERT_NE(go, nullptr);
    const auto* source = go->GetComponent<AudioSource>();
    ASSERT_NE(source->clip, nullptr);
    EXPECT_EQ(source->clip->name(), "Hit");
    EXPECT_FALSE(source->isPlaying());

    // A clip that does not load fails the whole template, so no object with a silent source is
    // returned.
    LogCapture log;
    EXPECT_EQ(InstantiateJson(R"({"name": "Broken", "components": [{"type": "AudioSource", "clip": "Sound/Nope"}]})"),
              nullptr);
    EXPECT_TRUE(log.Contains("audio clip \"Sound/Nope\" does not load")) << ::testing::PrintToString(log.Errors());
}

TEST(WavTest, DecodesExtensibleHeadersAndCutsAnUnfinishedDataChunk) {
    // A WAVE_FORMAT_EXTENSIBLE header whose sizes were never fixed up, as a writer that is still running leaves it.
    std::vector<std::uint8_t> bytes = {
        'R',  'I',  'F', 'F', 0xFF, 0xFF, 0xFF, 0xFF, 'W',  'A',  'V',  'E', 'f',  'm', 't', ' ',  40, 0,    0,    0,
        0xFE, 0xFF, 2,   0,   0x44, 0xAC, 0,    0,    0x10, 0xB1, 2,    0,   4,    0,   16,  0,    22, 0,    16,   0,
        3,    0,    0,   0,   1,    0,    0,    0,    0,    0,    0x10, 0,   0x80, 0,   0,   0xAA, 0,  0x38, 0x9B, 0x71,
        'd',  'a',  't', 'a', 0xFF, 0xFF, 0xFF, 0xFF, 1,    0,    2,    0,   3,    0,   4,   0,    5};
    PcmSound pcm;
    std::string error;
    ASSERT_TRUE(DecodeWav(bytes, pcm, error)) << error;
    EXPECT_EQ(pcm.channels, 2);
    EXPECT_EQ(pcm.sampleRate, 44100);
    // The data chunk claims 0xFFFFFFFF bytes but nine follow. Two whole frames of four bytes give
    // the four samples.
    EXPECT_EQ(pcm.samples, (std::vector<std::int16_t>{1, 2, 3, 4}));  // the odd trailing byte is no sample
}

}  // namespace
}  // namespace qv::test
