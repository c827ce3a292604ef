/*
 * Checks the UI manager's screen-wide services: fades, the loading display, the timed log line and
 * the popup stack with its pause. Each test starts after the opening fade has finished, then calls
 * the manager and steps frames. A frame is a sixteenth of a second here, so 4 frames are 0.25 s,
 * and the tests count frames to land before or after a moment of change. The popup tests use
 * hand-built dialogs that can note the order in which they close.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/tables/FText.h"
#include "game/ui/UIB_Popup.h"
#include "tests/game/frame/SceneFlowTest.h"

namespace {

using Fade = UI_Manager::eFADE_TYPE;

class UI_ManagerTest : public SceneFlowTest {
protected:
    // A fade still running would make the manager drop the fade requests of the tests, so it is
    // waited out first.
    void SetUp() override {
        Frame();
        UntilFadeDone();
    }
};

// Accepted requests add 1 to done and refused ones would add 100, so a final 2 means that both
// accepted callbacks ran once and no refused one ran. Each refusal logs one error: two during the
// fade-out, one while held black, one during the fade-in.
TEST_F(UI_ManagerTest, FadeRequestsTheStateDoesNotAllowAreDropped) {
    int done = 0;
    ui->OnFadeOut([&] { ++done; });
    qv::LogCapture log;
    ui->OnFadeOut([&] { done += 100; });  // during a fade-out
    ui->OnFadeIn([&] { done += 100; });
    for (int i = 0; i < 12; ++i) Frame();
    EXPECT_EQ(ui->GetFadeType(), Fade::FadeKeep);
    ui->OnFadeOut([&] { done += 100; });  // held black
    EXPECT_EQ(log.Errors().size(), 3u);
    ui->OnFadeIn([&] { ++done; });
    ui->OnFadeOut([&] { done += 100; });  // during a fade-in
    UntilFadeDone();
    EXPECT_EQ(done, 2);
    EXPECT_EQ(log.Errors().size(), 4u);
    EXPECT_TRUE(ui->IsEnableInput());
}

TEST_F(UI_ManagerTest, FadeInFromClearStartsOpaqueAndRunsInRealTime) {
    UProjectMng::TimeScales().TimeScale_UI = 0;  // a paused game fades all the same
    UProjectMng::CalcTimeScale();
    ui->OnFadeIn(nullptr);
    EXPECT_TRUE(ui->Img_Fade->gameObject().activeSelf());
    EXPECT_EQ(ui->Img_Fade->color, (qv::Vec4{0, 0, 0, 1}));
    EXPECT_FALSE(ui->IsEnableInput());
    for (int i = 0; i < 4; ++i) Frame();  // a quarter second
    // Half the opacity is gone after 0.25 s although the UI time scale is 0, so the fade does not
    // depend on game time.
    EXPECT_NEAR(ui->Img_Fade->color.a, 0.5f, 1e-4f);
    UntilFadeDone();
    EXPECT_FALSE(ui->Img_Fade->gameObject().activeSelf());
}

TEST_F(UI_ManagerTest, LoadingDisplayShowsRoundedPercentABarAndATip) {
    ui->OnLoadingBegin();
    EXPECT_TRUE(ui->Obj_Loading->activeSelf());
    EXPECT_EQ(ui->T_LoadingProgress->text, "Loading 0%");
    EXPECT_EQ(ui->Img_LoadingBar->fillAmount, 0);
    const std::string tip = ui->T_LoadingTip->text;
    EXPECT_EQ(tip, FText::Get(ui->LoadingTipIDs.front()));
    EXPECT_FALSE(tip.empty());
    struct Case {
        float rate;
        const char* shown;
    };
    // Halves round to the even number: 0.125 is 12.5 percent and shows 12, 0.375 is 37.5 and shows
    // 38. The bar takes the rate unrounded.
    for (const Case& c : {Case{0.9f, "Loading 90%"}, Case{0.125f, "Loading 12%"}, Case{0.375f, "Loading 38%"},
                          Case{1.0f, "Loading 100%"}}) {
        ui->OnLoadingProc(c.rate);
        EXPECT_EQ(ui->T_LoadingProgress->text, c.shown);
        EXPECT_FLOAT_EQ(ui->Img_LoadingBar->fillAmount, c.rate);
    }
    ui->OnLoadingEnd();
    EXPECT_FALSE(ui->Obj_Loading->activeSelf());
    ui->OnLoadingBegin();
    EXPECT_NE(ui->T_LoadingTip->text, tip) << "the next load shows the next tip";
}

TEST_F(UI_ManagerTest, LogLineHidesAfterItsGameTimeAndANewLineRestartsTheDelay) {
    qv::GameObject& line = ui->T_Log->gameObject();
    ui->Log("first", 0.5f);
    EXPECT_EQ(ui->T_Log->text, "first");
    EXPECT_TRUE(line.activeSelf());
    for (int i = 0; i < 6; ++i) Frame();  // 0.375 s
    ui->Log("second", 0.5f);
    // By now 0.75 s have passed since the first line but only 0.375 s since the second. Three more
    // frames make 0.5625 s, past the second line's 0.5 s.
    for (int i = 0; i < 6; ++i) Frame();  // the first delay would be over
    EXPECT_TRUE(line.activeSelf());
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_FALSE(line.activeSelf());

    ui->Log("stays", 0.25f);
    // A duration of 0 means no hiding, and it also cancels the 0.25 s delay set just before; the
    // line is still there after 1.25 s.
    ui->Log("stays", 0);
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_TRUE(line.activeSelf());
    EXPECT_EQ(ui->T_Log->text, "stays");
}

class Dialog : public UIB_Popup {
public:
    // Not owned; the string belongs to the test and must outlive the dialog. Null means the
    // closing is not recorded.
    std::string* closed = nullptr;
    void OnClose() override {
        if (closed) *closed += gameObject().name();
        UIB_Popup::OnClose();
    }
};

TEST_F(UI_ManagerTest, PausingPopupsHoldTheUiPauseUntilTheLastCloses) {
    auto open = [&](const char* name, bool pause) {
        auto* d = qv::GameObject::Create(name)->AddComponent<Dialog>();
        // Set before the popup is handed over, because the pause is taken when it joins the stack.
        d->bAutoPause = pause;
        return static_cast<Dialog*>(ui->_PostOpenPopup(d));
    };
    Dialog* a = open("A", true);
    EXPECT_EQ(&a->transform().parent()->gameObject(), ui->Tr_Popup.get());
    Dialog* b = open("B", true);
    EXPECT_EQ(qv::Time::timeScale(), 0.0f);
    a->OnClose();
    EXPECT_EQ(qv::Time::timeScale(), 0.0f);
    b->OnClose();
    EXPECT_EQ(qv::Time::timeScale(), 1.0f);
    EXPECT_FALSE(ui->IsOpenPopup());
    EXPECT_TRUE(ui->IsOpenPausePopup());
}

// Names are appended as the dialogs close, so "321" proves the order from newest to oldest. The
// two extra OnPause calls have no matching release, and the scene change must still bring the
// count to 0 and the UI scale to 1.
TEST_F(UI_ManagerTest, ASceneChangeClosesEveryPopupNewestFirstAndResetsThePause) {
    std::string closed;
    for (const char* name : {"1", "2", "3"}) {
        auto* d = qv::GameObject::Create(name)->AddComponent<Dialog>();
        d->closed = &closed;
        ui->_PostOpenPopup(d);
    }
    ui->OnPause();
    ui->OnPause();  // unbalanced holders
    EXPECT_FALSE(ui->IsOpenPausePopup());
    ui->OnChangeScene();
    EXPECT_EQ(closed, "321");
    EXPECT_FALSE(ui->IsOpenPopup());
    EXPECT_EQ(ui->GetPauseRefCount(), 0);
    EXPECT_EQ(UProjectMng::TimeScales().TimeScale_UI, 1.0f);
}

}  // namespace
