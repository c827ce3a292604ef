/*
 * Checks that the window's size and full-screen flag survive a restart, and that unusable saved
 * states are refused. The first test works on files alone: it loads good and bad texts, then saves
 * a state and reads it back. The second opens real windows on a virtual display, changes their
 * size, closes them and reads what was left in the file. Closing comes before reading there,
 * because the check is about what remains once the platform is gone.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <thread>
#include <tuple>

#include "engine/platform/WindowPlatform.h"
#include "engine/platform/VirtualDisplay.h"
#include "engine/platform/WindowState.h"
#include "tests/support/EngineTest.h"

namespace {

namespace fs = std::filesystem;
using qv::WindowState;

// Removes what an earlier run may have left before writing. Empty text leaves no file at all,
// which gives the "none" case and a fresh target for saving.
fs::path StateFile(const std::string& name, const std::string& text) {
    const fs::path file = fs::path(testing::TempDir()) / ("window_state_" + name + ".json");
    fs::remove(file);
    // The temporary stream is closed at the end of this statement, so the text is on file before
    // the path is returned.
    if (!text.empty()) std::ofstream(file) << text;
    return file;
}

// Each bad text breaks one thing: a size out of range, a number given as a string, a missing field
// or cut-off JSON. One bad field rejects the whole state; nothing is filled in from defaults.
TEST(WindowStateTest, OnlyASaneKeptStateIsTaken) {
    const struct {
        const char* name;
        const char* text;
        bool taken;
    } cases[] = {
        {"none", "", false},
        {"good", R"({"width": 900, "height": 500, "fullscreen": true})", true},
        {"tiny", R"({"width": 10, "height": 500, "fullscreen": false})", false},
        {"huge", R"({"width": 900, "height": 99999, "fullscreen": false})", false},
        {"text", R"({"width": "900", "height": 500, "fullscreen": false})", false},
        {"partial", R"({"width": 900, "height": 500})", false},
        {"damaged", R"({"width": 900, "hei)", false},
    };
    for (const auto& c : cases) {
        const std::optional<WindowState> state = qv::LoadWindowState(StateFile(c.name, c.text));
        EXPECT_EQ(state.has_value(), c.taken) << c.name;
        if (state) {
            EXPECT_EQ((std::tuple{state->width, state->height, state->fullscreen}), (std::tuple{900, 500, true}));
        }
    }
    const fs::path file = StateFile("saved", "");
    ASSERT_TRUE(qv::SaveWindowState(file, {1024, 600, false}));
    const std::optional<WindowState> back = qv::LoadWindowState(file);
    ASSERT_TRUE(back);
    EXPECT_EQ((std::tuple{back->width, back->height, back->fullscreen}), (std::tuple{1024, 600, false}));
}

// A real window on the virtual display opens as it was kept and keeps what the player changed.
class WindowStateGlTest : public qv::test::EngineTest {
protected:
    std::unique_ptr<qv::Platform> Open(const fs::path& stateFile) {
        std::string why;
        // The display must exist before the window is made. A null result lets the caller skip the
        // test on machines that cannot provide one.
        if (!qv::EnsureVirtualDisplay(why)) return nullptr;
        qv::WindowOptions options;
        options.vsync = false;
        options.stateFile = stateFile;
        return qv::CreateWindowPlatform(engine, options);
    }

    // The window system answers a resize with events; on a loaded machine they can take a while.
    void PumpUntil(qv::Platform& platform, const std::function<bool()>& done) {
        // Waits about three seconds at most, 300 rounds of 10 ms. Running out is no failure here;
        // the expectation after the call reports it.
        for (int i = 0; i < 300; ++i) {
            platform.PollEvents();
            if (done()) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
};

TEST_F(WindowStateGlTest, TheWindowReopensAtItsKeptSizeAndKeepsTheNewOne) {
    const fs::path file = StateFile("window", R"({"width": 900, "height": 500, "fullscreen": false})");
    auto platform = Open(file);
    if (!platform) GTEST_SKIP() << "no window on the virtual display";
    EXPECT_EQ(engine.screen().width, 900);
    EXPECT_EQ(engine.screen().height, 500);
    EXPECT_FALSE(engine.screen().fullScreen);

    // The game's start-up resolution leaves the player's size alone; a later request is carried out.
    engine.screen().SetResolution(1296, 720, false);
    PumpUntil(*platform, [&] { return !engine.screen().resolutionRequested; });
    EXPECT_EQ((std::pair{engine.screen().width, engine.screen().height}), (std::pair{900, 500}));
    engine.screen().SetResolution(1000, 600, false);
    PumpUntil(*platform, [&] { return engine.screen().width == 1000; });
    // Destroys the window before the file is read, so the 1000 by 600 must have been saved by
    // then.
    platform.reset();
    const std::optional<WindowState> kept = qv::LoadWindowState(file);
    ASSERT_TRUE(kept);
    EXPECT_EQ((std::tuple{kept->width, kept->height, kept->fullscreen}), (std::tuple{1000, 600, false}));

    qv::SaveWindowState(file, {800, 450, true});
    platform = Open(file);
    ASSERT_TRUE(platform);
    EXPECT_TRUE(engine.screen().fullScreen) << "full screen, as the game was left";
    platform.reset();
    // Full screen must not overwrite the windowed size: the file still has to say 800 by 450.
    const std::optional<WindowState> again = qv::LoadWindowState(file);
    ASSERT_TRUE(again);
    EXPECT_EQ((std::tuple{again->width, again->height, again->fullscreen}), (std::tuple{800, 450, true}))
        << "the size out of full screen is kept for the next windowed start";
}

}  // namespace
