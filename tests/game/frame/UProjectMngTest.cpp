/*
 * Runs the project manager through scene changes, back key presses, input-ignore tokens and the
 * in-app review, on a fixture that supplies the engine, the managers and a recorder of music
 * requests. The scene tests record a snapshot after every frame and then search the list for the
 * moments that matter, so they check order and duration as well as the end state. The other groups
 * call the managers directly and read back popups, log errors or the input state. Most tests first
 * let the title's opening fade finish, because input is blocked while it runs.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "game/frame/CAutoIgnoreInput.h"
#include "game/ui/UIB_Popup.h"
#include "tests/game/frame/SceneFlowTest.h"

namespace {

using Fade = UI_Manager::eFADE_TYPE;

// One frame of a scene change as the player sees it.
struct Shot {
    // Real and game time are kept side by side because the change stops the game clock while fades
    // and waits go on in real time.
    double real;
    double game;
    std::string scene;
    Fade fade;
    float alpha;
    float timeScale;
    bool loading;
    std::string progress;
    // Number of music requests so far, which dates a request to a frame.
    std::size_t music;
};

// Records a scene change frame by frame. RunChange collects the shots and First finds the frame
// where a condition first holds; the tests then compare shots by index.
class SceneChangeTest : public SceneFlowTest {
protected:
    Shot Take() {
        const qv::Image* fade = ui->Img_Fade.get();
        // The values follow the member order of Shot. An inactive fade image counts as alpha 0,
        // whatever colour it still holds, because nothing of it is drawn.
        return {qv::Time::realtimeSinceStartup(),
                engine.clock().time,
                ActiveScene(),
                ui->GetFadeType(),
                fade->gameObject().activeSelf() ? fade->color.a : 0.0f,
                qv::Time::timeScale(),
                ui->Obj_Loading->activeSelf(),
                ui->T_LoadingProgress->text,
                bgm.requests.size()};
    }
    // Frames from now until the new scene has faded in.
    std::vector<Shot> RunChange(const std::string& scene, bool loading) {
        std::vector<Shot> shots;
        mng->OpenScene(scene, loading);
        // Taken before any frame runs, so shots[0] holds what OpenScene does at once, such as
        // starting the fade and stopping the clock.
        shots.push_back(Take());
        // The cap keeps a change that never finishes from hanging the test. The list then just
        // ends early, and the callers' checks on the found indices or on the last shot fail.
        for (int i = 0; i < 200; ++i) {
            Frame();
            shots.push_back(Take());
            // Both conditions are needed: the fade type can also be None in the loading scene,
            // between the display's fade-in and the load.
            if (ActiveScene() == scene && ui->GetFadeType() == Fade::None) break;
        }
        return shots;
    }
    static std::size_t First(const std::vector<Shot>& shots, auto pred) {
        for (std::size_t i = 0; i < shots.size(); ++i)
            if (pred(shots[i])) return i;
        // No match gives the size of the list, so callers assert the index is below size() before
        // they use it.
        return shots.size();
    }
};

TEST_F(SceneChangeTest, TitleStartsWithAFadeInAndNoMusic) {
    EXPECT_EQ(mng->SceneType, eSCENE_TYPE::Title);
    EXPECT_TRUE(engine.screen().resolutionRequested);
    EXPECT_EQ(engine.screen().height, 720);
    // The fade-in and the music requests are checked after one frame, once the title has had its
    // start.
    Frame();
    EXPECT_EQ(ui->GetFadeType(), Fade::FadeIn);
    EXPECT_FALSE(ui->IsEnableInput());
    // The manager stops the music; the title screen then starts the lobby's.
    EXPECT_EQ(bgm.requests, (std::vector{eSOUND_BGM_TYPE::None, eSOUND_BGM_TYPE::Lobby}));
    UntilFadeDone();
    EXPECT_TRUE(ui->IsEnableInput());
    EXPECT_FALSE(ui->Img_Fade->gameObject().activeSelf());
}

TEST_F(SceneChangeTest, WithoutTheLoadingDisplayTheLobbyLoadsUnderTheBlackCover) {
    Frame();
    UntilFadeDone();
    // Drops the requests made by the title, so the counts in the shots start at zero for this
    // change.
    bgm.requests.clear();
    UProjectMng::TimeScales().TimeScale_Event = 0.4f;  // a dying boss's slow motion does not outlive the scene
    const auto shots = RunChange("Lobby", false);

    // Fade out at once with the game clock stopped; the music keeps playing.
    EXPECT_EQ(shots[0].fade, Fade::FadeOut);
    EXPECT_EQ(shots[0].timeScale, 0.0f);
    EXPECT_EQ(shots[0].music, 0u);
    // FadeKeep marks the full cover: the fade-out is over and the black image stays up.
    const std::size_t black = First(shots, [](const Shot& s) { return s.fade == Fade::FadeKeep; });
    ASSERT_LT(black, shots.size());
    // Starts at 1 because each shot is compared with the one before it; the cover must darken on
    // every frame, without a pause or a step back.
    for (std::size_t i = 1; i < black; ++i) EXPECT_GT(shots[i].alpha, shots[i - 1].alpha) << i;
    // Measured on the real clock, since the game clock stands still during the whole fade.
    EXPECT_GT(shots[black].real - shots[0].real, ui->FadeDuration);
    EXPECT_EQ(shots[black].alpha, 1.0f);
    EXPECT_EQ(shots[black].scene, "Transient");

    // 0.1 s of real time in the loading scene although game time stands still.
    const std::size_t lobby = First(shots, [](const Shot& s) { return s.scene == "Lobby"; });
    ASSERT_LT(lobby, shots.size());
    // The small tolerance absorbs floating-point error in the difference of two clock readings.
    EXPECT_GE(shots[lobby].real - shots[black].real, 0.1 - 1e-9);
    for (std::size_t i = 0; i < lobby; ++i) {
        EXPECT_EQ(shots[i].timeScale, 0.0f) << i;
        // Exact equality is right here: with a time scale of 0 the game clock must not advance
        // even by a rounding error.
        EXPECT_EQ(shots[i].game, shots[0].game) << i;
        EXPECT_FALSE(shots[i].loading) << i;
        // Before the cover is complete the shot is compared with itself, so this line constrains
        // only the frames from black on; the rising part is checked above.
        EXPECT_EQ(shots[i].alpha, i < black ? shots[i].alpha : 1.0f) << "black until the lobby starts";
    }

    // The lobby starts: time resumes (the other factors are 1), its music, a fade-in.
    EXPECT_EQ(shots[lobby].timeScale, 1.0f);
    EXPECT_EQ(shots[lobby].fade, Fade::FadeIn);
    // The whole list is one entry: without the loading display there is no stop request before the
    // lobby's own music.
    EXPECT_EQ(bgm.requests, std::vector{eSOUND_BGM_TYPE::Lobby});
    EXPECT_EQ(mng->SceneType, eSCENE_TYPE::Lobby);
    EXPECT_GT(shots.back().real - shots[lobby].real, ui->FadeDuration);
    EXPECT_TRUE(ui->IsEnableInput());
    EXPECT_EQ(UProjectMng::Inst(), mng) << "the manager outlives the scenes";
}

TEST_F(SceneChangeTest, WithTheLoadingDisplayTheStageShowsItsProgress) {
    Frame();
    UntilFadeDone();
    bgm.requests.clear();
    // One object a frame spreads the build out, so that every progress step lands in a shot of its
    // own.
    engine.scenes().objectsPerFrame = 1;  // the stage builds over several frames
    const auto shots = RunChange("Map01", true);

    EXPECT_EQ(bgm.requests.front(), eSOUND_BGM_TYPE::None) << "music stops at once";
    // The stop request is already there in the shot taken before the first frame.
    EXPECT_EQ(shots[0].music, 1u);
    const std::size_t black = First(shots, [](const Shot& s) { return s.fade == Fade::FadeKeep; });
    ASSERT_LT(black, shots.size());
    EXPECT_EQ(shots[black].scene, "Transient");

    // After 0.1 s real time: loading display at 0%, faded in over the loading scene.
    const std::size_t shown = First(shots, [](const Shot& s) { return s.loading; });
    ASSERT_LT(shown, shots.size());
    EXPECT_GE(shots[shown].real - shots[black].real, 0.1 - 1e-9);
    EXPECT_EQ(shots[shown].progress, "Loading 0%");
    // The cover that hid the switch now lifts over the loading scene, so the player sees the
    // display, not the stage.
    EXPECT_EQ(shots[shown].fade, Fade::FadeIn);
    EXPECT_EQ(shots[shown].scene, "Transient");
    EXPECT_EQ(mng->SceneType, eSCENE_TYPE::Ingame);

    // The load runs only after the fade-in, its progress reported once a frame.
    const std::size_t loadStart = First(shots, [&](const Shot& s) { return s.progress != "Loading 0%"; });
    // The search begins at shot 0, so the label has to read 0% from the start of the change;
    // loadStart is then at least 1 and the shot before it exists.
    ASSERT_LT(loadStart, shots.size());
    EXPECT_EQ(shots[loadStart - 1].fade, Fade::None);
    std::vector<std::string> progress;
    // Collects the label of each loading frame that still belongs to the loading scene; the frame
    // in which the stage becomes active is added below, as it carries the last report.
    for (std::size_t i = loadStart; i < shots.size() && shots[i].scene == "Transient"; ++i)
        progress.push_back(shots[i].progress);
    const std::size_t stage = First(shots, [](const Shot& s) { return s.scene == "Map01"; });
    ASSERT_LT(stage, shots.size());
    progress.push_back(shots[stage].progress);
    // The stage is the active scene by now, so its root objects are the ones that were built. With
    // four of them, three labels come from the loading scene and the fourth from the stage's first
    // shot.
    const std::size_t stageObjects = engine.scenes().RootObjects(engine.scenes().activeScene()).size();
    EXPECT_EQ(progress.size(), stageObjects) << "one report per built object";
    EXPECT_EQ(progress.back(), "Loading 100%");
    // Neighbouring labels must differ, which rules out a frame that built nothing or a report made
    // twice.
    for (std::size_t i = 1; i < progress.size(); ++i) EXPECT_NE(progress[i], progress[i - 1]);

    // Done: fade out over the display, then the stage starts under it.
    EXPECT_EQ(shots[stage].fade, Fade::FadeOut);
    EXPECT_EQ(shots[stage].timeScale, 0.0f);
    // Time stood still from shot 0, so the first shot with scale 1 is the moment the stage really
    // starts, later than the moment it became active.
    const std::size_t start = First(shots, [](const Shot& s) { return s.timeScale == 1.0f; });
    ASSERT_LT(start, shots.size());
    EXPECT_GT(start, stage);
    EXPECT_FALSE(shots[start].loading);
    EXPECT_EQ(shots[start].fade, Fade::FadeIn);
    EXPECT_EQ(bgm.requests, (std::vector{eSOUND_BGM_TYPE::None, eSOUND_BGM_TYPE::InGame_Normal}));
    EXPECT_EQ(shots.back().fade, Fade::None);
    EXPECT_EQ(qv::Time::timeScale(), 1.0f);
}

// The two factors left alone count as 1, so 0.5 * 0.4 gives 0.2. A single factor of 0 stops the
// game whatever the others are, which lets each part of the game pause without knowing about the
// rest.
TEST_F(SceneChangeTest, TheTimeScaleIsTheProductOfTheFourFactors) {
    UProjectMng::TimeScales().TimeScale_UI = 0.5f;
    UProjectMng::TimeScales().TimeScale_Event = 0.4f;
    // Setting a factor does not touch the engine in this test; CalcTimeScale is what multiplies
    // the factors and applies the result.
    UProjectMng::CalcTimeScale();
    EXPECT_FLOAT_EQ(qv::Time::timeScale(), 0.2f);
    UProjectMng::TimeScales().TimeScale_Platform_FB = 0;
    UProjectMng::CalcTimeScale();
    EXPECT_EQ(qv::Time::timeScale(), 0.0f);
}

// Only the exact names Title and Lobby have a kind of their own. Everything else is a stage,
// including the empty name and "lobby" in lower case, so a misspelt scene name is treated as
// Ingame.
TEST_F(SceneChangeTest, SceneKindFromTheName) {
    struct Case {
        const char* name;
        eSCENE_TYPE kind;
    };
    for (const Case& c :
         {Case{"Title", eSCENE_TYPE::Title}, Case{"Lobby", eSCENE_TYPE::Lobby}, Case{"Map01", eSCENE_TYPE::Ingame},
          Case{"", eSCENE_TYPE::Ingame}, Case{"lobby", eSCENE_TYPE::Ingame}})
        EXPECT_EQ(UProjectMng::_FindSceneType(c.name), c.kind) << c.name;
}

TEST_F(SceneChangeTest, ASecondManagerDestroysItselfAndLeavesTheFirstInCharge) {
    Frame();
    UntilFadeDone();
    // Going back to the title loads a scene that brings its own manager objects, which is how a
    // second manager comes to exist.
    mng->OpenScene("Title", false);
    for (int i = 0; i < 60 && !(ActiveScene() == "Title" && ui->GetFadeType() == Fade::None); ++i) Frame();
    ASSERT_EQ(ActiveScene(), "Title");
    // The pointers must be the same as before the change: other objects and this fixture hold on
    // to the first managers.
    EXPECT_EQ(UProjectMng::Inst(), mng);
    EXPECT_EQ(UI_Manager::Inst(), ui);
    int managers = 0, uis = 0;
    // Counting components finds a duplicate that is still alive without being the registered
    // instance, which the pointer checks above would miss.
    for (qv::GameObject* root : engine.RootObjectsOf(nullptr)) {
        managers += static_cast<int>(root->GetComponentsInChildren<UProjectMng>(true).size());
        uis += static_cast<int>(root->GetComponentsInChildren<UI_Manager>(true).size());
    }
    EXPECT_EQ(managers, 1);
    EXPECT_EQ(uis, 1);
    // Only the first one started the title: one stop request at boot, one after the change (the
    // title screen asks for the lobby music on each visit).
    EXPECT_EQ(bgm.requests, (std::vector{eSOUND_BGM_TYPE::None, eSOUND_BGM_TYPE::Lobby, eSOUND_BGM_TYPE::Lobby,
                                         eSOUND_BGM_TYPE::None}));
}

// A popup the back key can close; the stage's pause popup says so.
class TestPopup : public UIB_Popup {
public:
    // Set by the test, so one class can stand for both the pause popup and an ordinary one.
    bool pause = false;
    bool IsPausePopup() const override { return pause; }
};

// Puts bare popups on the UI manager's list without loading a prefab, then presses the back key
// and looks at what is left.
class BackKeyTest : public SceneFlowTest {
protected:
    TestPopup* Open(bool pause = false) {
        auto* popup = qv::GameObject::Create("Popup")->AddComponent<TestPopup>();
        popup->pause = pause;
        // Registers the popup with the manager; creating the object alone would not put it on the
        // list the back key works through.
        ui->_PostOpenPopup(popup);
        return popup;
    }
    // Ends the title's opening fade. The key is ignored while a fade runs, so a test that skips
    // this sees no reaction.
    void Settle() {
        Frame();
        UntilFadeDone();
    }
};

TEST_F(BackKeyTest, LobbyClosesTheNewestPopupThenAsksToQuit) {
    Settle();
    // The scene kind decides what the back key does, so setting it by hand tests the lobby's
    // behaviour without loading the lobby.
    mng->SceneType = eSCENE_TYPE::Lobby;
    Open();
    TestPopup* newer = Open();
    PressBack();
    EXPECT_EQ(ui->GetPopupList().size(), 1u);
    // The popup opened last has to be the one that went; the older one is still on the list and
    // takes the next press.
    EXPECT_FALSE(ui->IsPopup<TestPopup>() && ui->GetPopupLast() == newer);
    PressBack();
    EXPECT_FALSE(ui->IsOpenPopup());
    PressBack();
    // With nothing left to close, the third press opens a message box instead. The cast gives null
    // if the last popup is of another kind.
    auto* quit = dynamic_cast<UIBP_MessageBox*>(ui->GetPopupLast());
    ASSERT_NE(quit, nullptr);
    EXPECT_EQ(quit->T_Body->text, "Do you want to quit the game?");
    EXPECT_FALSE(engine.quitRequested()) << "only the box's OK quits";
    quit->OnOkButton();
    EXPECT_TRUE(engine.quitRequested());
}

TEST_F(BackKeyTest, StageClosesThePausePopupOrAsksTheHudToPause) {
    Settle();
    mng->SceneType = eSCENE_TYPE::Ingame;
    int pauses = 0;
    mng->InGamePauseDelegate += [&] { ++pauses; };
    // Stays open during the whole test, so the second press shows that the stage looks for a pause
    // popup and not for just any popup.
    Open();  // another popup does not count
    Open(true);
    PressBack();
    EXPECT_EQ(ui->GetPausePopup(), nullptr);
    EXPECT_EQ(pauses, 0);
    // No pause popup is left, so this press reaches the delegate exactly once.
    PressBack();
    EXPECT_EQ(pauses, 1);
}

TEST_F(BackKeyTest, TitleAndRunningFadesIgnoreIt) {
    Open();
    PressBack();  // the title's fade-in is running: input is blocked
    Settle();
    EXPECT_EQ(ui->GetPopupList().size(), 1u);
    PressBack();  // title: nothing
    EXPECT_EQ(ui->GetPopupList().size(), 1u);
}

using InputIgnoreTest = SceneFlowTest;

TEST_F(InputIgnoreTest, TheWaitObjectShowsWhileAnyTokenLives) {
    qv::GameObject& wait = *mng->Obj_SyncWait;
    // Held on the heap so the test can dispose of it first and destroy it later, as two separate
    // steps.
    auto first = std::make_unique<CAutoIgnoreInput>();
    EXPECT_TRUE(wait.activeSelf());
    {
        // The inner scope ends this token while the first still lives, so the wait object must
        // stay: it goes with the last token, not with the first release.
        CAutoIgnoreInput second;
        EXPECT_TRUE(mng->IsInputIgnore(&second));
        EXPECT_EQ(mng->AutoIgnoreInputList.size(), 2u);
    }
    EXPECT_TRUE(wait.activeSelf());
    qv::LogCapture log;
    // An explicit early release; CalledEndFunc then records that the end has been handled, which
    // keeps the destructor from releasing a second time.
    first->Dispose();
    EXPECT_FALSE(wait.activeSelf());
    EXPECT_TRUE(first->CalledEndFunc);
    first.reset();  // finalization after Dispose releases nothing again
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_TRUE(mng->AutoIgnoreInputList.empty());
}

TEST_F(InputIgnoreTest, MisuseIsReportedAndCarriesOn) {
    // Constructing the token already registers it, so the list holds one entry before the test
    // calls anything.
    CAutoIgnoreInput token;
    qv::LogCapture log;
    mng->SetInputIgnore(&token);  // twice: reported, added again
    EXPECT_EQ(mng->AutoIgnoreInputList.size(), 2u);
    // One entry goes per call. The list runs 1, 2 after the extra add, then 1 and 0, and the third
    // call finds nothing.
    mng->SetInputIEnable(&token);
    mng->SetInputIEnable(&token);
    mng->SetInputIEnable(&token);  // not there: reported, ignored
    // A copy made before the last Dispose, so its report is not counted: one error for the double
    // add and one for the release without an entry.
    const auto errors = log.Errors();
    ASSERT_EQ(errors.size(), 2u);
    for (const auto& e : errors) EXPECT_TRUE(e.starts_with("Assert !! [")) << e;
    EXPECT_FALSE(mng->Obj_SyncWait->activeSelf());
    token.Dispose();  // already released by hand: reported once more, nothing breaks
}

TEST_F(InputIgnoreTest, TokensOutlivingTheManagerDoNothing) {
    auto token = std::make_unique<CAutoIgnoreInput>();
    // After the quit notice there is no manager instance, so the token's destructor has nothing to
    // release itself from and must neither crash nor report an error.
    engine.NotifyQuit();
    EXPECT_EQ(UProjectMng::Inst(), nullptr);
    qv::LogCapture log;
    token.reset();
    EXPECT_TRUE(log.Errors().empty());
}

// A store whose review service fails at the step given.
class FailingReview : public IReviewManager {
public:
    // Static because the manager owns the instance the factory makes and the test keeps no pointer
    // to it. The count outlives each instance, so the test resets it.
    static inline int launches = 0;
    // True makes the request fail; false lets the request through, so that the launch, which fails
    // in every case, is reached.
    bool failRequest = true;
    std::shared_ptr<FReviewOperation> RequestReviewFlow() override {
        auto op = std::make_shared<FReviewOperation>();
        // Already done when returned, so the waiting code sees the result the next time it looks.
        op->isDone = true;
        op->hasError = failRequest;
        return op;
    }
    std::shared_ptr<FReviewOperation> LaunchReviewFlow(const FPlayReviewInfo&) override {
        ++launches;
        auto op = std::make_shared<FReviewOperation>();
        op->isDone = true;
        op->hasError = true;
        return op;
    }
};

using ReviewTest = SceneFlowTest;

TEST_F(ReviewTest, TheStandInCompletesAndInputComesBack) {
    Frame();
    UntilFadeDone();
    mng->OnInAppReview();
    // Input is blocked in the call itself, before the first frame of the flow, so the player
    // cannot press anything in between.
    EXPECT_FALSE(ui->IsEnableInput());
    Frame();
    EXPECT_NE(mng->_myReviewManager, nullptr);
    // Waits for the flow to end but for six frames at most, so a flow that hangs fails the check
    // below.
    for (int i = 0; i < 6 && !ui->IsEnableInput(); ++i) Frame();
    EXPECT_TRUE(ui->IsEnableInput());
    EXPECT_FALSE(mng->_myPlayReviewInfo.has_value());
}

TEST_F(ReviewTest, AFailedRequestOrLaunchReEnablesInput) {
    Frame();
    UntilFadeDone();
    for (bool failRequest : {true, false}) {
        FailingReview::launches = 0;
        IReviewManager::SetFactory([failRequest] {
            auto client = std::make_unique<FailingReview>();
            client->failRequest = failRequest;
            return client;
        });
        mng->OnInAppReview();
        for (int i = 0; i < 6; ++i) Frame();
        EXPECT_TRUE(ui->IsEnableInput()) << failRequest;
        // A failed request must stop the flow before the launch; with a good request the launch is
        // tried once and not repeated.
        EXPECT_EQ(FailingReview::launches, failRequest ? 0 : 1);
        EXPECT_FALSE(mng->_myPlayReviewInfo.has_value());
    }
    // The factory is set on the class, not on this fixture, so leaving it would hand the failing
    // store to later tests.
    IReviewManager::SetFactory(nullptr);
}

}  // namespace
