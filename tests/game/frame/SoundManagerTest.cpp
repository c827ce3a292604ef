/*
 * Plays music and effects through the shipped sound manager and checks which audio sources leave
 * and rejoin its pools, how loud they are and when. The fixture builds the manager on the first
 * call to Sound(), and tests advance it in frames of 1/16 s. Music takes a source from the music
 * pool and cross-fades on real time, while effects move a source from a pool to SourcePlayList and
 * back once the clip's time is up. Volumes combine a table row with the player's setting, which is
 * saved in the global data.
 */
#include "tests/game/frame/SoundTestFixture.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/frame/USound.h"
#include "tests/support/AudioTest.h"

namespace {

using SoundManagerTest = SoundTest;
using Pool = std::vector<qv::Ref<qv::AudioSource>>;

TEST_F(SoundManagerTest, AskingForTheMusicAlreadyPlayingKeepsItRunning) {
    Sound().PlayBGM(eSOUND_BGM_TYPE::Lobby);
    const qv::Ref<qv::AudioSource> lobby = Sound().CurSourceBGM;
    ASSERT_TRUE(lobby);
    EXPECT_EQ(lobby->clip, Sound().BGM_Lobby);
    // 24 frames carry the music past its one-second fade, so the volume checked later is the
    // settled one.
    StepSeconds(1.5);
    const double playedFor = lobby->time();
    ASSERT_GT(playedFor, 1.0);

    Sound().PlayBGM(eSOUND_BGM_TYPE::Lobby);
    StepSeconds(0.25);
    EXPECT_EQ(Sound().CurSourceBGM, lobby);
    EXPECT_TRUE(lobby->isPlaying());
    EXPECT_NEAR(lobby->time(), playedFor + 0.25, 1e-6) << "the music restarted";
    EXPECT_FLOAT_EQ(lobby->volume, 0.7f) << "the lobby row's volume at the full music setting";
    EXPECT_EQ(Sound().SourceBGMPool.size(), 1u) << "one music source in use";
}

TEST_F(SoundManagerTest, TheSceneFlowsMusicRequestsReachTheRegisteredManagerWhileItLives) {
    Sound();
    FBGMRoute::PlayBGM(eSOUND_BGM_TYPE::Lobby);
    EXPECT_EQ(Sound().CurBGMType, eSOUND_BGM_TYPE::Lobby);
    ASSERT_TRUE(Sound().CurSourceBGM);

    qv::GameObject::Destroy(&Sound().gameObject());
    Step(Frame);
    // From here on the test must not call Sound(), which would build a new manager as soon as the
    // reference is empty. It looks at the reference and at Inst() instead.
    ASSERT_FALSE(manager);
    FBGMRoute::PlayBGM(eSOUND_BGM_TYPE::InGame_Boss);  // dropped: no player
    EXPECT_FALSE(USoundManager::Inst());
}

TEST_F(SoundManagerTest, NormalToBossCrossFadesOverOneSecondOfRealTimeWhileGameTimeStands) {
    Sound().PlayBGM(eSOUND_BGM_TYPE::InGame_Normal);
    StepSeconds(1.5);
    const qv::Ref<qv::AudioSource> normal = Sound().CurSourceBGM;
    ASSERT_FLOAT_EQ(normal->volume, 0.6f);

    qv::Time::SetTimeScale(0);
    // Asking for None clears the current source at once, but the normal music still holds its
    // source while it fades. The boss music therefore has to take the other one, and both fades
    // start in the same frame.
    Sound().PlayBGM(eSOUND_BGM_TYPE::None);
    EXPECT_FALSE(Sound().CurSourceBGM);
    Sound().PlayBGM(eSOUND_BGM_TYPE::InGame_Boss);
    const qv::Ref<qv::AudioSource> boss = Sound().CurSourceBGM;
    ASSERT_TRUE(boss);
    ASSERT_NE(boss, normal);
    EXPECT_EQ(boss->clip, Sound().BGM_InGame_Boss);
    EXPECT_FLOAT_EQ(boss->volume, 0.0f);
    EXPECT_TRUE(boss->isPlaying());

    // Both fades are linear over one second, from the row volumes 0.6 and 0.7. At 0.25 s the old
    // music is at 0.6 × 0.75 = 0.45 and the new one at 0.7 × 0.25 = 0.175.
    struct Case {
        double at;  // real seconds after the switch
        float normal, boss;
    } cases[] = {{0.25, 0.45f, 0.175f}, {0.5, 0.3f, 0.35f}, {0.75, 0.15f, 0.525f}, {1.0, 0.0f, 0.7f}};
    double now = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        // Steps just the difference from the previous case, which is 4 frames each time, so the
        // checks fall on exact frames.
        StepSeconds(c.at - now);
        now = c.at;
        EXPECT_NEAR(normal->volume, c.normal, 1e-5);
        EXPECT_NEAR(boss->volume, c.boss, 1e-5);
    }
    EXPECT_FALSE(normal->isPlaying());
    EXPECT_FALSE(normal->clip);
    ASSERT_EQ(Sound().SourceBGMPool.size(), 1u);
    EXPECT_EQ(Sound().SourceBGMPool.back(), normal) << "the faded-out source is free again";
    EXPECT_DOUBLE_EQ(qv::Time::time(), 1.5) << "game time stood still";
}

