/*
 * Plays the title from its version check to the lobby: real HTTP requests go to small loopback
 * servers, while sign-ins are answered by the fixture's service doubles. The screen tests call
 * RestartTitle, where wanted with settings that name a server, and then step frames until a box,
 * the touch layer or another scene appears. Player settings such as TermsAgree and LastPlatform
 * outlive a restart, and they decide whether a touch leads to the terms, the sign-in choice or
 * straight into the lobby. Tests that restart in a loop therefore set what they depend on, or use
 * what the round before left.
 */
#include <gtest/gtest.h>

#include <httplib.h>

#include <memory>
#include <string>
#include <thread>

#include "engine/core/Engine.h"
#include "ProgramVersion.h"
#include "engine/core/Log.h"
#include "engine/net/DesktopHttpClient.h"
#include "game/screens/UITP_TermsAgree.h"
#include "tests/game/screens/ScreenTest.h"
#include "tests/support/LoopbackServers.h"

namespace {

// A version server on the loopback address with an ephemeral port, stopped with the test.
class VersionServer {
public:
    // The port is bound before the thread starts, so Address is valid as soon as the constructor
    // returns. The wait at the end makes sure the server is already running when the title sends
    // its request.
    explicit VersionServer(std::string body, int status = 200) {
        // One second at most for a stalled read or write, so a client that gave up does not hold
        // the server for long when it is stopped.
        server_.set_read_timeout(1, 0);
        server_.set_write_timeout(1, 0);
        // The body and the status are captured by value because the handler runs on the server's
        // thread long after the constructor's parameters are gone.
        server_.Get("/game/Quorvane.txt", [body, status](const httplib::Request&, httplib::Response& res) {
            res.status = status;
            res.set_content(body, "text/plain");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::yield();
    }
    ~VersionServer() {
        // Stopping makes listen_after_bind return, which lets the join end. The thread must be
        // joined before its member is destroyed, or the program would terminate.
        server_.stop();
        thread_.join();
    }
    std::string Address() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

// The result starts with the opening brace at index 0, and the store page test relies on that to
// insert one more key at index 1. The timeout of 0.3 s keeps the cases without an answer short.
std::string TitleSettings(const std::string& server) {
    return R"({"appVersion": "1.2.3", "versionTimeoutSec": 0.3, "versionServer": ")" + server + R"("})";
}

class TitleTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // Set after the base set-up so that this client is the one the title uses: the version
        // check then goes over a real socket.
        engine.SetHttpClient(std::make_unique<qv::DesktopHttpClient>());
    }
};

// A version is read as major * 10000 + minor * 100 + patch, so 1.10.0 gives 11000 and ranks above
// 1.2.3 with 10203, which a comparison of the texts would get wrong. Blanks around the parts and a
// fourth part are ignored. Fewer than three parts, an empty part, a sign or a part too large for
// the number give InvalidVersion.
TEST_F(TitleTest, VersionNumbers) {
    struct Case {
        const char* text;
        std::int32_t number;
    };
    for (const Case& c :
         {Case{"1.2.3", 10203}, Case{"1.10.0", 11000}, Case{"1.2.3\n", 10203}, Case{" 2 . 0 . 1 ", 20001},
          Case{"1.2.3.4", 10203}, Case{"1.2", UIT_Main::InvalidVersion}, Case{"1.x.3", UIT_Main::InvalidVersion},
          Case{"", UIT_Main::InvalidVersion}, Case{"1..3", UIT_Main::InvalidVersion},
          Case{"-1.2.3", UIT_Main::InvalidVersion}, Case{"99999999.0.0", UIT_Main::InvalidVersion}}) {
        // A fresh capture for each case, so an error logged for one text is not counted against
        // the next.
        qv::LogCapture log;
        EXPECT_EQ(UIT_Main::_Version(c.text), c.number) << '"' << c.text << '"';
        EXPECT_EQ(log.Errors().empty(), c.number != UIT_Main::InvalidVersion) << "an unreadable version is reported";
    }
}

// What the player sees once the check is over, for each answer of the server (installed 1.2.3).
TEST_F(TitleTest, StoreVersionCheckAnswers) {
    enum class Sees { Touch, UpdateQuestion, InternetNotice };
    struct Case {
        const char* what;
        std::string body;
        int status;
        Sees sees;
    };
    // The installed 1.2.3 is 10203: an answer of 1.2.2 (10202) asks nothing, while 1.2.4 (10204)
    // and 1.10.0 (11000) bring up the update question. An answer that arrives but is not a version
    // lets the player on without a word. A 404 or a body of 100000 bytes counts as a failed check
    // and gives the notice.
    const Case cases[] = {
        {"current", "1.2.3\n", 200, Sees::Touch},
        {"older", "1.2.2", 200, Sees::Touch},
        {"newer", "1.2.4", 200, Sees::UpdateQuestion},
        {"newer minor", "1.10.0", 200, Sees::UpdateQuestion},
        {"two parts", "1.3", 200, Sees::Touch},
        {"not numbers", "<html>oops</html>", 200, Sees::Touch},
        {"huge body", std::string(100000, '9'), 200, Sees::InternetNotice},
        {"missing file", "not found", 404, Sees::InternetNotice},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A server of its own for each case, alive until the end of the round, so it can still
        // answer while frames are stepped.
        VersionServer server(c.body, c.status);
        qv::LogCapture log;
        RestartTitle(TitleSettings(server.Address()));
        // Waits for either outcome, so a wrong one fails in the switch below with its own message
        // and not as a timeout.
        ASSERT_TRUE(FramesUntil([&] { return TouchShown() || Box(); })) << "the check never ends";
        switch (c.sees) {
            case Sees::Touch:
                EXPECT_TRUE(TouchShown());
                EXPECT_EQ(Box(), nullptr);
                break;
            case Sees::UpdateQuestion:
                EXPECT_FALSE(TouchShown());
                EXPECT_EQ(BoxBody(), Str("T_VerCheck"));
                break;
            case Sees::InternetNotice:
                EXPECT_FALSE(TouchShown());
                EXPECT_EQ(BoxBody(), Str("T_InternetCheck"));
                Box()->OnOkButton();
                EXPECT_TRUE(TouchShown()) << "the game goes on after the notice";
                break;
        }
        // Declining the update also lets the player on, so every case has to end at the touch
        // layer.
        if (Box()) Box()->OnCancelButton();
        EXPECT_TRUE(TouchShown());
    }
}

// A server that cannot be reached, never answers, answers one byte at a time, or an address the
// client cannot serve: the check ends by its deadline (0.3 s here), warns, tells the player and goes on.
TEST_F(TitleTest, NoAnswerInTimeStillReachesTheTouchLayer) {
    SilentPort silent;
    DripServer drip;
    // After the silent and the dripping server come a port with no server, a scheme that is not
    // HTTP, an unknown scheme, an address without a host, one without a scheme, and a port above
    // 65535.
    for (const std::string& server : {silent.Address(), drip.Address(), std::string("http://127.0.0.1:1"),
                                      std::string("ftp://127.0.0.1"), std::string("x://"), std::string("http://"),
                                      std::string("127.0.0.1:80"), std::string("http://127.0.0.1:99999")}) {
        SCOPED_TRACE(server);
        qv::LogCapture log;
        RestartTitle(TitleSettings(server));
        ASSERT_TRUE(FramesUntil([&] { return Box() != nullptr; })) << "the check ends by its deadline";
        EXPECT_EQ(BoxBody(), Str("T_InternetCheck"));
        EXPECT_TRUE(log.Contains("Store version check failed: "));
        Box()->OnOkButton();
        EXPECT_TRUE(TouchShown());
        for (int i = 0; i < 20; ++i) Frame();
    }
    RestartTitle(R"({"versionServer": ""})");
    EXPECT_TRUE(TouchShown()) << "without a server the check is skipped";
    EXPECT_EQ(Box(), nullptr);
    ASSERT_TRUE(Title()->T_Version);
    // These settings give no appVersion, so the label shows the program's own version with a "v"
    // in front.
    EXPECT_EQ(Title()->T_Version->text, std::string("v") + qv::kProgramVersion) << "the build's own release";
}

TEST_F(TitleTest, UpdateOpensTheStorePageAndQuits) {
    struct RecordingPlatform : qv::Platform {
        // The engine takes ownership of the platform, so the opened addresses are recorded in a
        // vector that belongs to the test and can be read afterwards.
        std::vector<std::string>* opened;
        explicit RecordingPlatform(std::vector<std::string>* o) : opened(o) {}
        bool OpenURL(const std::string& url) override {
            opened->push_back(url);
            return true;
        }
    };
    std::vector<std::string> opened;
    engine.SetPlatform(std::make_unique<RecordingPlatform>(&opened));
    VersionServer server("2.0.0");
    // The new key goes right behind the opening brace, which is why its text ends with a comma.
    RestartTitle(TitleSettings(server.Address()).insert(1, R"("storePackage": "com.example.quorvane", )"));
    ASSERT_TRUE(FramesUntil([&] { return Box() != nullptr; }));
    Box()->OnOkButton();
    EXPECT_EQ(opened, std::vector<std::string>{"market://details?id=com.example.quorvane"});
    EXPECT_TRUE(engine.quitRequested());
}

class TermsTest : public ScreenTest, public ::testing::WithParamInterface<eLANGUAGE> {};

// The keyboard plays the title too: Enter is the touch, then walks the terms and picks a sign-in.
TEST_F(TitleTest, TheKeyboardStartsAgreesAndSignsIn) {
    RestartTitle();
    ASSERT_TRUE(TouchShown());
    // Press and release each get a frame of their own, so the same key pressed twice in a row is
    // seen as two presses.
    const auto key = [this](qv::Key k) {
        engine.input().QueueKey(k, true);
        Frame();
        engine.input().QueueKey(k, false);
        Frame();
    };
    key(qv::Key::Enter);
    ASSERT_NE(ui->GetPopup<UITP_TermsAgree>(), nullptr) << "Enter is the touch";
    for (int i = 0; i < 20; ++i) Frame();  // the popup opens
    // Three rounds are enough for the longest terms, the English ones. The loop stops as soon as
    // consent is stored, and if it never is, the check after the loop fails instead of the test
    // hanging.
    for (int page = 0; page < 3 && !Settings().TermsAgree; ++page) {
        key(qv::Key::Down);  // the agree button, below the close mark
        key(qv::Key::Enter);
    }
    EXPECT_TRUE(Settings().TermsAgree);
    ASSERT_TRUE(ChoiceShown());
    for (int i = 0; i < 20; ++i) Frame();
    key(qv::Key::Right);
    key(qv::Key::Right);
    key(qv::Key::Enter);
    EXPECT_EQ(Settings().LastPlatform, ePLATFORM::Guest) << "the rightmost choice";
}

// First start: touch, the terms (two pages in Korean, three in English), the sign-in choice.
TEST_P(TermsTest, FirstRunAgreesThenChooses) {
    RestartTitle();
    // Chosen before the touch opens the popup, so the terms come up in the language under test.
    UTableManager::Inst()->_String.Language = GetParam();
    ASSERT_TRUE(TouchShown());
    Click(Title(), "RootTouch");
    EXPECT_FALSE(TouchShown());
    auto* terms = ui->GetPopup<UITP_TermsAgree>();
    ASSERT_NE(terms, nullptr);
    EXPECT_EQ(Label(terms, "Panel/Btn_Ok/Label"), Str("T_START_NEXT"));

    Click(terms, "Panel/Btn_Close");
    EXPECT_EQ(BoxBody(), Str("T_START_AGREE")) << "closing only reminds";
    Box()->OnOkButton();
    UntilFadeDone();
    for (int i = 0; i < 20; ++i) Frame();
    // Comparing the pointers shows that it is the same popup, not one that was closed and opened
    // again.
    ASSERT_EQ(ui->GetPopup<UITP_TermsAgree>(), terms) << "the terms stay open";

    const bool korean = GetParam() == eLANGUAGE::Korea;
    const std::vector<std::string> pages =
        korean
            ? std::vector<std::string>{"Panel/Pages/RootKr/Kr01", "Panel/Pages/RootKr/Kr02"}
            : std::vector<std::string>{"Panel/Pages/RootEn/En01", "Panel/Pages/RootEn/En02", "Panel/Pages/RootEn/En03"};
    // Before each click exactly one page is visible and consent is still missing; only the click
    // on the last page gives it. In Korean the button reads T_START_NEXT on page 0 and
    // T_START_AGREE_YES on page 1.
    for (std::size_t page = 0; page < pages.size(); ++page) {
        for (std::size_t other = 0; other < pages.size(); ++other)
            EXPECT_EQ(Shown(terms, pages[other]), other == page) << pages[other];
        EXPECT_FALSE(Shown(terms, korean ? "Panel/Pages/RootEn" : "Panel/Pages/RootKr"));
        const bool last = page + 1 == pages.size();
        EXPECT_EQ(Label(terms, "Panel/Btn_Ok/Label"), Str(last ? "T_START_AGREE_YES" : "T_START_NEXT"));
        EXPECT_FALSE(Settings().TermsAgree);
        Click(terms, "Panel/Btn_Ok");
    }
    EXPECT_TRUE(Settings().TermsAgree);
    EXPECT_TRUE(ChoiceShown());
    // Consent is stored at once, but the popup is gone only after some more frames.
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_EQ(ui->GetPopup<UITP_TermsAgree>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Languages, TermsTest, ::testing::Values(eLANGUAGE::Korea, eLANGUAGE::English));

// The two failing cases must leave the player at the choice with the title still active. The three
// that succeed must reach the lobby and store the method used.
TEST_F(TitleTest, SignInChoicesAndTheNextStart) {
    struct Case {
        const char* button;
        bool succeeds;
        ePLATFORM saved;
    };
    for (const Case& c : {Case{"Btn_GPGS", false, ePLATFORM::None}, Case{"Btn_FaceBook", false, ePLATFORM::None},
                          Case{"Btn_GPGS", true, ePLATFORM::GPGS}, Case{"Btn_FaceBook", true, ePLATFORM::FaceBook},
                          Case{"Btn_Guest", true, ePLATFORM::Guest}}) {
        SCOPED_TRACE(c.button);
        Settings().TermsAgree = true;
        // With a stored method the touch would skip the choice, so the method saved by the round
        // before is cleared.
        Settings().LastPlatform = ePLATFORM::None;
        RestartTitle();
        // Both services get the same outcome, whichever button the case presses; the Facebook
        // result is reset first so that nothing of the last round remains in it.
        gs->signIns = {c.succeeds ? eSIGN_IN_RESULT::Success : eSIGN_IN_RESULT::Failed};
        fb->loginResult = {};
        fb->loginResult.Cancelled = !c.succeeds;
        // The counters keep growing over the rounds, so the guest case compares them with their
        // values from just before the touch.
        const std::size_t services = gs->authentications + fb->logins.size();
        Click(Title(), "RootTouch");
        ASSERT_TRUE(ChoiceShown());
        Click(Title(), std::string("RootLogin_Platform/Panel/") + c.button);
        // Ends early when the scene changes or the choice comes back. The limit of 40 frames
        // leaves a stuck sign-in to the checks below.
        for (int i = 0; i < 40 && ActiveScene() == "Title" && !ChoiceShown(); ++i) Frame();
        if (c.saved == ePLATFORM::None) {
            EXPECT_TRUE(ChoiceShown()) << "a failed sign-in returns to the choice";
            EXPECT_EQ(ActiveScene(), "Title");
            continue;
        }
        UntilScene("Lobby");
        EXPECT_EQ(Settings().LastPlatform, c.saved);
        EXPECT_EQ(Settings().LastID, Constant::GuestID) << "every method uses the same account";
        if (c.saved == ePLATFORM::Guest) {
            EXPECT_EQ(gs->authentications + fb->logins.size(), services) << "a guest contacts no service";
        }
    }
    // The next start goes from the touch straight to the last method.
    RestartTitle();
    // The last round left the terms agreed and Guest as the stored method, so neither the terms
    // nor the choice may appear.
    Click(Title(), "RootTouch");
    EXPECT_FALSE(ChoiceShown());
    EXPECT_EQ(ui->GetPopup<UITP_TermsAgree>(), nullptr);
    UntilScene("Lobby");
}

}  // namespace
