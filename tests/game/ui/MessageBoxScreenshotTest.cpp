/*
 * Renders the title scene with a message box over it, once in Korean and once in English, and
 * checks the resulting pixels. The fixture gives each test its own data folder, Shot brings the
 * scene to a settled frame and returns it as an image, and the test samples fixed points and
 * counts bright pixels. Shot sets the language after loading the scene and before opening the box,
 * so the question is looked up in that language.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "game/frame/Constant.h"
#include "game/frame/UProjectMng.h"
#include "game/tables/UTableManager.h"
#include "game/ui/UI_Manager.h"
#include "tests/support/GlTest.h"

namespace {

// The title scene on a real window, with a quit question over it.
class MessageBoxScreenshotTest : public qv::test::GlTest {
protected:
    MessageBoxScreenshotTest() {
        static std::atomic<int> serial{0};
        // The process id separates test processes running side by side and the serial separates
        // fixtures within one: process 4242 uses qv_uishot_4242_0, then qv_uishot_4242_1.
        folder = std::filesystem::temp_directory_path() /
                 ("qv_uishot_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
        std::filesystem::create_directories(folder);
        Constant::SetDataFolder(folder);
    }
    ~MessageBoxScreenshotTest() override {
        Constant::SetDataFolder({});
        std::filesystem::remove_all(folder);
    }

    // Failures are reported with EXPECT because ASSERT cannot be used in a function that returns a
    // value.
    qv::PixelImage Shot(eLANGUAGE language) {
        UProjectMng::TimeScales().TimeScale_Scene = UProjectMng::TimeScales().TimeScale_UI =
            UProjectMng::TimeScales().TimeScale_Event = UProjectMng::TimeScales().TimeScale_Platform_FB = 1;
        EXPECT_TRUE(engine.scenes().LoadScene("Title"));
        StepFrames(40, 1.0 / 60);  // the title's fade-in
        UTableManager::Inst()->_String.Language = language;
        UI_Manager::Inst()->OpenMessageBox(eUI_MSG_BTN_TYPE::OkCancel, "T_POP_GOLDPROCESS", nullptr, nullptr);
        StepFrames(30, 1.0 / 60);  // the opening animation
        return Frame();
    }

    std::filesystem::path folder;
};

TEST_F(MessageBoxScreenshotTest, QuestionBoxInKoreanAndEnglish) {
    struct Case {
        eLANGUAGE language;
        const char* file;
    };
    qv::PixelImage shots[2];
    int i = 0;
    for (const Case& c : {Case{eLANGUAGE::Korea, "messagebox_ko.png"}, Case{eLANGUAGE::English, "messagebox_en.png"}}) {
        const qv::PixelImage image = Shot(c.language);
        ASSERT_EQ(image.width, 1280);
        ASSERT_EQ(image.height, 720);
        Keep(image, c.file);
        // The panel (760x420 in the middle) over the dimmed screen, OK on the left, Cancel on the right.
        const qv::Vec4 dim = image.At(60, 60);
        // The sampled point lies outside the panel, which spans x 260 to 1020 and y 150 to 570.
        EXPECT_LT(dim.r + dim.g + dim.b, 0.6f) << c.file;
        ExpectColor(image, 275, 300, "#1c2740", "panel", 0.03f);
        ExpectColor(image, 352, 470, "#3a8ee8", "OK button", 0.03f);
        ExpectColor(image, 928, 470, "#56607a", "Cancel button", 0.03f);
        EXPECT_GT(BrightPixels(image, 300, 238, 980, 438), 400) << "the question is written: " << c.file;
        EXPECT_GT(BrightPixels(image, 380, 460, 580, 524), 60) << "the OK label: " << c.file;
        EXPECT_GT(BrightPixels(image, 700, 460, 900, 524), 60) << "the Cancel label: " << c.file;
        shots[i++] = image;
    }
    // Counts pixels whose red value differs within the 680 by 200 question area; more than 500 of
    // 136000 must change.
    int differing = 0;
    for (int y = 238; y < 438; ++y)
        for (int x = 300; x < 980; ++x) differing += shots[0].At(x, y).r != shots[1].At(x, y).r;
    EXPECT_GT(differing, 500) << "the two languages show different text";
}

}  // namespace