TEST_F(SoundManagerTest, AnEmptyMusicPoolReportsAndStaysSilentUntilTheNextSwitch) {
    Sound().PlayBGM(eSOUND_BGM_TYPE::InGame_Normal);
    Sound().PlayBGM(eSOUND_BGM_TYPE::InGame_Boss);  // both sources busy: one fading out, one in
    qv::LogCapture log;
    Sound().PlayBGM(eSOUND_BGM_TYPE::Lobby);
    EXPECT_TRUE(log.Contains("Assert !! ["));
    // The failed request still ends the boss music, so nothing is current even though two sources
    // are fading out.
    EXPECT_FALSE(Sound().CurSourceBGM);

    StepSeconds(1.0);  // the fades end and return both sources
    Sound().PlayBGM(eSOUND_BGM_TYPE::InGame_Result);
    ASSERT_TRUE(Sound().CurSourceBGM);
    EXPECT_EQ(Sound().CurSourceBGM->clip, Sound().BGM_InGame_Result);
}

// The limit applies to the player's setting and not to the resulting loudness. The hit clip has a
// row volume of 0.5, so at a setting of 0.01 it sounds at 0.005 and still takes a source, while
// 0.009 takes none.
TEST_F(SoundManagerTest, EffectsBelowAHundredthOfVolumeTakeNoSource) {
    struct Case {
        float volume;
        bool plays;
    } cases[] = {{0.0f, false}, {0.009f, false}, {0.01f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.volume);
        Sound().SetSoundVolume(c.volume);
        const std::size_t free2D = Sound().Source2DPool.size(), free3D = Sound().Source3DPool.size(),
                          freeF3D = Sound().FSource3DPool.size();
        for (eSOUND_TYPE type : {eSOUND_TYPE::Sound2D, eSOUND_TYPE::Sound3D, eSOUND_TYPE::FSound3D})
            Sound().PlaySound(Sound().Sound_Hit, type, &Sound().transform());
        EXPECT_EQ(Sound().SourcePlayList.size(), c.plays ? 3u : 0u);
        EXPECT_EQ(Sound().Source2DPool.size(), free2D - (c.plays ? 1 : 0));
        EXPECT_EQ(Sound().Source3DPool.size(), free3D - (c.plays ? 1 : 0));
        EXPECT_EQ(Sound().FSource3DPool.size(), freeF3D - (c.plays ? 1 : 0));
        // Lets the clips finish, so that a following case would start with an empty play list and
        // full pools.
        StepSeconds(1.0);
    }
}

