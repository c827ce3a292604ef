/*
 * Checks the device settings: how they are created, how the frame rate choice reaches the screen
 * and the renderer, and how the last player's ID decides which account file is loaded. The
 * settings manager is created together with the account manager by the first Account() call.
 */
#include "engine/render/RenderSystem.h"
#include "tests/game/account/AccountTestFixture.h"

namespace {

using GlobalDataTest = AccountTest;

// The choice sets the frame rate and what the renderer may spend: shadow maps and glow only at the top.
TEST_F(GlobalDataTest, TheFrameRateChoiceReachesTheEngine) {
    // The unknown choice 7 is logged and runs at 50 fps without shadows or glow, yet the stored
    // value stays 7.
    struct Case {
        int quality, fps;
        bool reported, shadowsAndGlow;
    } cases[] = {{0, 30, false, false}, {1, 50, false, false}, {2, 60, false, true}, {7, 50, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quality);
        FGlobalData settings;
        settings.InitFile();
        settings.FrameQuality = c.quality;
        ASSERT_TRUE(FFunc::SaveLocal("gdata", settings, "1.1.0"));
        // Cleared so that a rate left by the case before cannot pass for this one.
        engine.screen().targetFrameRate = 0;
        // The first case finds no manager and has Account() create it; later cases reuse it. The
        // reset drops settings already in memory, so the file just saved is read.
        UGlobalData* global = UGlobalData::Inst() ? UGlobalData::Inst() : (Account(), UGlobalData::Inst());
        global->GlobalData.reset();

        qv::LogCapture log;
        EXPECT_EQ(global->GetGlobalData().FrameQuality, c.quality);
        EXPECT_EQ(engine.screen().targetFrameRate, c.fps);
        EXPECT_EQ(log.Contains("Default 정의 안됨 : 7 ["), c.reported);
        EXPECT_EQ(qv::RenderSystem::Get().quality.shadowMaps, c.shadowsAndGlow);
        EXPECT_EQ(qv::RenderSystem::Get().quality.bloom, c.shadowsAndGlow);
    }
}

TEST_F(GlobalDataTest, AFreshDeviceIsAGuestAt50Fps) {
    Account();
    const FGlobalData& settings = UGlobalData::Inst()->GetGlobalData();
    EXPECT_EQ(settings.LastID, "00000000");
    EXPECT_EQ(settings.LastPlatform, ePLATFORM::None);
    EXPECT_EQ(settings.BGMVolume, 1.0f);
    EXPECT_TRUE(settings.SkillButton_Right);
    EXPECT_EQ(engine.screen().targetFrameRate, 50);
    EXPECT_TRUE(std::filesystem::exists(Path("gdata")));
}

TEST_F(GlobalDataTest, LogOutReturnsToTheGuestAccount) {
    Account();
    FGlobalData& settings = UGlobalData::Inst()->GetGlobalData();
    settings.LastID = "player-7";
    settings.LastPlatform = ePLATFORM::GPGS;
    // Log out must put the guest ID back, or the reload below would not land on the guest's file.
    settings.OnLogOut();
    UGlobalData::Inst()->SaveGlobalData();
    EXPECT_EQ(settings.LastPlatform, ePLATFORM::None);
    Account().ReloadAccountData();
    EXPECT_EQ(Account().SavePath_AccountData, "00000000.adat");
}

TEST_F(GlobalDataTest, OneInstanceSurvivesAndSquaresItsDistances) {
    Account();
    UGlobalData* first = UGlobalData::Inst();
    // 16 is 4 squared and 36 is 6 squared, so a distance compared with these must be squared as
    // well.
    EXPECT_FLOAT_EQ(first->LoadModel_SqrDist, 16.0f);
    EXPECT_FLOAT_EQ(first->UnloadModel_SqrDist, 36.0f);
    EXPECT_EQ(first->gameObject().scene(), &engine.scenes().persistentScene());

    qv::GameObject* second = qv::GameObject::Create("Second");
    qv::Ref<UGlobalData> extra = second->AddComponent<UGlobalData>();
    // The duplicate is gone after one step, and the reference to it then tests false.
    Step();
    EXPECT_EQ(UGlobalData::Inst(), first);
    EXPECT_FALSE(extra);
}

}  // namespace
