/*
 * Drives the platform layer's achievements, leaderboard and service screens, first against a
 * recording double and then against the desktop's local service. With the double, a check goes
 * through UPlatform to gs, and the answer decides whether the account records the unlock, so the
 * tests compare the reports made with the list in the account. LocalServiceTest removes the double
 * and reads the results back from the store file and the rows of the popups. In both, reports go
 * out only when the last platform is GPGS, which the fixtures set before they sign in.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/persist/AtomicFile.h"
#include "game/services/FLocalServiceStore.h"
#include "game/services/FServiceSettings.h"
#include "game/services/UICP_ServiceList.h"
#include "tests/game/services/ServiceTest.h"

namespace {

using Check = std::function<void(UPlatform&, int)>;

// The same list serves the unlock test, which uses every value, and the test of other sign-in
// methods, which uses only met.
struct AchievementCase {
    eACHIEVEMENT achievement;
    Check check;
    std::vector<int> unmet;  // values the condition refuses
    int met;                 // the value that unlocks
};

const std::vector<AchievementCase>& Cases() {
    // Survivor is the one case with a refused value on each side: 4 and 6 do nothing and 5
    // unlocks, so going past 5 is not enough. Three other checks list the value just below the one
    // that unlocks, such as 1499 and 1500. The checks that take no value ignore the number, so
    // their 0 has no meaning.
    static const std::vector<AchievementCase> cases = {
        {eACHIEVEMENT::Survivor, [](UPlatform& p, int v) { p.OnGPGS_AchievementCheck_Survivor(v); }, {4, 6}, 5},
        {eACHIEVEMENT::TreasureHunter,
         [](UPlatform& p, int v) { p.OnGPGS_AchievementCheck_TreasureHunter(v); },
         {14},
         15},
        {eACHIEVEMENT::SuperHero, [](UPlatform& p, int v) { p.OnGPGS_AchievementCheck_SuperHero(v); }, {19}, 20},
        {eACHIEVEMENT::UniqueSlayer, [](UPlatform& p, int) { p.OnGPGS_AchievementCheck_UniqueSlayer(); }, {}, 0},
        {eACHIEVEMENT::MonsterHunter,
         [](UPlatform& p, int v) { p.OnGPGS_AchievementCheck_MonsterHunter(v); },
         {1499},
         1500},
        {eACHIEVEMENT::NewWorld, [](UPlatform& p, int) { p.OnGPGS_AchievementCheck_NewWorld(); }, {}, 0},
        {eACHIEVEMENT::Transcendentalist,
         [](UPlatform& p, int) { p.OnGPGS_AchievementCheck_Transcendentalist(); },
         {},
         0},
    };
    return cases;
}

const std::string& Id(eACHIEVEMENT a) { return FServiceSettings::Get().AchievementId(a); }

class AchievementTest : public ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        // The platform is set before signing in, since players of other methods report nothing.
        SetLastPlatform(ePLATFORM::GPGS);
        Platform().OnLogin_GPGS(nullptr, nullptr);
    }
    // Counts every attempt the double received, failed ones included, so a retry shows up as 2.
    int Reports(eACHIEVEMENT a) const {
        return static_cast<int>(std::count(gs->achievementReports.begin(), gs->achievementReports.end(), Id(a)));
    }
};

TEST_F(AchievementTest, EachAchievementUnlocksOnItsConditionExactlyOnce) {
    for (const AchievementCase& c : Cases()) {
        SCOPED_TRACE(std::string(FServiceSettings::AchievementKey(c.achievement)));
        // For Survivor the calls are 4, 6, 5, 5, 4, 6: no report after the first two, and exactly
        // one at the end. Neither a repeated success nor a later refused value may add or remove
        // anything.
        for (int value : c.unmet) c.check(Platform(), value);
        EXPECT_EQ(Reports(c.achievement), 0);
        c.check(Platform(), c.met);
        c.check(Platform(), c.met);
        for (int value : c.unmet) c.check(Platform(), value);
        EXPECT_EQ(Reports(c.achievement), 1);
        EXPECT_EQ(std::count(Unlocked().begin(), Unlocked().end(), c.achievement), 1);
    }
    // Every unlock was saved with the account.
    const FAccountData saved = UAccountData::Inst()->GetAccountData();
    EXPECT_EQ(UAccountData::Inst()->ReloadAccountData().GoogleAchievementList, saved.GoogleAchievementList);
    // The rounds share one account, so by now each achievement has been unlocked once. A new
    // enumerator without an entry in Cases() makes this fail.
    EXPECT_EQ(saved.GoogleAchievementList.size(), FServiceSettings::AchievementCount);
}

TEST_F(AchievementTest, AFailedReportIsMadeAgainAtTheNextCheck) {
    gs->reportsSucceed = false;
    Platform().OnGPGS_AchievementCheck_NewWorld();
    EXPECT_TRUE(Unlocked().empty());
    gs->reportsSucceed = true;
    Platform().OnGPGS_AchievementCheck_NewWorld();
    // The failed attempt and the repeated one. Only the successful one is recorded, so a lost
    // report is not taken for an unlock.
    EXPECT_EQ(Reports(eACHIEVEMENT::NewWorld), 2);
    EXPECT_EQ(Unlocked(), std::vector{eACHIEVEMENT::NewWorld});
}

TEST_F(AchievementTest, ALateAnswerRecordsTheAchievementOnce) {
    // The double now holds its answers back until ReleaseAll. Both requests are open at the same
    // time, so the second answer finds the achievement already recorded and must not add it again.
    gs->late = true;
    Platform().OnGPGS_AchievementCheck_UniqueSlayer();
    Platform().OnGPGS_AchievementCheck_UniqueSlayer();  // asked again before the answer
    EXPECT_TRUE(Unlocked().empty());
    gs->ReleaseAll();
    EXPECT_EQ(Unlocked(), std::vector{eACHIEVEMENT::UniqueSlayer});
}

TEST_F(AchievementTest, PlayersOfOtherMethodsReportNothing) {
    for (ePLATFORM platform : {ePLATFORM::Guest, ePLATFORM::FaceBook, ePLATFORM::None}) {
        SCOPED_TRACE(static_cast<int>(platform));
        SetLastPlatform(platform);
        // The values are those that would unlock, so the sign-in method is the only reason left
        // for nothing to happen. The direct calls below skip the conditions and must be stopped as
        // well.
        for (const AchievementCase& c : Cases()) c.check(Platform(), c.met);
        Platform().OnGPGS_Achievement_Set(eACHIEVEMENT::Survivor);
        Platform().OnGPGS_LeaderBoard_Set(100);
        Platform().OnGPGS_Achievement_Show();
        Platform().OnGPGS_LeaderBoard_Show();
    }
    EXPECT_TRUE(gs->achievementReports.empty());
    EXPECT_TRUE(gs->scores.empty());
    EXPECT_TRUE(gs->screens.empty());
    EXPECT_TRUE(Unlocked().empty());
}

TEST_F(AchievementTest, AValueOutsideTheEnumerationIsReportedAndRecordsNothing) {
    qv::LogCapture log;
    // The cast makes a value that no enumerator has. It must end in the log with its number,
    // before any report is sent.
    Platform().OnGPGS_Achievement_Set(static_cast<eACHIEVEMENT>(9));
    EXPECT_TRUE(log.Contains("Default 정의 안됨 : 9"));
    EXPECT_TRUE(gs->achievementReports.empty());
    EXPECT_TRUE(Unlocked().empty());
}

TEST_F(AchievementTest, LeaderboardReceivesKillsTimesPlanetLevel) {
    struct Case {
        std::int64_t kills;
        std::int32_t planetLevel;
        // The product is limited to the 32-bit range: 120 kills on planet 3 give 360, while
        // 3,000,000,000 * 2 would be 6,000,000,000 and becomes INT32_MAX instead of wrapping
        // around.
        std::int32_t score;
    } cases[] = {{120, 3, 360}, {0, 7, 0}, {1500, 1, 1500}, {3'000'000'000, 2, INT32_MAX}};
    for (const Case& c : cases) {
        Platform().OnGPGS_LeaderBoard_Set(UPlatform::RunScore(c.kills, c.planetLevel));
        ASSERT_FALSE(gs->scores.empty());
        // Scores pile up in the double over the rounds, so only the newest one is compared.
        EXPECT_EQ(gs->scores.back(),
                  (std::pair<std::string, std::int64_t>{FServiceSettings::Get().Leaderboard.Id, c.score}));
    }
}

TEST_F(AchievementTest, SignedOutPlayersAuthenticateBeforeScoresAndScreens) {
    struct Case {
        const char* name;
        eSIGN_IN_RESULT answer;
        std::size_t scores, screens;
    } cases[] = {{"signed in again", eSIGN_IN_RESULT::Success, 1, 2}, {"refused", eSIGN_IN_RESULT::Canceled, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gs->authenticated = false;
        gs->scores.clear();
        gs->screens.clear();
        // One answer for each of the three calls below. The player is signed out again before each
        // call, because a successful sign-in for one would let the next pass without asking.
        gs->signIns = {c.answer, c.answer, c.answer};
        Platform().OnGPGS_LeaderBoard_Set(42);
        gs->authenticated = false;
        Platform().OnGPGS_LeaderBoard_Show();
        gs->authenticated = false;
        Platform().OnGPGS_Achievement_Show();
        // When the sign-in succeeds, the waiting action still goes through: one score and two
        // screens. When it is refused, the action is dropped.
        EXPECT_EQ(gs->scores.size(), c.scores);
        EXPECT_EQ(gs->screens.size(), c.screens);
    }
}

// The desktop's own service: what the game reports lands in the local store and on its screens.
class LocalServiceTest : public ServiceTest {
protected:
    LocalServiceTest() {
        // Clears the factory that supplies the double, so the platform works with the desktop's
        // local service.
        IGameServices::SetFactory({});
        SetLastPlatform(ePLATFORM::GPGS);
    }
    std::filesystem::path Store() const { return folder / FLocalServiceStore::FileName; }
    nlohmann::json StoreJson() const {
        auto bytes = qv::ReadWholeFile(Store());
        // Parsing does not throw: damaged text gives a discarded value and a missing file gives
        // null, and neither passes the is_object check in the test.
        return bytes ? nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false) : nlohmann::json();
    }
    static std::string TextOf(qv::Transform& row, const char* part) {
        qv::Transform* child = row.Find(part);
        qv::Text* text = child ? child->gameObject().GetComponent<qv::Text>() : nullptr;
        return text ? text->text : "<none>";
    }
    std::vector<std::pair<std::string, std::string>> Rows(UICP_ServiceList* screen) {
        std::vector<std::pair<std::string, std::string>> rows;
        // The rows come in the order of the children, so an index in the tests is a place in the
        // list.
        for (qv::Transform* row : screen->Tr_Rows->transform().children())
            rows.emplace_back(TextOf(*row, "Name"), TextOf(*row, "Value"));
        return rows;
    }
};

TEST_F(LocalServiceTest, AchievementsAndScoresReachTheLocalStoreAndItsScreens) {
    int signedIn = 0;
    Platform().OnLogin_GPGS([&] { ++signedIn; }, nullptr);
    // The login callback has already run when the call returns, so no frames are needed before the
    // reports.
    ASSERT_EQ(signedIn, 1);
    EXPECT_FALSE(Platform().GetUserName_GPGS().empty());

    Platform().OnGPGS_AchievementCheck_Survivor(5);
    Platform().OnGPGS_AchievementCheck_NewWorld();
    for (std::int32_t score : {300, 1200, 50}) Platform().OnGPGS_LeaderBoard_Set(score);

    const nlohmann::json stored = StoreJson();
    ASSERT_TRUE(stored.is_object());
    // An unlocked achievement is stored as 100 under its service identifier, and the size check
    // below shows that locked ones have no entry.
    EXPECT_EQ(stored["achievements"][Id(eACHIEVEMENT::Survivor)], 100);
    EXPECT_EQ(stored["achievements"][Id(eACHIEVEMENT::NewWorld)], 100);
    EXPECT_EQ(stored["achievements"].size(), 2u);
    // Sent as 300, 1200, 50 and stored from high to low. The lower scores are kept next to the
    // best one.
    EXPECT_EQ(stored["leaderboards"][FServiceSettings::Get().Leaderboard.Id], nlohmann::json({1200, 300, 50}));
    EXPECT_EQ(Unlocked(), (std::vector{eACHIEVEMENT::Survivor, eACHIEVEMENT::NewWorld}));

    Platform().OnGPGS_Achievement_Show();
    auto* achievements = dynamic_cast<UICP_ServiceList*>(ui->GetPopupLast());
    ASSERT_NE(achievements, nullptr);
    const auto rows = Rows(achievements);
    ASSERT_EQ(rows.size(), FServiceSettings::AchievementCount);
    EXPECT_EQ(rows[0], (std::pair<std::string, std::string>{"Survivor", "Unlocked"}));
    EXPECT_EQ(rows[1], (std::pair<std::string, std::string>{"Treasure Hunter", "Locked"}));
    // Index 5 is the place NewWorld has in Cases(), and it was unlocked above.
    EXPECT_EQ(rows[5].second, "Unlocked");
    // Closed before the leaderboard opens, so the last popup looked up next can only be the new
    // one.
    achievements->OnClose();

    Platform().OnGPGS_LeaderBoard_Show();
    auto* board = dynamic_cast<UICP_ServiceList*>(ui->GetPopupLast());
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->T_Title->text, "High Scores");
    const auto scores = Rows(board);
    ASSERT_EQ(scores.size(), 3u);
    EXPECT_EQ(scores[0].second, "1200");
    EXPECT_EQ(scores[2].second, "50");
}

TEST_F(LocalServiceTest, NothingIsKeptBeforeSignInAndNoIdentifierIsLogged) {
    qv::LogCapture log;
    Platform().OnGPGS_Achievement_Set(eACHIEVEMENT::Survivor);
    EXPECT_TRUE(Unlocked().empty());
    // A report made before signing in must not even create the file.
    EXPECT_FALSE(std::filesystem::exists(Store()));

    Platform().OnLogin_GPGS(nullptr, nullptr);
    Platform().OnGPGS_Achievement_Set(eACHIEVEMENT::Survivor);
    Platform().OnGPGS_LeaderBoard_Set(77);
    Platform().OnGPGS_Achievement_Show();
    const FServiceSettings& settings = FServiceSettings::Get();
    // Everything that identifies the game to the services, gathered so that each log line can be
    // searched for each of them. The capture has been running since before the sign-in, so its
    // messages are covered too.
    std::vector<std::string> secrets = {settings.GameServicesAppId, settings.SocialLoginAppId, settings.Leaderboard.Id};
    for (const auto& entry : settings.Achievements) secrets.push_back(entry.Id);
    for (const auto& entry : log.Entries())
        for (const std::string& secret : secrets) EXPECT_EQ(entry.text.find(secret), std::string::npos) << entry.text;
}

TEST_F(LocalServiceTest, ADamagedStoreIsKeptAsideAndNeverOverwritten) {
    const std::string damaged = "{\"achievements\": [oops";
    {
        // The inner block closes the stream, so the broken text is completely on disk before the
        // sign-in below.
        std::ofstream out(Store());
        out << damaged;
    }
    qv::LogCapture log;
    Platform().OnLogin_GPGS(nullptr, nullptr);
    Platform().OnGPGS_Achievement_Set(eACHIEVEMENT::NewWorld);
    EXPECT_TRUE(log.Contains("cannot be read"));
    // Losing the old store does not stop the new unlock from being recorded in the account.
    EXPECT_EQ(Unlocked(), std::vector{eACHIEVEMENT::NewWorld});
    int kept = 0;
    for (const auto& file : std::filesystem::directory_iterator(folder)) {
        // Only the start of the name is compared, because what follows ".damaged-" is not fixed.
        if (file.path().filename().string().rfind(std::string(FLocalServiceStore::FileName) + ".damaged-", 0) != 0)
            continue;
        ++kept;
        auto bytes = qv::ReadWholeFile(file.path());
        ASSERT_TRUE(bytes);
        EXPECT_EQ(std::string(bytes->begin(), bytes->end()), damaged);
    }
    // Exactly one copy, with its bytes unchanged: the sign-in and the report after it must not
    // each put one aside.
    EXPECT_EQ(kept, 1);
    // The new store starts empty and holds just the achievement reported after the damage was
    // found.
    EXPECT_EQ(StoreJson()["achievements"].size(), 1u);
}

}  // namespace
