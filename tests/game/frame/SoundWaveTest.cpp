/*
 * Plays tones through the sound manager into a wave file and compares the peak levels written, so
 * a table volume is judged by what comes out. Each measurement needs its own capture device: SetUp
 * opens the first, PeakOf closes it to finish the file, and the test opens another before
 * measuring again.
 */
#include "tests/game/frame/SoundTestFixture.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "tests/support/AudioTest.h"

namespace {

// Effects through the sound manager into OpenAL Soft's wave file, read back and measured.
class SoundWaveTest : public SoundTest {
protected:
    void SetUp() override {
        if (!Open()) GTEST_SKIP() << why;
        qv::GameObject::Create("Camera")->AddComponent<qv::AudioListener>();
    }
    bool Open() {
        auto device = qv::test::WaveCapture::Open(why);
        if (!device) return false;
        engine.GetSystem<qv::AudioSystem>().SetDevice(std::move(device));
        return true;
    }
    // The peak level written while the effect played.
    int PeakOf(const qv::AudioClipPtr& clip) {
        Sound().PlaySound(clip, eSOUND_TYPE::Sound2D, nullptr);
        // A real wait, not stepped frames: the capture runs on the wall clock, and the extra 0.1 s
        // lets the tail be written.
        qv::test::SleepSeconds(clip->length() + 0.1);
        engine.GetSystem<qv::AudioSystem>().SetDevice(std::make_unique<qv::NullAudioDevice>());  // ends the file
        qv::PcmSound written;
        std::string error;
        EXPECT_TRUE(qv::test::WaveCapture::Read(written, error)) << error;
        StepSeconds(clip->length() + Frame);  // the source returns to its pool
        return qv::test::Peak(written);
    }

    std::string why;
};

TEST_F(SoundWaveTest, AClipWithAHalfVolumeRowIsHeardAtHalf) {
    const FTable_Sound::INFO* row = UTableManager::Inst()->Sound.Get("SFX_Hit");
    ASSERT_TRUE(row);
    ASSERT_FLOAT_EQ(row->Volume, 0.5f);
    const qv::AudioClipPtr unlisted = qv::test::ToneClip(0.2);
    // Same samples under a name that has a table row, so only the row's volume can change the
    // peak. With full at 10000, a listed peak from 9800 / 2 to 10400 / 2 passes.
    const qv::AudioClipPtr listed =
        qv::AudioClip::Create("Test/SFX_Hit", 1, unlisted->sampleRate(), unlisted->samples());
    ASSERT_FALSE(UTableManager::Inst()->Sound.Get(unlisted->name()));

    const int full = PeakOf(unlisted);
    ASSERT_GT(full, 5000) << "the tone should be clearly audible at full volume";
    ASSERT_TRUE(Open()) << why;
    EXPECT_NEAR(PeakOf(listed) / static_cast<double>(full), 0.5, 0.02);
}

}  // namespace
