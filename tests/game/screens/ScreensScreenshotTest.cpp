/*
 * Draws the title, the terms, the sign-in choice and the lobby in one pass per language, and
 * checks each captured frame by colour probes and by counts of bright pixels. The steps build on
 * one another: the consent and the planet levels set between captures decide what the next screen
 * shows. Each picture goes to Keep before its pixels are checked. The probe coordinates are fixed
 * pixels of a 1280x720 frame, so moving a widget means moving its probes too.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "game/account/UAccountData.h"
#include "game/account/UGlobalData.h"
#include "game/frame/Constant.h"
#include "game/frame/UProjectMng.h"
#include "game/screens/UIT_Main.h"
#include "game/ui/UI_Manager.h"
#include "tests/game/screens/ScreenTour.h"
#include "tests/support/GlTest.h"

namespace {

// The title and the lobby on a real window, in each language.
class ScreensScreenshotTest : public qv::test::GlTest, public ::testing::WithParamInterface<eLANGUAGE> {
protected:
    ScreensScreenshotTest() {
        static std::atomic<int> serial{0};
        // The process id keeps parallel runs apart and the counter keeps fixtures of one process
        // apart: process 4242 gets qv_screenshot_4242_0, then qv_screenshot_4242_1.
        folder = std::filesystem::temp_directory_path() /
                 ("qv_screenshot_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
        std::filesystem::create_directories(folder);
        Constant::SetDataFolder(folder);
    }
    ~ScreensScreenshotTest() override {
        // The data folder setting is reset first, so that it never names a folder that is already
        // deleted.
        Constant::SetDataFolder({});
        std::filesystem::remove_all(folder);
    }

    std::string Suffix() const { return GetParam() == eLANGUAGE::Korea ? "_ko.png" : "_en.png"; }

    std::filesystem::path folder;
};

TEST_P(ScreensScreenshotTest, TitleAndLobby) {
    engine.options().language = GetParam() == eLANGUAGE::Korea ? "ko" : "en";
    ASSERT_TRUE(engine.scenes().LoadScene("Title"));
    StepFrames(40, 1.0 / 60);
    const qv::PixelImage title = Frame();
    // The size is fatal because the regions below are meaningful only at 1280x720.
    ASSERT_EQ(title.width, 1280);
    ASSERT_EQ(title.height, 720);
    Keep(title, "title" + Suffix());
    // The region is 760x140, or 106400 pixels, so about 7.5 percent of it must be bright.
    EXPECT_GT(BrightPixels(title, 260, 180, 1020, 320), 8000) << "the game's name is written large";
    EXPECT_GT(BrightPixels(title, 330, 540, 950, 612), 300) << "the touch hint";
    const qv::Vec4 sky = title.At(20, 700);
    EXPECT_LT(sky.r + sky.g + sky.b, 0.8f) << "a night sky behind";
    EXPECT_GT(sky.b, sky.r) << "a night sky behind";

    // The first touch: the terms, then the sign-in choice.
    UIT_Main::Inst()->BeginLogin();
    StepFrames(30, 1.0 / 60);
    const qv::PixelImage terms = Frame();
    Keep(terms, "terms" + Suffix());
    ExpectColor(terms, 400, 100, "#2c3c60", "the terms' header");
    EXPECT_GT(BrightPixels(terms, 200, 180, 1080, 480), 1500) << "the terms are written";
    // Consent is set directly instead of clicking through the pages, so the second BeginLogin
    // leads to the sign-in choice.
    UGlobalData::Inst()->GetGlobalData().TermsAgree = true;
    UI_Manager::Inst()->OnChangeScene();
    UIT_Main::Inst()->BeginLogin();
    StepFrames(10, 1.0 / 60);
    const qv::PixelImage choice = Frame();
    Keep(choice, "signin" + Suffix());
    ExpectColor(choice, 150, 545, "#2f9e5a", "the game-service button", 0.08f);
    ExpectColor(choice, 840, 545, "#5a6478", "the guest button", 0.08f);

    // In the lobby with three planets open.
    UAccountData::Inst()->GetAccountData().MaxPlanetLevel = 3;
    UAccountData::Inst()->GetAccountData().CurPlanetLevel = 2;
    // Saved before the lobby is entered, so that the stored account has the same planet levels as
    // the one in memory.
    UAccountData::Inst()->SaveLocal();
    EnterLobbyAsGuest(engine);
    // A fatal assertion inside the helper ends only the helper, so the test has to stop itself
    // here.
    if (HasFatalFailure()) return;
    StepFrames(20, 1.0 / 60);
    const qv::PixelImage lobby = Frame();
    Keep(lobby, "lobby" + Suffix());
    ExpectColor(lobby, 1200, 560, "#e8833a", "the start button");
    EXPECT_GT(BrightPixels(lobby, 900, 560, 1200, 640), 300) << "the start label";
    ExpectColor(lobby, 80, 140, "#15203a", "the character card", 0.06f);
    EXPECT_GT(BrightPixels(lobby, 620, 10, 1270, 80), 200) << "the currency bar's numbers";
    int model = 0;  // pixels of the card's view that are neither the card nor the pedestal
    for (int y = 150; y < 340; ++y)
        for (int x = 180; x < 380; ++x) {
            // The three constants are the card colour #15203a as fractions: 0x15 is 21, and 21/255
            // is 0.082. A pixel counts when its three channel differences add up to more than
            // 0.25, and 1500 of the 38000 pixels must be exceeded.
            const qv::Vec4 p = lobby.At(x, y);
            model += std::abs(p.r - 0.082f) + std::abs(p.g - 0.125f) + std::abs(p.b - 0.227f) > 0.25f;
        }
    EXPECT_GT(model, 1500) << "the selected character stands in the card";
}

INSTANTIATE_TEST_SUITE_P(Languages, ScreensScreenshotTest, ::testing::Values(eLANGUAGE::Korea, eLANGUAGE::English));

}  // namespace