// Drains one pool at a time and then asks for one effect more. The member pointer picks the pool
// that belongs to the sound type, so the same steps run for all three. The extra effect is dropped
// in each case, but only the FSound3D pool logs an error about it.
TEST_F(SoundManagerTest, OnlyTheFrequentPoolReportsWhenItRunsOut) {
    struct Case {
        eSOUND_TYPE type;
        Pool USoundManager::*pool;
        bool reported;
    } cases[] = {{eSOUND_TYPE::FSound3D, &USoundManager::FSource3DPool, true},
                 {eSOUND_TYPE::Sound3D, &USoundManager::Source3DPool, false},
                 {eSOUND_TYPE::Sound2D, &USoundManager::Source2DPool, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // Read while no effect is playing, so the number of free sources is the pool's whole size.
        const std::size_t capacity = (Sound().*c.pool).size();
        ASSERT_GT(capacity, 0u);
        for (std::size_t i = 0; i < capacity; ++i) Sound().PlaySound(Sound().Sound_Hit, c.type, &Sound().transform());
        ASSERT_TRUE((Sound().*c.pool).empty());

        qv::LogCapture log;
        Sound().PlaySound(Sound().Sound_Hit, c.type, &Sound().transform());
        EXPECT_EQ(Sound().SourcePlayList.size(), capacity) << "the extra effect is not heard";
        EXPECT_EQ(log.Contains("FSound 소스가 부족합니다. 늘려 주세요 ["), c.reported);
        EXPECT_EQ(log.Count(qv::LogLevel::Error), c.reported ? 1 : 0);
        StepSeconds(1.0);
        EXPECT_EQ((Sound().*c.pool).size(), capacity) << "every source came back";
    }
}

TEST_F(SoundManagerTest, AnEffectPlaysAtItsRowVolumeTimesThePlayersVolume) {
    const qv::AudioClipPtr unlisted = qv::test::ToneClip(0.2);  // "Tone" has no row
    // The heard volume is the row volume times the setting: 0.5 × 0.8 = 0.4 and 0.6 × 0.5 = 0.3. A
    // clip without a row counts as 1, so 0.8 stays 0.8. The cases point at the clips, which must
    // outlive the loop.
    struct Case {
        const qv::AudioClipPtr* clip;
        float playerVolume, heard;
    } cases[] = {{&Sound().Sound_Hit, 0.8f, 0.4f},            // "SFX_Hit" 0.5
                 {&Sound().Sound_Skill_Disable, 0.5f, 0.3f},  // "SFX_Skill_Disable" 0.6
                 {&unlisted, 0.8f, 0.8f}};
    for (const Case& c : cases) {
        SCOPED_TRACE((*c.clip)->name());
        Sound().SetSoundVolume(c.playerVolume);
        Sound().PlaySound(*c.clip, eSOUND_TYPE::Sound2D, nullptr);
        ASSERT_EQ(Sound().SourcePlayList.size(), 1u);
        // Kept in a reference of its own, because the play list no longer holds the source once
        // the clip has ended.
        const qv::Ref<qv::AudioSource> source = Sound().SourcePlayList.front();
        EXPECT_FLOAT_EQ(source->volume, c.heard);
        EXPECT_TRUE(source->isPlaying());

        // StepSeconds rounds to the nearest frame, so the clip length alone could stop short. For
        // the 0.2 s tone it would give 3 frames, or 0.1875 s; with one frame added it gives 4, or
        // 0.25 s.
        StepSeconds((*c.clip)->length() + Frame);
        EXPECT_TRUE(Sound().SourcePlayList.empty());
        EXPECT_FALSE(source->clip) << "a finished source holds no clip";
        EXPECT_EQ(Sound().Source2DPool.back(), source);
    }
}

TEST_F(SoundManagerTest, APositionalEffectStartsWhereItsOwnerIsAndStaysThere) {
    qv::GameObject* monster = qv::GameObject::Create("Monster");
    monster->transform().SetPosition({3, 0, 4});
    Sound().PlaySound(Sound().Sound_Hit, eSOUND_TYPE::Sound3D, &monster->transform());
    const qv::Ref<qv::AudioSource> source = Sound().SourcePlayList.front();
    // The owner moves right after the effect starts, so a source that followed it would be found
    // at the new place one frame later.
    monster->transform().SetPosition({-5, 0, 0});
    Step(Frame);
    EXPECT_EQ(source->transform().position(), qv::Vec3(3, 0, 4));
}

TEST_F(SoundManagerTest, TheVolumeSettersSaveAtOnce) {
    Sound().PlayBGM(eSOUND_BGM_TYPE::Lobby);
    // The fade-in must be over first, so that the volume below is just the row's 0.7 times the
    // setting, 0.175.
    StepSeconds(1.0);
    Sound().SetBGMVolume(0.25f);
    EXPECT_FLOAT_EQ(Sound().CurSourceBGM->volume, 0.7f * 0.25f) << "the music follows at once";
    Sound().SetSoundVolume(0.4f);
    EXPECT_FLOAT_EQ(Sound().GetBGMVolume(), 0.25f);
    EXPECT_FLOAT_EQ(Sound().GetSoundVolume(), 0.4f);

    // Dropping the data held in memory forces the next access to load the file, so the values
    // compared are the saved ones. Both settings are checked together, since the second save must
    // not lose the first.
    UGlobalData::Inst()->GlobalData.reset();  // read "gdata" again
    const FGlobalData& saved = UGlobalData::Inst()->GetGlobalData();
    EXPECT_FLOAT_EQ(saved.BGMVolume, 0.25f);
    EXPECT_FLOAT_EQ(saved.SoundVolume, 0.4f);
}

TEST_F(SoundManagerTest, SetUpTakesTheActiveSourcesUnderEachRootAndTheSavedVolumes) {
    FGlobalData& settings = UGlobalData::Inst()->GetGlobalData();
    // The settings have to be on disk before the manager exists, because it takes its volumes over
    // while being set up.
    settings.BGMVolume = 0.3f;
    settings.SoundVolume = 0.6f;
    UGlobalData::Inst()->SaveGlobalData();
    UGlobalData::Inst()->GlobalData.reset();

    // Builds a small manager in place of the shipped template. Both 3D fields name the same
    // childless root, which must give an empty pool and no failure.
    qv::GameObject* go = InstantiateJson(R"({"name": "Sound",
        "components": [{"type": "USoundManager", "Tr_BGMRoot": "BGM", "Tr_Sound2DRoot": "2D",
                        "Tr_Sound3DRoot": "3D", "Tr_FSound3DRoot": "3D"}],
        "children": [
          {"name": "BGM", "children": [{"name": "A", "components": [{"type": "AudioSource"}]},
                                       {"name": "B", "components": [{"type": "AudioSource"}]}]},
          {"name": "2D", "children": [{"name": "A", "components": [{"type": "AudioSource"}]},
                                      {"name": "Off", "active": false, "components": [{"type": "AudioSource"}]},
                                      {"name": "C", "components": [{"type": "AudioSource"}]}]},
          {"name": "3D"}]})");
    ASSERT_TRUE(go);
    // Fetched through Inst() because the fixture's reference is still empty here, and Sound()
    // would instantiate the template as a second manager.
    const USoundManager& sound = *USoundManager::Inst();
    EXPECT_EQ(sound.SourceBGMPool.size(), 2u);
    ASSERT_EQ(sound.Source2DPool.size(), 2u) << "the inactive source is left out";
    EXPECT_EQ(sound.Source2DPool.back()->gameObject().name(), "C") << "the last listed is taken first";
    EXPECT_TRUE(sound.Source3DPool.empty());
    EXPECT_FLOAT_EQ(sound.GetBGMVolume(), 0.3f);
    EXPECT_FLOAT_EQ(sound.GetSoundVolume(), 0.6f);
}

