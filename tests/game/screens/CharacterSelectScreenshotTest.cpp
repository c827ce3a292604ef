/*
 * Renders lobby popups over the title scene in a real window, in Korean and English, and keeps the
 * pictures. Shot does the work: it loads the title once per test, sets the language, opens a
 * popup, lets it settle and returns the frame. The tests then check a few pixels and labels,
 * loosely enough that small changes of the artwork do not fail them.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "game/frame/Constant.h"
#include "game/frame/UProjectMng.h"
#include "game/screens/UILP_CharacterSelect.h"
#include "game/tables/UTableManager.h"
#include "game/ui/UI_Manager.h"
#include "tests/support/GlTest.h"

namespace {

// The character popup on a real window over the title scene.
class CharacterSelectScreenshotTest : public qv::test::GlTest {
protected:
    CharacterSelectScreenshotTest() {
        // The process ID separates test programs running side by side and the serial separates
        // tests in one process, so no two share saved data.
        static std::atomic<int> serial{0};
        folder = std::filesystem::temp_directory_path() /
                 ("qv_charshot_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
        std::filesystem::create_directories(folder);
        Constant::SetDataFolder(folder);
    }
    ~CharacterSelectScreenshotTest() override {
        // Drops the path first, so nothing is directed to the folder once it is deleted.
        Constant::SetDataFolder({});
        std::filesystem::remove_all(folder);
    }

    qv::PixelImage Shot(eLANGUAGE language, const char* prefab = "UILP_CharterSelect") {
        // The factors are static and may still hold values from an earlier test; a 0 among them
        // would stop the game clock.
        UProjectMng::TimeScales().TimeScale_Scene = UProjectMng::TimeScales().TimeScale_UI =
            UProjectMng::TimeScales().TimeScale_Event = UProjectMng::TimeScales().TimeScale_Platform_FB = 1;
        if (!titleLoaded) {
            EXPECT_TRUE(engine.scenes().LoadScene("Title"));
            // 40 frames at 1/60 s are about 0.67 s for the title to start and settle.
            StepFrames(40, 1.0 / 60);
            titleLoaded = true;
        }
        // Set before the popup opens, so its labels are filled in the wanted language.
        UTableManager::Inst()->_String.Language = language;
        UI_Manager::Inst()->OnChangeScene();
        StepFrames(1, 1.0 / 60);
        opened = UI_Manager::Inst()->OpenPopup(FUIPrefabPath{eUI_PREFAB_FORDER::Lobby, prefab});
        // Null for popups of other classes, which is why the plain pointer is kept as well.
        popup = dynamic_cast<UILP_CharacterSelect*>(opened);
        // Half a second for the popup to finish opening before the picture is taken.
        StepFrames(30, 1.0 / 60);
        return Frame();
    }

    bool titleLoaded = false;
    UIB_Popup* opened = nullptr;
    UILP_CharacterSelect* popup = nullptr;
    std::filesystem::path folder;
};

TEST_F(CharacterSelectScreenshotTest, CharacterPopupInKoreanAndEnglish) {
    struct Case {
        eLANGUAGE language;
        const char* file;
        const char* selectLabel;
    };
    for (const Case& c : {Case{eLANGUAGE::Korea, "charselect_ko.png", "선택"},
                          Case{eLANGUAGE::English, "charselect_en.png", "Select"}}) {
        const qv::PixelImage image = Shot(c.language);
        ASSERT_NE(popup, nullptr);
        ASSERT_EQ(image.width, 1280);
        Keep(image, c.file);
        EXPECT_EQ(popup->T_SelectBtn->text, c.selectLabel);
        // The model picture (the filmed character over the camera's backdrop) is not a flat fill.
        const qv::Vec4 backdrop = image.At(180, 200);
        EXPECT_GT(PixelsUnlike(image, 110, 140, 490, 460, backdrop), 2000) << c.file << ": no character on show";
    }
}

// The other lobby popups, kept for a look; each must open and draw its panel.
TEST_F(CharacterSelectScreenshotTest, OtherLobbyPopupsInBothLanguages) {
    for (const char* prefab :
         {"UILP_StageRandomBox", "UILP_AbillityManual", "UILP_CashShop", "UIBP_Option", "UIBP_Opt_Coupon"})
        for (auto [language, suffix] :
             {std::pair{eLANGUAGE::Korea, "_ko.png"}, std::pair{eLANGUAGE::English, "_en.png"}}) {
            const qv::PixelImage image = Shot(language, prefab);
            ASSERT_NE(opened, nullptr) << prefab;
            Keep(image, std::string(prefab) + suffix);
            const qv::Vec4 panel = image.At(640, 200);
            // The three channels add up to 3 for white; below 1.2 the average is under 0.4, dark
            // enough to be the panel.
            EXPECT_LT(panel.r + panel.g + panel.b, 1.2f) << prefab << ": the dark panel is in the middle";
        }
}

}  // namespace
