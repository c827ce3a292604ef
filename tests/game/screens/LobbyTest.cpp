/*
 * Enters the lobby through the title's login and checks its buttons, popups, timed gifts, guides,
 * review question and character display. EnterLobby prepares settings and account, lets a callback
 * change them, saves them and waits for the lobby scene, so a test controls what the login loads.
 * Tests with several starting states call RestartTitle between entries. Time comes from the
 * fixture's `now` through FixtureClock: a test assigns `now` and runs frames for the screen to
 * notice. Results are read from the labels, from the account in memory and, where saving matters,
 * from ReloadAccountData.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/frame/FTime.h"
#include "engine/physics/CharacterController.h"
#include "game/screens/UIBP_Option.h"
#include "game/screens/UICP_Tutorial.h"
#include "game/screens/UILP_AbillityManual.h"
#include "game/screens/UILP_CashShop.h"
#include "game/screens/UILP_CharacterSelect.h"
#include "game/screens/UILP_StageRandomBox.h"
#include "game/screens/UIL_Main_Camera.h"
#include "game/screens/UIL_Main_Overlay.h"
#include "game/screens/UIL_PresentBox.h"
#include "game/tables/FText.h"
#include "tests/game/screens/ScreenTest.h"

namespace {

// Local time is the fixture's `now`, read at every call.
class FixtureClock : public IWallClock {
public:
    // Keeps a reference rather than a copy, so assigning `now` in a test changes the time at the
    // next call. The referenced value must outlive the clock.
    explicit FixtureClock(const std::int64_t& now) : _now(now) {}
    std::chrono::system_clock::time_point Now() const override {
        return std::chrono::system_clock::time_point(std::chrono::milliseconds(_now));
    }
    // With no offset local time equals UTC, so Noon falls at 12:00 in both and the date changes at
    // multiples of Day: Noon is 19800.5 days after the epoch.
    std::chrono::seconds UtcOffset(std::chrono::system_clock::time_point) const override {
        return std::chrono::seconds(0);
    }

private:
    const std::int64_t& _now;
};

// A null popup casts to null, so a missing popup gives false instead of a crash. Its instances
// also serve as the plain function pointers in the menu button table.
template <class T>
bool IsA(UIB_Popup* popup) {
    return dynamic_cast<T*>(popup) != nullptr;
}

// The lobby entered from the title as a returning guest, on a fixed clock.
class LobbyTest : public ScreenTest {
protected:
    static constexpr std::int64_t Noon = 1710763200000;  // 2024-03-18 12:00 local time
    static constexpr std::int64_t Second = 1000;
    static constexpr std::int64_t Hour = 3'600'000;
    static constexpr std::int64_t Day = 86'400'000;

    // `now` already holds Noon here, because member initializers run before the constructor's
    // body.
    LobbyTest() { FTime::SetClock(std::make_shared<FixtureClock>(now)); }
    // The clock refers to a member of this fixture, so FTime has to let go of it before the
    // fixture is destroyed.
    ~LobbyTest() override { FTime::SetClock(nullptr); }

    // `before` changes the saved state the lobby starts from.
    void EnterLobby(const std::function<void()>& before = {}) {
        Settings().TermsAgree = true;
        Settings().LastPlatform = ePLATFORM::Guest;
        // 2 is a value at which no guide opens, so an ordinary lobby test starts without a
        // tutorial on top.
        Settings().EnableTutorial_Start = 2;
        // Starts from the account on disk, so edits left in memory by an earlier entry are not
        // carried over.
        UAccountData::Inst()->ReloadAccountData();
        // Runs after the defaults, so a test can override them, and before the three saves, so its
        // changes are on disk when the login begins.
        if (before) before();
        UGlobalData::Inst()->SaveGlobalData();
        UAccountData::Inst()->SaveLocal();
        UAccountData::Inst()->SaveExtra01();
        UIT_Main::Inst()->BeginLogin();
        UntilScene("Lobby");
        // A failed ASSERT returns from this helper alone; the calling test carries on with its
        // next line.
        ASSERT_NE(Main(), nullptr);
    }
    qv::GameObject* Main() { return UIL_Main_Overlay::Inst() ? &UIL_Main_Overlay::Inst()->gameObject() : nullptr; }
    qv::Button* Button(const std::string& path) { return Child(Main(), path)->GetComponent<qv::Button>(); }
    // The sum covers gold, cristal and energy, so a gift shows as a gain whichever of the three it
    // pays.
    std::int64_t Wealth() { return Account().Gold + Account().Cristal + Account().Play; }
    // Closes the newest message box (a reward notice) and lets it go.
    void CloseBox() {
        ASSERT_NE(Box(), nullptr);
        Box()->OnOkButton();
        // The box needs some frames to go away; without them a later Box() could still find this
        // one.
        for (int i = 0; i < 10; ++i) Frame();
    }

    std::int64_t now = Noon;
};

TEST_F(LobbyTest, StartingAStagePaysEnergyOrOpensTheEnergyDialog) {
    struct Case {
        int energy;
        bool starts;
    };
    // 9 and 10 lie on either side of the price of 10, so having exactly the price is enough.
    for (const Case& c : {Case{9, false}, Case{10, true}}) {
        SCOPED_TRACE(c.energy);
        EnterLobby([&] { Account().Play = c.energy; });
        Click(Main(), "Btn_Play");
        if (!c.starts) {
            EXPECT_EQ(BoxBody(), FText::Format(Str("T_POP_BULLETBOX"), {"10"}));
            EXPECT_EQ(Account().Play, c.energy);
            // A scene change takes frames to show, so the test waits a while before concluding
            // that the refused start did nothing.
            for (int i = 0; i < 20; ++i) Frame();
            EXPECT_EQ(ActiveScene(), "Lobby");
            Box()->OnCancelButton();
            RestartTitle();
            continue;
        }
        // The energy is gone right after the click, before the stage has loaded.
        EXPECT_EQ(Account().Play, 0) << "10 energy paid";
        EXPECT_EQ(UAccountData::Inst()->ReloadAccountData().Play, 0) << "and saved";
        bool loadingShown = false;
        for (int i = 0; i < 200 && ActiveScene() != "Map01"; ++i) {
            Frame();
            // The loading display may be up for just part of the wait, so one sighting is
            // remembered. The loop stops after 200 frames, so a stage that does not open fails the
            // test instead of hanging it.
            loadingShown = loadingShown || (ui->Obj_Loading && ui->Obj_Loading->activeInHierarchy());
        }
        EXPECT_EQ(ActiveScene(), "Map01");
        EXPECT_TRUE(loadingShown) << "the stage opens behind the loading display";
    }
}

TEST_F(LobbyTest, EveryMenuButtonOpensItsPopup) {
    EnterLobby();
    struct Case {
        const char* button;
        bool (*opened)(UIB_Popup*);
    };
    for (const Case& c :
         {Case{"TopLeft/Btn_Option", IsA<UIBP_Option>}, Case{"CharacterCard/Btn_Character", IsA<UILP_CharacterSelect>},
          Case{"BottomLeft/Btn_Shop", IsA<UILP_CashShop>}, Case{"BottomLeft/Btn_StageBox", IsA<UILP_StageRandomBox>},
          Case{"BottomLeft/Btn_Manual", IsA<UILP_AbillityManual>}}) {
        SCOPED_TRACE(c.button);
        Click(Main(), c.button);
        Frame();
        EXPECT_TRUE(c.opened(ui->GetPopupLast()));
        // Clears the popup before the next button is tried, so GetPopupLast cannot return the
        // previous one.
        ui->OnChangeScene();
        Frame();
    }
}

TEST_F(LobbyTest, EscapeAndTheControllersBackButtonsCloseTheNewestPopup) {
    EnterLobby();
    // Press and release each get a frame of their own, so the key is seen going down and is not
    // still held when the next one is tried.
    const auto press = [this](const std::function<void(bool)>& key) {
        key(true);
        Frame();
        key(false);
        Frame();
    };
    const std::function<void(bool)> keys[] = {
        [this](bool down) { engine.input().QueueKey(qv::Key::Escape, down); },
        [this](bool down) { engine.input().QueuePadButton(qv::PadButton::B, down); },
        [this](bool down) { engine.input().QueuePadButton(qv::PadButton::Back, down); },
    };
    for (const auto& key : keys) {
        Click(Main(), "TopLeft/Btn_Option");
        Frame();
        ASSERT_TRUE(IsA<UIBP_Option>(ui->GetPopupLast()));
        press(key);
        for (int i = 0; i < 10; ++i) Frame();
        EXPECT_FALSE(ui->IsOpenPopup());
    }
}

TEST_F(LobbyTest, PopupsAndNoticesAreLaidOutOnTheWholeScreenExactly) {
    EnterLobby();
    const qv::Screen& screen = engine.screen();
    for (const qv::Ref<qv::GameObject>* layer : {&ui->Tr_Popup, &ui->Tr_Notice}) {
        ASSERT_TRUE(*layer);
        const qv::PixelRect r = (*layer)->GetComponent<qv::RectTransform>()->ScreenRect();
        // Compared without a tolerance on purpose: a layer shifted or scaled by a fraction of a
        // pixel already fails.
        EXPECT_EQ(r.x, 0);
        EXPECT_EQ(r.y, 0);
        EXPECT_EQ(r.width, static_cast<float>(screen.width));
        EXPECT_EQ(r.height, static_cast<float>(screen.height));
    }
}

TEST_F(LobbyTest, TheStartButtonShowsWhatAStageCosts) {
    EnterLobby([this] { Account().Play = 30; });
    const std::string shown = Label(Main(), "Btn_Play/Cost/Value");
    Click(Main(), "Btn_Play");
    // The label was read before the click. The energy falls from 30 to 20, so 20 - 30 gives the
    // "-10" the button has to show.
    EXPECT_EQ(shown, std::to_string(Account().Play - 30)) << "the price, as a loss";
}

TEST_F(LobbyTest, PlanetLevelChoiceWraps) {
    struct Case {
        int max, cur;
        const char* button;
        int after;
    };
    EnterLobby([this] { Account().MaxPlanetLevel = 1; });
    EXPECT_FALSE(Shown(Main(), "PlanetPanel/CurPlanetLevel")) << "one planet: nothing to choose";
    EXPECT_FALSE(Shown(Main(), "PlanetPanel/MaxPlanetLevel"));
    // Levels run from 1 to max and wrap at both ends: with max 3, one up from 3 gives 1 and one
    // down from 1 gives 3. The two cases from 2 cover the plain steps.
    for (const Case& c :
         {Case{3, 3, "Btn_Inc", 1}, Case{3, 1, "Btn_Dec", 3}, Case{3, 2, "Btn_Inc", 3}, Case{3, 2, "Btn_Dec", 1}}) {
        RestartTitle();
        EnterLobby([&] {
            Account().MaxPlanetLevel = c.max;
            Account().CurPlanetLevel = c.cur;
        });
        EXPECT_TRUE(Shown(Main(), "PlanetPanel/CurPlanetLevel"));
        EXPECT_EQ(Label(Main(), "PlanetPanel/MaxPlanetLevel/Value"), std::to_string(c.max));
        Click(Main(), std::string("PlanetPanel/CurPlanetLevel/") + c.button);
        EXPECT_EQ(Account().CurPlanetLevel, c.after) << c.cur << " " << c.button;
        EXPECT_EQ(UAccountData::Inst()->ReloadAccountData().CurPlanetLevel, c.after) << "saved";
        EXPECT_EQ(Label(Main(), "PlanetPanel/CurPlanetLevel/Level"),
                  FText::Format(Str("T_OG_Level"), {std::to_string(c.after)}));
    }
}

TEST_F(LobbyTest, TheSelectedCharacterStandsOnShow) {
    EnterLobby([this] { Account().SelectCharacterID = 1; });
    UIL_Main_Camera* stand = UIL_Main_Camera::Inst();
    ASSERT_NE(stand, nullptr);
    qv::GameObject* first = stand->GetPlayer3D();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->transform().parent(), &stand->Tr_PlayerPosition->transform());
    for (auto* mover : first->GetComponentsInChildren<qv::CharacterController>(true))
        EXPECT_FALSE(mover->enabled()) << "a model on show does not walk";
    // These parts belong to the model, so they must be found but inactive; a null here would mean
    // that the model or the names changed.
    for (const char* stageOnly : {"HPBar", "TargetMarker"}) {
        qv::Transform* part = first->transform().Find(stageOnly);
        ASSERT_NE(part, nullptr) << stageOnly;
        EXPECT_FALSE(part->gameObject().activeInHierarchy()) << stageOnly << " belongs on a stage";
    }

    // The Ref tests false once its object is destroyed, which a raw pointer cannot tell. It has to
    // be taken before LoadPlayer3D replaces the model.
    const qv::Ref<qv::GameObject> old(first);
    stand->LoadPlayer3D(2);
    Frame();
    EXPECT_FALSE(old) << "the previous model is gone";
    ASSERT_NE(stand->GetPlayer3D(), nullptr);
    // Searched as a part of the name, so anything added around it on the instance does not matter.
    EXPECT_NE(stand->GetPlayer3D()->name().find("Player_Rook"), std::string::npos) << stand->GetPlayer3D()->name();
}

TEST_F(LobbyTest, ServiceButtonsOnlyForGameServicePlayersAndTheStageBonusIsCleared) {
    for (ePLATFORM platform : {ePLATFORM::GPGS, ePLATFORM::FaceBook, ePLATFORM::Guest}) {
        RestartTitle();
        // Stands for a bonus left over from an earlier stage; entering the lobby has to reset it
        // to 0 on each platform.
        UAccountData::Inst()->AdvertisementBuffID = 7;
        EnterLobby([&] { Settings().LastPlatform = platform; });
        EXPECT_EQ(Shown(Main(), "TopLeft/RootGooglePlay"), platform == ePLATFORM::GPGS) << static_cast<int>(platform);
        EXPECT_EQ(UAccountData::Inst()->AdvertisementBuffID, 0) << "a bonus never outlives its stage";
    }
}

TEST_F(LobbyTest, CountdownText) {
    struct Case {
        float seconds;
        const char* text;
    };
    // Seconds are rounded to the nearest whole one and do not go below 1: 3599.5 becomes 3600 and
    // reads "01:00:00", 59.01 becomes 59, and both 0.01 and 0 read "00:00:01".
    for (const Case& c : {Case{3599.5f, "01:00:00"}, Case{59.01f, "00:00:59"}, Case{0.01f, "00:00:01"},
                          Case{10800, "03:00:00"}, Case{0, "00:00:01"}, Case{36000, "10:00:00"}})
        EXPECT_EQ(UIL_PresentBox::_TimeBoxText(c.seconds), c.text) << c.seconds;
}

TEST_F(LobbyTest, TimeBoxPaysOncePerThreeHours) {
    // A last reward at time 0 lies far more than three hours before Noon, so the box is ready at
    // once.
    EnterLobby([this] { Account().PresentBox_TimeBox_LastRewardUT = 0; });
    const char* timer = "PresentBox/Btn_TimeBox/Timer";
    EXPECT_TRUE(Button("PresentBox/Btn_TimeBox")->interactable) << "a fresh account's gift is ready";
    EXPECT_TRUE(Shown(Main(), "PresentBox/Btn_TimeBox/New"));
    EXPECT_FALSE(Shown(Main(), timer));

    const std::int64_t before = Wealth();
    Click(Main(), "PresentBox/Btn_TimeBox");
    EXPECT_GT(Wealth(), before) << "the gift pays";
    CloseBox();
    // The box stores the time of the claim, and the next three hours count from there.
    EXPECT_EQ(UAccountData::Inst()->ReloadAccountData().PresentBox_TimeBox_LastRewardUT, Noon) << "saved";
    EXPECT_FALSE(Button("PresentBox/Btn_TimeBox")->interactable);
    EXPECT_FALSE(Shown(Main(), "PresentBox/Btn_TimeBox/New"));
    EXPECT_EQ(Label(Main(), timer), "03:00:00");

    // 10,799 of the 10,800 seconds have passed, so one is left and the box is still locked.
    now = Noon + 3 * Hour - Second;
    Frame();
    EXPECT_EQ(Label(Main(), timer), "00:00:01");
    EXPECT_FALSE(Button("PresentBox/Btn_TimeBox")->interactable) << "not yet";
    // Exactly three hours is already enough; the limit itself counts as ready.
    now = Noon + 3 * Hour;
    Frame();
    EXPECT_TRUE(Button("PresentBox/Btn_TimeBox")->interactable) << "three hours later";
    EXPECT_FALSE(Shown(Main(), timer));
}

TEST_F(LobbyTest, RewardBoxPaysThreeTimesADay) {
    EnterLobby([this] { Account().PresentBox_ADBox_RemainRewardCount = 3; });
    const char* count = "PresentBox/ADBoxSlot/Btn_ADBox/Count";
    EXPECT_EQ(Label(Main(), count), "3 / 3");
    for (const char* left : {"2 / 3", "1 / 3", "0 / 3"}) {
        // Checked before each claim, so the button must have become usable again after the
        // previous reward was closed.
        ASSERT_TRUE(Button("PresentBox/ADBoxSlot/Btn_ADBox")->interactable);
        const std::int64_t before = Wealth();
        Click(Main(), "PresentBox/ADBoxSlot/Btn_ADBox");
        EXPECT_GT(Wealth(), before);
        CloseBox();
        EXPECT_EQ(Label(Main(), count), left);
    }
    EXPECT_FALSE(Button("PresentBox/ADBoxSlot/Btn_ADBox")->interactable) << "used up for today";
    EXPECT_EQ(UAccountData::Inst()->ReloadAccountData().PresentBox_ADBox_RemainRewardCount, 0);
    for (int i = 0; i < 100; ++i) Frame();  // a later hour of the same day
    EXPECT_FALSE(Button("PresentBox/ADBoxSlot/Btn_ADBox")->interactable);

    // Moves the clock across one midnight to the next noon. The refill depends on the date, so no
    // claim or new login is needed.
    now = Noon + Day;
    for (int i = 0; i < 100; ++i) Frame();  // the account looks at the clock every 5 s
    EXPECT_EQ(Label(Main(), count), "3 / 3") << "a new day refills the box";
    EXPECT_TRUE(Button("PresentBox/ADBoxSlot/Btn_ADBox")->interactable);
}

TEST_F(LobbyTest, ReviewQuestion) {
    enum class Answer { None, Ok, Cancel };
    struct Case {
        int depth, stages;
        Answer answer;  // None: no question
        int depthAfter;
    };
    // The question comes at 5, 10 and 15 stages for depths 0, 1 and 2, which is (depth + 1) * 5; 4
    // and 9 are one short. Cancel raises the depth by one, and at 3 the question stops. Ok stores
    // -1, which also ends it, even after 100 stages.
    for (const Case& c : {Case{0, 4, Answer::None, 0}, Case{0, 5, Answer::Cancel, 1}, Case{1, 9, Answer::None, 1},
                          Case{1, 10, Answer::Cancel, 2}, Case{2, 15, Answer::Cancel, 3}, Case{3, 100, Answer::None, 3},
                          Case{1, 10, Answer::Ok, -1}, Case{-1, 100, Answer::None, -1}}) {
        SCOPED_TRACE(std::to_string(c.depth) + " after " + std::to_string(c.stages) + " stages");
        RestartTitle();
        EnterLobby([&] {
            UAccountData::Inst()->GetExtraData01().OpendInAppReviewDepth = c.depth;
            UAccountData::Inst()->GetExtraData01().TryInGameCount = c.stages;
        });
        Frame();
        if (c.answer == Answer::None) {
            EXPECT_EQ(Box(), nullptr);
        } else {
            ASSERT_EQ(BoxBody(), Str("T_Evaluation"));
            if (c.answer == Answer::Ok) Box()->OnOkButton();
            else Box()->OnCancelButton();
        }
        EXPECT_EQ(UAccountData::Inst()->GetExtraData01().OpendInAppReviewDepth, c.depthAfter);
        // A box still on its way out is dismissed here, so it does not reach into the next case.
        if (Box()) Box()->OnCancelButton();
    }
}

TEST_F(LobbyTest, FirstRunGuides) {
    struct Case {
        int start, statUp;
        const char* opens;  // none: no guide
        int startAfter, statUpAfter;
    };
    // Start at 0 opens the first guide and moves on to 1. Start at 1 with StatUp at 1 opens the
    // stat guide and moves StatUp to 2. With Start at 2 nothing opens and both values stay as they
    // were.
    for (const Case& c : {Case{0, 0, "UICP_Tutorial_Start_01", 1, 0}, Case{1, 1, "UICP_Tutorial_StatUp_01", 1, 2},
                          Case{2, 0, nullptr, 2, 0}, Case{2, 2, nullptr, 2, 2}}) {
        SCOPED_TRACE(std::to_string(c.start) + "/" + std::to_string(c.statUp));
        RestartTitle();
        EnterLobby([&] {
            // Replaces the 2 that EnterLobby has just set, which would keep the guides away.
            Settings().EnableTutorial_Start = c.start;
            Settings().EnableTutorial_StatUp = c.statUp;
            UGlobalData::Inst()->SaveGlobalData();
        });
        UIB_Popup* open = ui->GetPopupLast();
        if (c.opens) {
            ASSERT_NE(open, nullptr);
            EXPECT_EQ(open->gameObject().name(), c.opens);
            open->OnClose();
        } else {
            EXPECT_EQ(open, nullptr);
        }
        EXPECT_EQ(Settings().EnableTutorial_Start, c.startAfter);
        EXPECT_EQ(Settings().EnableTutorial_StatUp, c.statUpAfter);
    }
}

TEST_F(LobbyTest, TheStatUpGuideWalksFromTheLobbyThroughARaiseAndBack) {
    EnterLobby([this] {
        Settings().EnableTutorial_Start = 1;
        Settings().EnableTutorial_StatUp = 1;
        Account().Gold = 100'000;
    });
    // Gives the name of the newest popup if it is a tutorial, and a readable placeholder
    // otherwise, so a failed comparison tells what was missing.
    const auto guide = [this] {
        UIB_Popup* top = ui->GetPopupLast();
        return top && dynamic_cast<UICP_Tutorial*>(top) ? top->gameObject().name() : std::string("<no guide>");
    };
    // Clicks whatever popup is newest, so the guide has to be on top; the assertions on guide()
    // between the steps make sure of that.
    const auto next = [this] {
        Click(ui->GetPopupLast(), "Panel/Depth1/Btn");
        for (int i = 0; i < 6; ++i) Frame();  // the guide steps aside after a moment
    };
    ASSERT_EQ(guide(), "UICP_Tutorial_StatUp_01");
    next();
    EXPECT_NE(ui->GetPopup<UILP_CharacterSelect>(), nullptr) << "the characters are open";
    ASSERT_EQ(guide(), "UICP_Tutorial_StatUp_02");
    // Taken before the click that raises HP, as the price is paid during that step.
    const std::int64_t gold = Account().Gold;
    next();
    EXPECT_EQ(UAccountData::Inst()->GetCurrentCharacterData()->Level_StatHP, 2);
    EXPECT_LT(Account().Gold, gold) << "the raise is paid";
    ASSERT_EQ(guide(), "UICP_Tutorial_StatUp_03");
    next();
    EXPECT_FALSE(ui->IsOpenPopup()) << "back on the lobby with nothing left open";
}

TEST_F(LobbyTest, TheFirstGuideEndsByLaunchingTheStage) {
    EnterLobby([this] {
        Settings().EnableTutorial_Start = 0;
        Account().Play = 20;
    });
    UIB_Popup* guide = ui->GetPopupLast();
    ASSERT_NE(guide, nullptr);
    // One popup holds the three pages, so the same pointer serves for the three clicks. The last
    // click starts the stage and pays 10 of the 20 energy.
    Click(guide, "Panel/Depth1/Btn");
    Click(guide, "Panel/Depth2/Btn");
    Click(guide, "Panel/Depth3/Btn");
    EXPECT_EQ(Account().Play, 10) << "the stage is paid like the start button does";
    UntilScene("Map01");
}

}  // namespace