TEST_F(SoundManagerTest, DisablingSoundStopsThePlayingEffectsAndRefusesNewOnes) {
    Sound().PlaySound(Sound().Sound_AbilitySelect_Start, eSOUND_TYPE::Sound2D, nullptr);
    const qv::Ref<qv::AudioSource> source = Sound().SourcePlayList.front();
    // Counted after the first effect has taken its source. An unchanged count later shows two
    // things: the stopped source is not handed back early, and the refused effect took none.
    const std::size_t free2D = Sound().Source2DPool.size();
    Sound().OnEnableSound(false);
    EXPECT_FALSE(source->isPlaying());
    Sound().PlaySound(Sound().Sound_Hit, eSOUND_TYPE::Sound2D, nullptr);
    EXPECT_EQ(Sound().Source2DPool.size(), free2D);

    StepSeconds(Sound().Sound_AbilitySelect_Start->length() + Frame);
    EXPECT_EQ(Sound().Source2DPool.size(), free2D + 1) << "the stopped source returns when its clip would end";
    Sound().OnEnableSound(true);
    Sound().PlaySound(Sound().Sound_Hit, eSOUND_TYPE::Sound2D, nullptr);
    EXPECT_EQ(Sound().SourcePlayList.size(), 1u);
}

TEST_F(SoundManagerTest, USoundWaitsItsDelayOnTheChosenClock) {
    const qv::AudioClipPtr clip = Sound().Sound_AbilitySelect_Start;
    ASSERT_GT(clip->length(), 0.5) << "the checks below need a clip that outlasts them";
    // With game time paused, 0.375 s is short of the 0.5 s delay and 0.625 s is past it, so by
    // then the real-time sound has started. The other has counted nothing until the time scale
    // returns to 1, and needs the last 0.625 s to start.
    struct Case {
        bool realTime;
        bool playedWhilePaused;
    } cases[] = {{true, true}, {false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.realTime);
        qv::Time::SetTimeScale(0);
        qv::GameObject* go = qv::GameObject::Create("Door");
        USound* sound = go->AddComponent<USound>();
        sound->Delay = 0.5f;
        sound->DelayRealTime = c.realTime;
        sound->SoundType = eSOUND_TYPE::Sound2D;
        sound->SoundClip = clip;
        StepSeconds(0.375);
        EXPECT_TRUE(Sound().SourcePlayList.empty()) << "not before the delay";
        StepSeconds(0.25);
        EXPECT_EQ(Sound().SourcePlayList.size(), c.playedWhilePaused ? 1u : 0u);
        qv::Time::SetTimeScale(1);
        StepSeconds(0.625);
        if (!c.playedWhilePaused) {
            EXPECT_EQ(Sound().SourcePlayList.size(), 1u) << "game time ran out the delay";
        }
        // Plays the clip out so its source is returned and the next case begins with an empty play
        // list.
        StepSeconds(clip->length());
        qv::GameObject::Destroy(go);
    }
}

}  // namespace
