#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "engine/core/SceneManager.h"
#include "game/screens/UIGP_AbilitySelect.h"
#include "game/screens/UIG_Main.h"
#include "game/stage/UScene_Ingame.h"
#include "game/ui/UI_Manager.h"
#include "tests/game/screens/HudTestKit.h"
#include "tests/game/screens/StageWindowTest.h"

namespace qv::test {
namespace {

// The stage with its HUD on a real window: the starting offer over the first wave, then the HUD alone.
class HudScreenshotTest : public StageWindowTest {
protected:
    HudScreenshotTest() : StageWindowTest(7) {}

    // Enters the first stage level in `language` and answers the frame with the starting offer open.
    PixelImage OfferShot(const char* language) {
        engine.options().language = language;
        MakeUiFrame();
        EXPECT_TRUE(engine.scenes().LoadScene("Map01"));
        InstallStageHud();
        UScene_Ingame::Inst()->NormalRegion_ReadyTime = 0.2f;
        StepFrames(40, 1.0 / 60);  // the ready countdown, the first wave and the offer's opening
        return Frame();
    }

    static float Brightness(const Vec4& p) { return (p.r + p.g + p.b) / 3; }
};

TEST_F(HudScreenshotTest, AbilityOfferAndHudInKoreanAndEnglish) {
    struct Case {
        const char* language;
        const char* offerFile;
        const char* hudFile;
    };
    for (const Case& c : {Case{"ko", "hud_offer_ko.png", "hud_ko.png"}, Case{"en", "hud_offer_en.png", "hud_en.png"}}) {
        SCOPED_TRACE(c.language);
        const PixelImage offer = OfferShot(c.language);
        ASSERT_EQ(offer.width, 1280);
        ASSERT_EQ(offer.height, 720);
        Keep(offer, c.offerFile);
        auto* popup = UI_Manager::Inst()->GetPopup<UIGP_AbilitySelect>();
        ASSERT_NE(popup, nullptr);

        // The 1040x640 panel in the middle over the dimmed stage, its header on top, three cards in a row
        // (300x380, 320 apart, 30 below the middle) each with its dark icon well, its name and what it does.
        EXPECT_LT(Brightness(offer.At(40, 360)), 0.25f) << "dimmed stage at the left edge";
        ExpectColor(offer, 150, 620, "#1c2740", "panel, lower left");
        ExpectColor(offer, 1120, 76, "#2c3c60", "header");
        for (int i = 0; i < 3; ++i) {
            const int cx = 640 + (i - 1) * 320;
            ExpectColor(offer, cx - 140, 400, "#2c3c60", "card edge");
            ExpectColor(offer, cx + 61, 290, "#141c30", "icon well");
            EXPECT_GT(BrightPixels(offer, cx - 130, 365, cx + 130, 420, 0.8f), 20) << "card " << i << " has a name";
            EXPECT_GT(BrightPixels(offer, cx - 130, 440, cx + 130, 560, 0.7f), 60)
                << "card " << i << " says what it does";
        }
        EXPECT_GT(BrightPixels(offer, 200, 40, 1080, 112, 0.5f), 50) << "title text";

        popup->OnSelectAbility(0);
        StepFrames(30, 1.0 / 60);
        const PixelImage hud = Frame();
        Keep(hud, c.hudFile);
        // The HUD over the stage: HP bar top left (red fill), timer text top right beside the pause button
        // top right, the skill button bottom right.
        ExpectColor(hud, 300, 80, "#e83a3a", "HP bar fill");
        EXPECT_GT(BrightPixels(hud, 880, 16, 1160, 72, 0.85f), 40) << "timer digits";
        ExpectColor(hud, 1200, 60, "#1c2740", "pause button");
        ExpectColor(hud, 1130, 615, "#e8643a", "skill button");
        UI_Manager::Inst()->OnChangeScene();
    }
}

TEST_F(HudScreenshotTest, PausePanelContinueOfferBossAnnouncementAndResult) {
    const PixelImage first = OfferShot("en");
    ASSERT_EQ(first.width, 1280);
    UI_Manager* ui = UI_Manager::Inst();
    UIG_Main* hud = UIG_Main::Inst();
    ui->GetPopup<UIGP_AbilitySelect>()->OnSelectAbility(0);
    StepFrames(2, 1.0 / 60);
    struct Case {
        const char* file;
        std::function<void()> open;
        int panelX, panelY;  // a point of the panel below its header
    };
    const Case cases[] = {
        {"popup_pause.png", [&] { hud->OnPause(); }, 300, 560},
        {"popup_continue.png", [&] { hud->OpenContinuePopup(); }, 300, 420},
        {"popup_boss.png",
         [&] {
             hud->OpenBossAppear(FBossAppearInfo{true, 20, 5000, 40, 1, 6000, 48, 1.2f});
         },
         220, 600},
        {"popup_result.png", [&] { hud->OpenResultPopup(false); }, 260, 400},
    };
    for (const Case& c : cases) {
        c.open();
        StepFrames(30, 1.0 / 60);
        const PixelImage image = Frame();
        Keep(image, c.file);
        ExpectColor(image, c.panelX, c.panelY, "#1c2740", c.file);
        EXPECT_LT(Brightness(image.At(20, 700)), 0.25f) << c.file << ": the stage is dimmed";
        ui->OnChangeScene();
        StepFrames(2, 1.0 / 60);
    }
}

}  // namespace
}  // namespace qv::test
