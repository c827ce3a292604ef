/*
 * Runs the platform's sign-in, sign-out and resume paths against scripted clients and checks that
 * each path ends properly. A test scripts the answer in the shared state gs or fb, calls a
 * Platform() method, lets real time pass with WaitReal or hands over held answers with ReleaseAll,
 * and then reads the counters in that same state. The delegates from Success and Failed write into
 * an Outcome local to the test, so a test sees which action ran and whether the player could use
 * the game again by then.
 */
#include <gtest/gtest.h>

#include "game/frame/UProjectMng.h"
#include "game/ui/UI_Manager.h"
#include "tests/game/services/ServiceTest.h"

namespace {

// Both actions are counted rather than flagged, so an action that runs twice, or a success
// followed by a failure, shows up as a wrong number.
struct Outcome {
    int success = 0;
    int failed = 0;
    bool inputAtAction = false;  // whether input was unblocked when the action ran
};

class SignInTest : public ServiceTest {
protected:
    // The delegate keeps a reference to o, so the Outcome must outlive the answer, which may come
    // many frames after the login call.
    ComDelegate Success(Outcome& o) {
        return [this, &o] {
            ++o.success;
            // Sampled inside the action, since a check after the call could not tell whether input
            // came back before the action or only after it.
            o.inputAtAction = ui->IsEnableInput();
        };
    }
    ComDelegate Failed(Outcome& o) {
        return [this, &o] {
            ++o.failed;
            o.inputAtAction = ui->IsEnableInput();
        };
    }
};

// Success and Failed must add up to one call in every row. A cancel counts as a failure, and a
// late answer ends the same way as a prompt one.
TEST_F(SignInTest, GameServiceSignInEndsWithExactlyOneActionAndInputBack) {
    struct Case {
        const char* name;
        eSIGN_IN_RESULT answer;
        bool late;
        bool succeeded;
    } cases[] = {
        {"success", eSIGN_IN_RESULT::Success, false, true},      {"failure", eSIGN_IN_RESULT::Failed, false, false},
        {"cancel", eSIGN_IN_RESULT::Canceled, false, false},     {"late success", eSIGN_IN_RESULT::Success, true, true},
        {"late cancel", eSIGN_IN_RESULT::Canceled, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All rows share one client, and a player who is signed in is not asked again, so the flag
        // is cleared to make each row go through a real sign-in.
        gs->authenticated = false;
        gs->late = c.late;
        gs->signIns = {c.answer};
        Outcome o;
        Platform().OnLogin_GPGS(Success(o), Failed(o));
        if (c.late) {
            WaitReal(1);
            EXPECT_FALSE(ui->IsEnableInput()) << "input stays blocked while the service thinks";
            // Neither action may run before ReleaseAll hands over the held answer.
            EXPECT_EQ(o.success + o.failed, 0);
            gs->ReleaseAll();
        }
        EXPECT_EQ(o.success, c.succeeded ? 1 : 0);
        EXPECT_EQ(o.failed, c.succeeded ? 0 : 1);
        EXPECT_TRUE(o.inputAtAction);
        EXPECT_TRUE(ui->IsEnableInput());
    }
    // The client was set up once, the way the service needs it.
    EXPECT_EQ(gs->initializations, 1);
    // These flags are read after five sign-ins, while the client was initialised by the first of
    // them only.
    EXPECT_TRUE(gs->requestedServerAuthCode);
    EXPECT_FALSE(gs->forcedRefresh);
    EXPECT_TRUE(gs->debugLog);
    EXPECT_TRUE(gs->active);
}

// The first login, which also shows that both actions may be null, leaves the player signed in.
// The second must then report success while the authentication count stays at 1.
TEST_F(SignInTest, GameServiceSignInOfAnAuthenticatedPlayerSucceedsAtOnce) {
    Platform().OnLogin_GPGS(nullptr, nullptr);
    ASSERT_EQ(gs->authentications, 1);
    Outcome o;
    Platform().OnLogin_GPGS(Success(o), Failed(o));
    EXPECT_EQ(gs->authentications, 1);
    EXPECT_EQ(o.success, 1);
    EXPECT_EQ(o.failed, 0);
    EXPECT_TRUE(ui->IsEnableInput());
    // IsLogin goes by the last platform used, so it has to be set before the question makes sense.
    SetLastPlatform(ePLATFORM::GPGS);
    EXPECT_TRUE(Platform().IsLogin());
    EXPECT_EQ(Platform().GetUserName_GPGS(), "scripted player");
}

// The logins and logOuts columns tell the paths apart: a player already logged in succeeds with no
// login request, and a login that fails or is cancelled is followed by one log-out.
TEST_F(SignInTest, SocialSignInByEachAnswer) {
    struct Case {
        const char* name;
        bool initSucceeds;
        bool alreadyLoggedIn;
        FLoginResult answer;
        bool succeeded;
        int logins;
        int logOuts;
    } cases[] = {
        {"login", true, false, {}, true, 1, 0},
        {"already logged in", true, true, {}, true, 0, 0},
        {"error", true, false, {"Network unreachable", false}, false, 1, 1},
        {"cancel", true, false, {"", true}, false, 1, 1},
        {"no service", false, false, {}, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        *fb = ScriptedSocialLogin::State{};
        fb->initSucceeds = c.initSucceeds;
        fb->loggedIn = c.alreadyLoggedIn;
        fb->loginResult = c.answer;
        // A client that answers late, while the game stands still.
        fb->late = true;
        // Game time is stopped here, so the login can go out only if its delay is counted in real
        // time. WaitReal keeps running frames all the same.
        UProjectMng::TimeScales().TimeScale_UI = 0;
        UProjectMng::CalcTimeScale();
        Outcome o;
        Platform().OnLogin_FaceBook(Success(o), Failed(o));
        EXPECT_FALSE(ui->IsEnableInput());
        // Two releases are needed: the login is requested only after the initialisation has been
        // answered and the delay has passed, so there is nothing of it to release yet.
        fb->ReleaseAll();  // the initialisation
        if (c.initSucceeds) {
            // The two waits end 0.1 s before and 0.1 s after the delay, which pins its length from
            // both sides.
            WaitReal(UPlatform::FB_LoginDelaySeconds - 0.1);
            EXPECT_TRUE(fb->logins.empty()) << "the login waits half a second of real time";
            WaitReal(0.2);
            fb->ReleaseAll();  // the login
        }
        EXPECT_EQ(o.success, c.succeeded ? 1 : 0);
        EXPECT_EQ(o.failed, c.succeeded ? 0 : 1);
        EXPECT_TRUE(ui->IsEnableInput());
        EXPECT_EQ(static_cast<int>(fb->logins.size()), c.logins);
        for (const auto& permissions : fb->logins) EXPECT_EQ(permissions, std::vector<std::string>{"public_profile"});
        EXPECT_EQ(fb->logOuts, c.logOuts);
        EXPECT_EQ(fb->activations, c.initSucceeds ? 1 : 0);
        // Only a row with an error text goes on to the log line.
        if (c.answer.Error.empty()) continue;
        EXPECT_TRUE(ui->T_Log->gameObject().activeSelf());
        EXPECT_EQ(ui->T_Log->text, c.answer.Error);
    }
}

// The login goes out after half a second, so the message is about 0.1 s old when the first wait
// ends. The checks then fall at roughly 19.6 s and 20.6 s of its life, on either side of twenty.
TEST_F(SignInTest, SocialLoginErrorStaysOnTheLogLineForTwentySeconds) {
    fb->loginResult = {"Login refused", false};
    Platform().OnLogin_FaceBook(nullptr, nullptr);
    WaitReal(0.6);
    qv::GameObject& line = ui->T_Log->gameObject();
    WaitReal(19.5);
    EXPECT_TRUE(line.activeSelf());
    WaitReal(1);
    EXPECT_FALSE(line.activeSelf());
}

// The argument of hideGame says whether the game is visible: false stops time and true lets it run
// again. The callback is in place only after a login has set up the client.
TEST_F(SignInTest, TheSocialServiceCoveringTheGameStopsGameTime) {
    Platform().OnLogin_FaceBook(nullptr, nullptr);
    ASSERT_TRUE(fb->hideGame);
    fb->hideGame(false);
    EXPECT_EQ(UProjectMng::TimeScales().TimeScale_Platform_FB, 0.0f);
    EXPECT_EQ(qv::Time::timeScale(), 0.0f);
    fb->hideGame(true);
    EXPECT_EQ(UProjectMng::TimeScales().TimeScale_Platform_FB, 1.0f);
    EXPECT_EQ(qv::Time::timeScale(), 1.0f);
}

// None and Guest count as logged in without any service. The GPGS and FaceBook rows set the other
// service's flag the opposite way, so an answer taken from the wrong client fails.
TEST_F(SignInTest, LoginStateFollowsTheLastMethod) {
    struct Case {
        ePLATFORM platform;
        bool gpgsSignedIn, fbLoggedIn;
        bool login;
    } cases[] = {
        {ePLATFORM::None, false, false, true},     {ePLATFORM::Guest, false, false, true},
        {ePLATFORM::GPGS, false, true, false},     {ePLATFORM::GPGS, true, false, true},
        {ePLATFORM::FaceBook, true, false, false}, {ePLATFORM::FaceBook, false, true, true},
    };
    Platform().OnLogin_GPGS(nullptr, nullptr);  // the client is set up
    Platform().OnLogin_FaceBook(nullptr, nullptr);
    WaitReal(0.6);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.platform));
        SetLastPlatform(c.platform);
        gs->authenticated = c.gpgsSignedIn;
        fb->loggedIn = c.fbLoggedIn;
        EXPECT_EQ(Platform().IsLogin(), c.login);
    }
    // Log-outs reach only a service that has the player signed in.
    gs->authenticated = true;
    // With one service signed in and the other not, the two log-out calls below must give one
    // sign-out and no log-out.
    fb->loggedIn = false;
    Platform().OnLogOut_GPGS();
    Platform().OnLogOut_FaceBook();
    EXPECT_EQ(gs->signOuts, 1);
    EXPECT_EQ(fb->logOuts, 0);
    EXPECT_FALSE(gs->authenticated);
}

