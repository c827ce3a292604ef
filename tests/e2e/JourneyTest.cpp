#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/SystemLanguage.h"
#include "game/abilities/UAbilityMng.h"
#include "game/actors/UMonster.h"
#include "game/actors/UPlayer.h"
#include "game/actors/UStatBase.h"
#include "game/frame/USoundManager.h"
#include "game/screens/UIGP_AbilitySelect.h"
#include "game/screens/UIGP_Continue.h"
#include "game/screens/UIGE_Buff.h"
#include "game/screens/UIGP_Result.h"
#include "game/screens/UIG_Main.h"
#include "game/stage/UPlayerData.h"
#include "game/stage/UScene_Ingame.h"
#include "game/tables/FText.h"
#include "tests/e2e/JourneyKit.h"
#include "tests/game/stage/StageTestKit.h"

namespace {
using enum eGAME_STATE;

constexpr int kNovaPassive = 1101;  // the first character's
constexpr int kReviveShield = 1500;
constexpr int kMiniBoss = 100301, kMiniBossLevel = 8;
constexpr int kTreasureChest = 190102;

bool Contains(const std::vector<eACHIEVEMENT>& list, eACHIEVEMENT a) {
    return std::find(list.begin(), list.end(), a) != list.end();
}
bool HasHangul(const std::string& text) {
    // Hangul syllables are U+AC00..U+D7A3: three UTF-8 bytes led by 0xEA..0xED.
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b >= 0xEA && b <= 0xED;
    });
}

// The start bonus's line of the first offer, as the player reads it.
std::string StartBonusLine(int buffID) {
    const UTableManager& tables = *UTableManager::Inst();
    return FText::Format(*tables._String.Get("T_AbilityStart01_AddEffect"),
                         {*tables._String.GetByHash(tables.Buff.Get(buffID)->DescHash)});
}

