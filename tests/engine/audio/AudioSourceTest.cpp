/*
 * Plays tones through audio sources and checks their state, their place in the clip and the
 * settings that reach the device. A test makes a source, calls Play and steps frames; the engine's
 * audio system passes gain, direction and looping on to the null device, where Heard reads them
 * back. Time inside a clip moves only as frames are stepped, so the expected places follow from
 * frame count times frame length. The last test checks the distance formula by itself.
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

// Headless engines use the null device: nothing is heard, but play state and time follow real time.
class AudioSourceTest : public EngineTest {
protected:
    // The clip is set after AddComponent, when the source has already been enabled without one, so
    // tests start the sound with Play. The game object owns the source, and the reference ends
    // with it.
    AudioSource& NewSource(const AudioClipPtr& clip, Vec3 position = Vec3{0.0f}) {
        GameObject* go = GameObject::Create("Speaker");
        go->transform().SetPosition(position);
        auto* source = go->AddComponent<AudioSource>();
        source->clip = clip;
        return *source;
    }
    // Casting to a reference throws if the device is of another kind, so a wrong setup fails the
    // test here.
    NullAudioDevice& device() { return dynamic_cast<NullAudioDevice&>(engine.GetSystem<AudioSystem>().device()); }
    // What the device was told for this source after the frame's update.
    VoiceSettings Heard(const AudioSource& source) {
        // Changes to volume, blend or position reach the device during a frame, so one must pass
        // before reading.
        Step();
        const VoiceSettings* settings = device().SettingsOf(source.voice());
        // A source without a voice on the device yields default settings instead of a null
        // pointer.
        return settings ? *settings : VoiceSettings{};
    }
};

TEST_F(AudioSourceTest, HeadlessEngineUsesTheNullDevice) {
    EXPECT_EQ(engine.GetSystem<AudioSystem>().device().name(), "null");
}

TEST_F(AudioSourceTest, OneShotStopsAtItsEndAndLoopKeepsGoing) {
    struct Case {
        bool loop;
        double after;
        bool playing;
    } cases[] = {{false, 0.9, true}, {false, 1.1, false}, {true, 2.5, true}};
    for (const Case& c : cases) {
        AudioSource& source = NewSource(ToneClip(1.0));
        source.loop = c.loop;
        source.Play();
        EXPECT_TRUE(source.isPlaying());
        // Rounding gives 18, 22 and 50 frames even where the division lands just below a whole
        // number.
        StepFrames(static_cast<int>(std::lround(c.after / 0.05)), 0.05);
        EXPECT_EQ(source.isPlaying(), c.playing) << "loop " << c.loop << " after " << c.after << " s";
        // Also holds for the loop after 2.5 s, because time is the place within the clip and
        // wraps.
        EXPECT_LT(source.time(), 1.0);
        GameObject::Destroy(&source.gameObject());
        // Destruction waits for the end of the frame, so this clears the source away before the
        // next case.
        Step();
    }
}

TEST_F(AudioSourceTest, SoundRunsOnRealTimeWhileTheGameIsPaused) {
    AudioSource& source = NewSource(ToneClip(0.5));
    source.Play();
    Time::SetTimeScale(0);
    // 0.6 s of real time outlasts the 0.5 s clip although game time stands still.
    StepFrames(12, 0.05);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, PauseKeepsThePlaceAndPlayRestarts) {
    AudioSource& source = NewSource(ToneClip(2.0));
    source.Play();
    StepFrames(10, 0.05);
    source.Pause();
    StepFrames(10, 0.05);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(source.isPaused());
    EXPECT_NEAR(source.time(), 0.5, 1e-6);
    source.UnPause();
    // The ten paused frames do not count: 0.5 s before the pause plus two frames of 0.05 s make
    // 0.6 s.
    StepFrames(2, 0.05);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.6, 1e-6);
    source.Play();
    EXPECT_NEAR(source.time(), 0.0, 1e-6);
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.0, 1e-6);
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysWhenActivatedAndDeactivationStops) {
    GameObject* go = InstantiateJson(R"({"name": "Music", "active": false,
        "components": [{"type": "AudioSource", "loop": true}]})");
    ASSERT_NE(go, nullptr);
    auto* source = go->GetComponent<AudioSource>();
    // The object is still inactive, so the clip is in place before activation looks for something
    // to play.
    source->clip = ToneClip(1.0);
    go->SetActive(true);
    EXPECT_TRUE(source->isPlaying());
    go->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    LogCapture log;
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(log.Contains("disabled audio source")) << "playing an inactive source is refused with a warning";
}

TEST_F(AudioSourceTest, ChangingTheClipStopsTheSource) {
    AudioSource& source = NewSource(ToneClip(1.0));
    source.Play();
    source.clip = ToneClip(2.0);
    // The clip is a plain field, so the change is noticed only when a frame runs.
    Step();
    EXPECT_FALSE(source.isPlaying());
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_DOUBLE_EQ(source.clipLength(), 2.0);
}

// The listener is 5 units away, so full blend gives 1 / 5 = 0.2 of the volume. Half blend lies
// midway between 1 and 0.2, which is 0.6, and its direction lies midway between left (-x) and
// straight ahead (+z). Without blend the direction is zero.
TEST_F(AudioSourceTest, PositionalSoundFadesWithDistanceAndPansFromTheListener) {
    GameObject* camera = GameObject::Create("Camera");
    camera->AddComponent<AudioListener>();
    camera->transform().SetPosition({0, 0, -5});
    camera->transform().SetEulerAngles({0, 90, 0});  // looking along +x: the origin is to its left
    struct Case {
        float blend;
        float gain;
        Vec3 direction;
    } cases[] = {
        {0, 0.8f, Vec3{0.0f}},
        {1, 0.8f * 0.2f, Vec3{-1, 0, 0}},
        {0.5f, 0.8f * 0.6f, glm::normalize(Vec3{-0.5f, 0, 0.5f})},
    };
    for (const Case& c : cases) {
        AudioSource& source = NewSource(ToneClip(1.0));
        source.volume = 0.8f;
        source.spatialBlend = c.blend;
        source.Play();
        const VoiceSettings heard = Heard(source);
        EXPECT_NEAR(heard.gain, c.gain, 1e-4) << "blend " << c.blend;
        EXPECT_NEAR(glm::length(heard.direction - c.direction), 0, 1e-4) << "blend " << c.blend;
        GameObject::Destroy(&source.gameObject());
    }
}

TEST_F(AudioSourceTest, SwappingTheDeviceKeepsWhatPlaysAndWhere) {
    AudioSource& music = NewSource(ToneClip(2.0));
    AudioSource& paused = NewSource(ToneClip(2.0));
    AudioSource& idle = NewSource(ToneClip(2.0));
    music.loop = true;
    music.volume = 0.3f;
    music.Play();
    paused.Play();
    StepFrames(10, 0.05);
    paused.Pause();
    // The new device knows no voices, so the system has to carry over the place, the pause and the
    // settings. The source that was never played must stay silent.
    engine.GetSystem<AudioSystem>().SetDevice(std::make_unique<NullAudioDevice>());
    EXPECT_TRUE(music.isPlaying());
    EXPECT_NEAR(music.time(), 0.5, 1e-6);
    EXPECT_TRUE(paused.isPaused());
    EXPECT_FALSE(idle.isPlaying());
    const VoiceSettings heard = Heard(music);
    EXPECT_FLOAT_EQ(heard.gain, 0.3f);
    EXPECT_TRUE(heard.loop);
}

TEST(DistanceGainTest, FollowsTheRolloffBetweenMinAndMaxDistance) {
    struct Case {
        Rolloff rolloff;
        float distance;
        float gain;
    } cases[] = {
        {Rolloff::Inverse, 0.5f, 1.0f}, {Rolloff::Inverse, 2, 0.5f},
        {Rolloff::Inverse, 4, 0.25f},   {Rolloff::Inverse, 100, 0.1f},  // stops fading at maxDistance 10
        {Rolloff::Linear, 1, 1.0f},     {Rolloff::Linear, 5.5f, 0.5f},
        {Rolloff::Linear, 10, 0.0f},    {Rolloff::Linear, 30, 0.0f},
    };
    // With a range of 1 to 10, the inverse curve is 1 / distance, held at 1 below the minimum. The
    // linear one at 5.5 gives (10 - 5.5) / (10 - 1) = 0.5.
    for (const Case& c : cases)
        EXPECT_NEAR(DistanceGain(c.rolloff, c.distance, 1, 10), c.gain, 1e-5)
            << "rolloff " << static_cast<int>(c.rolloff) << " at " << c.distance;
}

}  // namespace
}  // namespace qv::test
