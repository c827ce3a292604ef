/*
 * Measures what the audio engine really puts out, by playing short tones in real time and reading
 * the written samples back. SetUp opens a capture device and skips the test where none can be
 * opened. A test then places sources, plays them, sleeps while the sound is written, and calls
 * CloseAndMeasure, which swaps in a NullAudioDevice and returns the peak. Nothing more is captured
 * until Reopen installs a new device, so each further measurement has to begin with it.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Transform.h"
#include "tests/support/AudioTest.h"
#include "tests/support/EngineTest.h"

namespace qv::test {
namespace {

// Sources play through OpenAL Soft into its wave file, which the test reads back.
class WaveOutputTest : public EngineTest {
protected:
    void SetUp() override {
        std::string why;
        auto device = WaveCapture::Open(why);
        if (!device) GTEST_SKIP() << why;
        audio().SetDevice(std::move(device));
        GameObject::Create("Camera")->AddComponent<AudioListener>();
    }
    AudioSystem& audio() { return engine.GetSystem<AudioSystem>(); }

    AudioSource& NewSource(const AudioClipPtr& clip, Vec3 position = Vec3{0.0f}) {
        GameObject* go = GameObject::Create("Speaker");
        go->transform().SetPosition(position);
        auto* source = go->AddComponent<AudioSource>();
        source->clip = clip;
        return *source;
    }

    // Plays the source, waits for the sound to come out and answers the peak level written.
    int PeakOf(AudioSource& source, double seconds) {
        // No frame is stepped here, so the tests set the source's fields before the call. The wait
        // should outlast the clip, as 0.3 s does for a tone of 0.2 s.
        source.Play();
        SleepSeconds(seconds);
        return CloseAndMeasure();
    }
    int CloseAndMeasure() {
        audio().SetDevice(std::make_unique<NullAudioDevice>());  // closing finishes the file
        PcmSound written;
        std::string error;
        EXPECT_TRUE(WaveCapture::Read(written, error)) << error;
        return Peak(written);
    }
    void Reopen() {
        std::string why;
        auto device = WaveCapture::Open(why);
        ASSERT_TRUE(device) << why;
        audio().SetDevice(std::move(device));
    }
};

TEST_F(WaveOutputTest, VolumeScalesTheAmplitude) {
    const AudioClipPtr tone = ToneClip(0.2);
    AudioSource& source = NewSource(tone);
    const int full = PeakOf(source, 0.3);
    ASSERT_GT(full, 5000) << "the tone should be clearly audible at volume 1";
    for (float volume : {0.5f, 0.25f}) {
        Reopen();
        source.volume = volume;
        // Dividing by the full peak cancels the tone's own level: with a full peak of 20000,
        // volume 0.5 has to give about 9600 to 10400.
        EXPECT_NEAR(PeakOf(source, 0.3) / static_cast<double>(full), volume, 0.02) << "volume " << volume;
    }
}

TEST_F(WaveOutputTest, FarPositionalSourceIsQuieterThanNearOne) {
    const AudioClipPtr tone = ToneClip(0.2);
    struct Case {
        float distance;
        int peak = 0;
    } cases[] = {{2}, {20}};
    for (Case& c : cases) {
        // The first case still has the device from SetUp.
        if (&c != cases) Reopen();
        AudioSource& source = NewSource(tone, Vec3{0, 0, c.distance});  // straight ahead of the listener
        source.spatialBlend = 1;
        source.minDistance = 1;
        source.maxDistance = 50;
        c.peak = PeakOf(source, 0.3);
        GameObject::Destroy(&source.gameObject());
        // Destroy waits for the end of a frame; without this step the near speaker would still
        // exist while the far one is measured.
        Step();
    }
    ASSERT_GT(cases[0].peak, 1000);
    EXPECT_LT(cases[1].peak, cases[0].peak / 2);
    // The 1 and 50 repeat minDistance and maxDistance from above and have to change with them. The
    // sources keep their default rolloff, which has to be Inverse for the ratio to match.
    const double expected = DistanceGain(Rolloff::Inverse, 20, 1, 50) / DistanceGain(Rolloff::Inverse, 2, 1, 50);
    EXPECT_NEAR(cases[1].peak / static_cast<double>(cases[0].peak), expected, 0.02);
}

// After 0.45 s the 0.15 s tone has gone round about three times, so a time below the clip's length
// shows that the position wraps. No frame is stepped in between, so isPlaying has to turn false
// for the one-shot without one.
TEST_F(WaveOutputTest, LoopingSourceKeepsPlayingAndOneShotStopsAtItsEnd) {
    const AudioClipPtr tone = ToneClip(0.15);
    AudioSource& looping = NewSource(tone);
    looping.loop = true;
    AudioSource& once = NewSource(tone);
    looping.Play();
    once.Play();
    EXPECT_TRUE(once.isPlaying());
    SleepSeconds(0.45);
    EXPECT_TRUE(looping.isPlaying());
    EXPECT_LT(looping.time(), tone->length());
    EXPECT_FALSE(once.isPlaying());
    looping.Stop();
    SleepSeconds(0.1);
    EXPECT_GT(CloseAndMeasure(), 1000);
}

}  // namespace
}  // namespace qv::test