// A game-service player: the title's music runs on into the lobby, the stage box's bonus reaches the
// stage and its first offer, the character's passive and the revive shield are on the player, the four
// stage achievements and the clear's unlock as their conditions are met, and the boss walks in the first
// stage of the launch as it does in the second.
TEST_F(JourneyTest, AGameServicePlayerPlaysTwoStagesAcrossEverySeam) {
    qv::LogCapture log;
    ASSERT_EQ(Sound()->CurBGMType, eSOUND_BGM_TYPE::Lobby) << "the title screen plays the lobby's music";
    for (int i = 0; i < 16; ++i) Frame();
    const double titleMusicAt = Sound()->CurSourceBGM->time();
    ASSERT_GT(titleMusicAt, 0.5);

    gs->signIns = {eSIGN_IN_RESULT::Success};
    SignIn("Btn_GPGS");
    ASSERT_EQ(Settings().LastPlatform, ePLATFORM::GPGS);
    // Opened without the loading display: the same music goes on where it was, it does not start again.
    ASSERT_NE(Sound()->CurSourceBGM, nullptr);
    EXPECT_EQ(Sound()->CurSourceBGM->clip, Sound()->BGM_Lobby);
    EXPECT_GT(Sound()->CurSourceBGM->time(), titleMusicAt + 0.1);
    EXPECT_TRUE(Sound()->CurSourceBGM->isPlaying());

    const int bonus = SpinStageBox();
    ASSERT_NE(bonus, 0);
    Account().Cristal = 300;  // a continue's price
    UAccountData::Inst()->SaveLocal();
    StartStage();
    EXPECT_EQ(UAccountData::Inst()->AdvertisementBuffID, bonus);
    EXPECT_TRUE(HasBuff(*Player(), bonus)) << "the stage box's bonus";
    EXPECT_TRUE(HasBuff(*Player(), kNovaPassive)) << "the character's passive";

    UIGP_AbilitySelect* offer = UntilFirstOffer();

    ASSERT_NE(offer, nullptr);
    ASSERT_TRUE(offer->T_StartBuff && offer->T_StartBuff->gameObject().activeInHierarchy());
    EXPECT_EQ(offer->T_StartBuff->text, StartBonusLine(bonus));
    // Nineteen abilities already held: the pick is the twentieth.
    auto* abilities = dynamic_cast<UAbilityMng*>(Player()->GetAbilityMng());
    ASSERT_NE(abilities, nullptr);
    for (int i = 0; abilities->GetTotalAbilityList().size() < 19; ++i)
        abilities->AddAbility(UAbilityMng::eADD_CAUSE::ShuffleSelectAbility, 1013 + i % 11);
    Click(offer, "Panel/Card0");
    ASSERT_TRUE(PlayUntil(Playing_NormalRegion, 10));

    // The 1500th kill of the run is a mini boss's; then the 15th treasure box.
    UPlayerData* run = UPlayerData::Inst();
    run->TotalMonsterCount += 1499;  // as many met as killed, so the boss grows as usual
    run->KillMonsterCount += 1499;
    MakeMonsterPlaceholder(kMiniBoss, kMiniBossLevel, Player()->transform().position() + qv::Vec3(0, 0, 2));
    UMonster* miniBoss = nullptr;
    ASSERT_TRUE(PlayUntil(
        [&] {
            for (const auto& m : Stage()->MonsterList)
                if (m && m->GetMonsterType() == eMONSTER_TYPE::MiniBoss) miniBoss = m.get();
            return miniBoss != nullptr;
        },
        5));
    KillCharacter(*miniBoss);
    run->GainItemBoxCount = 14;
    MakeMonsterPlaceholder(kTreasureChest, 1, Player()->transform().position());
    EXPECT_TRUE(PlayUntil([&] { return run->GainItemBoxCount == 15; }, 5)) << "the player walks into the chest";

    // A paid continue brings the player back behind the revive shield.
    KillCharacter(*Player());
    ASSERT_TRUE(PlayUntil([&] { return ui->GetPopup<UIGP_Continue>() != nullptr; }, 10));
    Click(ui->GetPopup<UIGP_Continue>(), "Panel/Btn_Continue");
    Frame();
    ASSERT_TRUE(Player()->IsLive());
    EXPECT_TRUE(HasBuff(*Player(), kReviveShield));
    // The HUD's buff list shows the shield on the plate of the good buffs.
    const std::string shieldIcon = "InGame/Buff/" + UTableManager::Inst()->Buff.Get(kReviveShield)->BuffIcon;
    const std::vector<UIGE_Buff*> shown = UIG_Main::Inst()->gameObject().GetComponentsInChildren<UIGE_Buff>();
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [&](const UIGE_Buff* b) {
        return b->Img_Icon->sprite == shieldIcon && b->Img_BG->sprite == "InGame/Buff/Icon_BuffPositiveBG";
    }));
    KillCharacter(*Player());
    EXPECT_TRUE(Player()->IsLive()) << "no blow lands through the shield";

    // Five stage levels of a second each, the fifth reached alive.
    Stage()->LastStageLevel = 5;
    Stage()->NormalRegion_StageTime = 1;
    Stage()->RemainStateTime = 0;
    ASSERT_TRUE(PlayUntil(Playing_BossRegion, 60));
    const float firstApproach = BossApproach();
    EXPECT_GT(firstApproach, 1) << "the boss of the launch's first stage walks toward the player";
    ClearStageToLobby();

    const std::vector<eACHIEVEMENT>& unlocked = Unlocked();
    for (eACHIEVEMENT a : {eACHIEVEMENT::Survivor, eACHIEVEMENT::TreasureHunter, eACHIEVEMENT::SuperHero,
                           eACHIEVEMENT::UniqueSlayer, eACHIEVEMENT::MonsterHunter, eACHIEVEMENT::NewWorld})
        EXPECT_TRUE(Contains(unlocked, a)) << static_cast<int>(a);
    ASSERT_FALSE(gs->scores.empty());
    EXPECT_GT(gs->scores.back().second, 1500) << "the run's kills times planet 1";
    EXPECT_EQ(UAccountData::Inst()->AdvertisementBuffID, 0) << "the lobby clears the spent bonus";
    EXPECT_EQ(Sound()->CurBGMType, eSOUND_BGM_TYPE::Lobby);

    // The second stage of the launch: no bonus this time, the same passive, the same walking boss.
    StartStage();
    EXPECT_FALSE(HasBuff(*Player(), bonus));
    EXPECT_TRUE(HasBuff(*Player(), kNovaPassive));
    offer = UntilFirstOffer();
    ASSERT_NE(offer, nullptr);
    EXPECT_FALSE(offer->T_StartBuff->gameObject().activeInHierarchy());
    Stage()->NormalRegion_StageTime = 1;
    ASSERT_TRUE(PlayUntil(Playing_BossRegion, 60));
    // The survivors of each stage grow the boss's speed, so the two approaches differ a little.
    EXPECT_GT(BossApproach(), 1) << "the boss of the second stage walks as well";
    EXPECT_FALSE(log.Contains("not near the navigation mesh"));
}

