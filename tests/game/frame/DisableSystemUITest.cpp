/*
 * Checks the call that hides the system bars, with a recording host in place of the Android one.
 * DisableNavUI goes from activity to window to decor view and then hands the flags to the host.
 * Host and handles are static, so each test sets or clears what it relies on.
 */
#include <gtest/gtest.h>

#include "game/frame/DisableSystemUI.h"

namespace {

// The addresses of its own members serve as handles. Each lookup answers null for a wrong parent,
// so a skipped step shows in the recorded view.
class RecordingHost : public ISystemUIHost {
public:
    int activity = 0, window = 0, view = 0;
    Handle calledActivity = nullptr, calledView = nullptr;
    int flags = 0;
    int calls = 0;

    Handle CurrentActivity() override { return &activity; }
    Handle WindowOf(Handle a) override { return a == &activity ? &window : nullptr; }
    Handle DecorViewOf(Handle w) override { return w == &window ? &view : nullptr; }
    void RunSetSystemUiVisibility(Handle a, Handle v, int f) override {
        calledActivity = a;
        calledView = v;
        flags = f;
        ++calls;
    }
};

TEST(DisableSystemUI, AsksTheDecorViewForImmersiveStickyFullScreen) {
    auto host = std::make_shared<RecordingHost>();
    DisableSystemUI::SetHost(host);
    DisableSystemUI::DisableNavUI();
    DisableSystemUI::SetHost(nullptr);

    EXPECT_EQ(host->calls, 1);
    EXPECT_EQ(host->flags, 5894);
    EXPECT_EQ(host->flags & DisableSystemUI::SYSTEM_UI_FLAG_IMMERSIVE, 0);
    EXPECT_EQ(host->calledActivity, &host->activity);
    EXPECT_EQ(host->calledView, &host->view);
    EXPECT_EQ(DisableSystemUI::windowInstance, &host->window);
    EXPECT_EQ(DisableSystemUI::viewInstance, &host->view);
}

TEST(DisableSystemUI, DoesNothingWithoutAHost) {
    // Cleared first, because the earlier test leaves its handle here.
    DisableSystemUI::activityInstance = nullptr;
    DisableSystemUI::DisableNavUI();
    EXPECT_EQ(DisableSystemUI::activityInstance, nullptr);
}

}  // namespace