// Four things decide whether the return starts a sign-in: the last platform, the scene, the
// client's own state and the delay. Only the scene and the state vary between the rows.
TEST_F(SignInTest, ReturningToTheGameSignsInSilentlyOutsideTheTitle) {
    struct Case {
        const char* name;
        eSCENE_TYPE scene;
        bool stillSignedIn;
        int authentications;
    } cases[] = {
        {"title", eSCENE_TYPE::Title, false, 0},
        {"lobby, signed out meanwhile", eSCENE_TYPE::Lobby, false, 1},
        {"lobby, still signed in", eSCENE_TYPE::Lobby, true, 0},
        {"stage, signed out meanwhile", eSCENE_TYPE::Ingame, false, 1},
    };
    SetLastPlatform(ePLATFORM::GPGS);
    Platform().OnLogin_GPGS(nullptr, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the scene type is changed; no other scene is loaded.
        mng->SceneType = c.scene;
        gs->authenticated = c.stillSignedIn;
        // The login before the loop and the earlier rows have counted here too, so each row starts
        // from zero.
        gs->authentications = 0;
        engine.NotifyFocus(false);  // going to the background starts nothing
        engine.NotifyFocus(true);
        WaitReal(UPlatform::ResumeLoginDelaySeconds - 0.1);
        EXPECT_EQ(gs->authentications, 0);
        WaitReal(0.2);
        EXPECT_EQ(gs->authentications, c.authentications);
        // Unlike a login the player asks for, this one must not leave input blocked.
        EXPECT_TRUE(ui->IsEnableInput());
    }
}

}  // namespace