// A social-login player on a Korean system: the texts are Korean without any option, the bonus line
// of the first offer too, and a lost run still ends in the lobby with the bonus spent.
TEST_F(JourneyTest, ASocialLoginPlayerOnAKoreanSystemLosesARunAndComesBack) {
    ::unsetenv("LC_ALL");
    ::unsetenv("LC_MESSAGES");
    ::setenv("LANG", "ko_KR.UTF-8", 1);
    engine.options().language = qv::SystemLanguage();  // what the program does without --lang
    RestartTitle();
    ASSERT_EQ(UTableManager::Inst()->_String.Language, eLANGUAGE::Korea);

    SignIn("Btn_FaceBook");
    ASSERT_EQ(Settings().LastPlatform, ePLATFORM::FaceBook);
    const int bonus = SpinStageBox();
    ASSERT_NE(bonus, 0);
    StartStage();
    EXPECT_TRUE(HasBuff(*Player(), bonus));
    UIGP_AbilitySelect* offer = UntilFirstOffer();
    ASSERT_NE(offer, nullptr);
    EXPECT_TRUE(HasHangul(offer->T_Title->text)) << offer->T_Title->text;
    EXPECT_EQ(offer->T_StartBuff->text, StartBonusLine(bonus));
    EXPECT_TRUE(HasHangul(offer->T_StartBuff->text));
    Click(offer, "Panel/Card0");
    ASSERT_TRUE(PlayUntil(Playing_NormalRegion, 10));

    KillCharacter(*Player());
    ASSERT_TRUE(PlayUntil([&] { return ui->GetPopup<UIGP_Continue>() != nullptr; }, 10));
    Click(ui->GetPopup<UIGP_Continue>(), "Panel/Btn_GiveUp");
    ASSERT_TRUE(PlayUntil([&] { return ui->GetPopup<UIGP_Result>() != nullptr; }, 5));
    for (int i = 0; i < 40; ++i) Frame();
    Click(ui->GetPopup<UIGP_Result>(), "Panel/Btn_Lobby");
    UntilScene("Lobby");
    EXPECT_EQ(UAccountData::Inst()->AdvertisementBuffID, 0);
    EXPECT_TRUE(Unlocked().empty()) << "achievements go only to game-service players";
}

// The texts follow the system's locale settings in their order of precedence.
TEST(SystemLanguageTest, TheLocaleSettingsChooseKoreanOrEnglish) {
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* language;  // what SDL's preferred locales read
        eLANGUAGE expected;
    };
    for (const Case& c : {Case{nullptr, nullptr, "ko_KR.UTF-8", nullptr, eLANGUAGE::Korea},
                          Case{nullptr, nullptr, "en_US.UTF-8", nullptr, eLANGUAGE::English},
                          Case{"ko_KR.UTF-8", nullptr, "en_US.UTF-8", nullptr, eLANGUAGE::Korea},
                          Case{nullptr, "ko_KR", "en_US.UTF-8", nullptr, eLANGUAGE::Korea},
                          Case{"en_GB.UTF-8", "ko_KR", "ko_KR", nullptr, eLANGUAGE::English},
                          Case{nullptr, nullptr, "C.UTF-8", "ko", eLANGUAGE::Korea},
                          Case{nullptr, nullptr, nullptr, nullptr, eLANGUAGE::English}}) {
        const auto set = [](const char* name, const char* value) {
            if (value) ::setenv(name, value, 1);
            else ::unsetenv(name);
        };
        set("LC_ALL", c.lcAll);
        set("LC_MESSAGES", c.lcMessages);
        set("LANG", c.lang);
        set("LANGUAGE", c.language);
        const std::string language = qv::SystemLanguage();
        EXPECT_EQ(FTable_String::LanguageOf(language), c.expected) << language;
    }
}

}  // namespace
