/*
 * Checks how popups are stacked, closed, and allowed to pause the game. Popups come either from
 * templates, some written here as JSON, or from components built by hand and handed to
 * _PostOpenPopup, which puts them on the same stack. The tests then close them through the back
 * key, their own OnClose or a scene change, and compare the popup list, the objects under the
 * popup root, the pause count and the time scales. Objects are destroyed a frame after closing, so
 * the checks on child counts come after a frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/account/UGlobalData.h"
#include "engine/core/Time.h"
#include "game/ui/UI_Manager.h"
#include "tests/game/ui/UiTest.h"

namespace {

constexpr const char* kPausing = R"({"name": "Pausing", "components": [
  {"type": "RectTransform"}, {"type": "UIB_Popup", "bAutoPause": true}]})";

// The flag is written as a JSON literal, so PopupJson(false) yields "bEnableOpenPausePopup":
// false.
std::string PopupJson(bool enableOpenPause) {
    return std::string(R"({"name": "P", "components": [{"type": "UIB_Popup", "bEnableOpenPausePopup": )") +
           (enableOpenPause ? "true" : "false") + "}]}";
}

// A popup that keeps itself open whatever is asked (the way the terms popup does).
class StubbornPopup : public UIB_Popup {
public:
    // The base is not called, so the popup neither leaves the stack nor is destroyed through this
    // path.
    void OnClose() override {}
};

class PopupStackTest : public UiTest {};

TEST_F(PopupStackTest, BackKeyInTheLobbyClosesNewestFirstThenAsksToQuit) {
    // The back key acts by scene type, so setting the type is enough here and the lobby need not
    // be loaded.
    mng->SceneType = eSCENE_TYPE::Lobby;
    for (const char* body : {"first", "second", "third"})
        ui->OpenMessageBox_Str(eUI_MSG_BTN_TYPE::Done, body, nullptr, nullptr);
    for (const char* expected : {"third", "second", "first"}) {
        auto* last = dynamic_cast<UIBP_MessageBox*>(ui->GetPopupLast());
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(last->T_Body->text, expected);
        PressBack();
    }
    EXPECT_FALSE(ui->IsOpenPopup());
    EXPECT_EQ(ui->Tr_Popup->transform().childCount(), 0) << "closed boxes are destroyed";

    // With the stack empty, the same key opens a quit question instead. Opening it must not
    // request the quit; pressing OK does.
    PressBack();
    auto* quit = dynamic_cast<UIBP_MessageBox*>(ui->GetPopupLast());
    ASSERT_NE(quit, nullptr);
    EXPECT_EQ(quit->T_Body->text, Str("T_GameEnd_Sub"));
    EXPECT_TRUE(Shown(quit, "Panel/OkCancel"));
    EXPECT_FALSE(engine.quitRequested());
    Click(quit, "Panel/OkCancel/Btn_Ok");
    EXPECT_TRUE(engine.quitRequested());
}

// Pausing is counted, not switched: with two holders, closing either one leaves the scale at 0,
// and closing the other brings it back to 1. Both closing orders are run.
TEST_F(PopupStackTest, TwoPausingPopupsHoldTheTimeScaleUntilBothClose) {
    for (bool olderFirst : {true, false}) {
        UIB_Popup* older = ui->OpenPopup(Parse(kPausing));
        UIB_Popup* newer = ui->OpenPopup(Parse(kPausing));
        ASSERT_NE(older, nullptr);
        ASSERT_NE(newer, nullptr);
        EXPECT_EQ(UProjectMng::TimeScales().TimeScale_UI, 0.0f);
        (olderFirst ? older : newer)->OnClose();
        EXPECT_EQ(qv::Time::timeScale(), 0.0f) << "one pausing popup is still open";
        (olderFirst ? newer : older)->OnClose();
        EXPECT_EQ(qv::Time::timeScale(), 1.0f);
        EXPECT_EQ(ui->GetPauseRefCount(), 0);
        Frame();
    }
}

// One popup that forbids the pause popup is enough, wherever it sits: true, false, true gives
// false although the newest allows it. An empty stack gives true.
TEST_F(PopupStackTest, ThePausePopupMayOpenOnlyOverPopupsThatAllowIt) {
    struct Case {
        std::vector<bool> open;
        bool expected;
    };
    for (const Case& c : {Case{{}, true}, Case{{true}, true}, Case{{false}, false}, Case{{true, false, true}, false},
                          Case{{true, true}, true}}) {
        for (bool allow : c.open) ui->OpenPopup(Parse(PopupJson(allow)));
        EXPECT_EQ(ui->IsOpenPausePopup(), c.expected) << c.open.size() << " popups";
        // Empties the stack so that the popups of one case do not count in the next.
        ui->OnChangeScene();
        Frame();
    }
}

TEST_F(PopupStackTest, ASceneChangeClosesEveryPopupEvenWhenOneDeclines) {
    ui->OpenPopup(Parse(kPausing));
    ui->OpenMessageBox_Str(eUI_MSG_BTN_TYPE::OkCancel, "box", nullptr, nullptr);
    auto* stubborn = qv::GameObject::Create("Stubborn")->AddComponent<StubbornPopup>();
    ui->_PostOpenPopup(stubborn);
    int closedNotices = 0;
    // The stubborn popup's own OnClose does nothing, so a notice here can come only from the
    // forced closing. It must arrive exactly once.
    stubborn->_CloseDelegate += [&](UIB_Window*) { ++closedNotices; };
    // Two fingers on the screen: every popup's own close declines.
    engine.input().SetMultiTouchEnabled(true);  // the title screen switches it off, a stage on
    engine.input().QueueTouch(1, {5, 5}, qv::TouchPhase::Began);
    engine.input().QueueTouch(2, {9, 5}, qv::TouchPhase::Began);
    Frame();
    ASSERT_EQ(engine.input().touchCount(), 2);

    UGlobalData::Inst()->GetGlobalData().EnableTutorial_Start = 2;  // no first-run guide over the lobby
    mng->OpenScene("Lobby", false);
    // Waits for the scene and for the fade, since the lobby may be active while the fade still
    // runs. The limit of 80 frames keeps a stuck change from hanging the test; the assertion after
    // it reports that case.
    for (int i = 0; i < 80 && !(ActiveScene() == "Lobby" && ui->GetFadeType() == UI_Manager::eFADE_TYPE::None); ++i)
        Frame();
    ASSERT_EQ(ActiveScene(), "Lobby");
    EXPECT_FALSE(ui->IsOpenPopup());
    EXPECT_EQ(ui->Tr_Popup->transform().childCount(), 0);
    EXPECT_EQ(closedNotices, 1);
    // The pausing popup was closed by force, and its hold on the time scale must be released as
    // well.
    EXPECT_EQ(ui->GetPauseRefCount(), 0);
    EXPECT_EQ(qv::Time::timeScale(), 1.0f);
}

TEST_F(PopupStackTest, OpeningByPathAndFailedOpens) {
    UIB_Popup* box = ui->OpenPopup(FUIPrefabPath{eUI_PREFAB_FORDER::Common, "UIBP_MessageBox"});
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(&box->transform().parent()->gameObject(), ui->Tr_Popup.get());
    EXPECT_NE(ui->OpenPopup<UIBP_MessageBox>(FUIPrefabPath{eUI_PREFAB_FORDER::Common, "UIBP_MessageBox"}), nullptr);
    box->OpenCommonPopup("UIBP_MessageBox");  // what a button bound in a template does
    ASSERT_EQ(ui->GetPopupList().size(), 3u);

    // Pairs a failing way to open a popup with a fragment of the log message it must leave.
    struct Case {
        const char* what;
        std::function<UIB_Popup*()> open;
        const char* message;
    };
    const std::vector<Case> cases{
        {"missing template",
         [&] {
             return ui->OpenPopup(FUIPrefabPath{eUI_PREFAB_FORDER::Lobby, "Nope"});
         },
         "경로 잘못 : Lobby/UI/Prefab/Nope"},
        {"not a popup",
         [&] {
             return ui->OpenPopup(FUIPrefabPath{eUI_PREFAB_FORDER::Common, "UI_Root"});
         },
         "Common/UI/Prefab/UI_Root"},
        {"no template", [&] { return ui->OpenPopup(static_cast<const qv::Template*>(nullptr)); }, "OpenPopup"},
        {"other kind", [&] { return ui->OpenPopup<StubbornPopup>(Parse(kPausing)); }, "another kind"},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case keeps a message of an earlier case from satisfying this
        // one.
        qv::LogCapture log;
        const std::size_t before = ui->GetPopupList().size();
        UIB_Popup* popup = c.open();
        EXPECT_EQ(popup, nullptr) << c.what;
        EXPECT_TRUE(log.Contains(c.message)) << c.what;
        // In the "other kind" case the template is a valid popup, just not a StubbornPopup. The
        // call returns null, but the stack size is not compared for it.
        if (std::string(c.what) != "other kind") {
            EXPECT_EQ(ui->GetPopupList().size(), before) << c.what;
        }
    }
    Frame();
    EXPECT_EQ(static_cast<std::size_t>(ui->Tr_Popup->transform().childCount()), ui->GetPopupList().size())
        << "a copy that is no popup goes";
}

// Closing a popup refreshes the one below it. With CloseDestroy off, the closed popup leaves the
// stack and is deactivated, and its object is kept.
TEST_F(PopupStackTest, ClosingTellsTheOthersAndAHiddenPopupLeavesTheStack) {
    struct Counting : UIB_Popup {
        int refreshed = 0;
        void OnRefreshPopup() override { ++refreshed; }
    };
    auto* below = qv::GameObject::Create("Below")->AddComponent<Counting>();
    ui->_PostOpenPopup(below);
    UIB_Popup* kept =
        ui->OpenPopup(Parse(R"({"name": "Kept", "components": [{"type": "UIB_Popup", "CloseDestroy": false}]})"));
    kept->OnClose();
    EXPECT_EQ(below->refreshed, 1);
    EXPECT_FALSE(kept->gameObject().activeSelf());
    EXPECT_EQ(ui->GetPopupLast(), below);
    Frame();
    EXPECT_FALSE(kept->gameObject().IsDestroying()) << "hidden, not destroyed";
}

}  // namespace
