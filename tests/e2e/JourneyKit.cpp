/*
 * Takes a player through title, lobby and stage by clicking the screens' own buttons and running
 * frames in between. SetUp leaves the title restarted, SignIn goes from there to the lobby,
 * StartStage from the lobby into the stage, and ClearStageToLobby back again, so a test has to
 * call them in that order. PlayUntil is the loop under all stage play and answers the popups that
 * come up. Stage, Player, Sound and LobbyMain look their object up on every call, so they follow a
 * change of scene.
 */
#include "tests/e2e/JourneyKit.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "game/actors/FBuffElement.h"
#include "game/actors/UMonster.h"
#include "game/actors/UPlayer.h"
#include "game/actors/UStatBase.h"
#include "game/frame/USoundManager.h"
#include "game/screens/UIGP_AbilitySelect.h"
#include "game/screens/UIGP_BossAppear.h"
#include "game/screens/UIGP_Result.h"
#include "game/screens/UILP_StageRandomBox.h"
#include "game/screens/UIL_Main_Overlay.h"
#include "game/stage/UScene_Ingame.h"
#include "tests/game/stage/StageTestKit.h"

JourneyTest::JourneyTest() {
    // The game's own sound manager plays the music, not the recorder of the scene-flow tests.
    FBGMRoute::Clear(&bgm);
}

void JourneyTest::SetUp() {
    ScreenTest::SetUp();
    Settings().TermsAgree = true;
    Settings().LastPlatform = ePLATFORM::None;
    Settings().EnableTutorial_Start = 2;  // the first-run guides are behind this player
    // The settings are changed and saved before the title restarts, so it starts with them in
    // place.
    UGlobalData::Inst()->SaveGlobalData();
    RestartTitle();
}

void JourneyTest::SignIn(const std::string& button) {
    Click(Title(), "RootTouch");
    // A failed ASSERT leaves only this helper, not the test that called it; the same holds for the
    // other void steps.
    ASSERT_TRUE(ChoiceShown());
    Click(Title(), "RootLogin_Platform/Panel/" + button);
    UntilScene("Lobby");
}

int JourneyTest::SpinStageBox() {
    Click(LobbyMain(), "BottomLeft/Btn_StageBox");
    for (int i = 0; i < 10; ++i) Frame();
    auto* box = ui->GetPopup<UILP_StageRandomBox>();
    // ASSERT works only in functions that return void, so this one uses EXPECT and then returns 0
    // by hand.
    EXPECT_NE(box, nullptr);
    if (!box) return 0;
    Click(box, "Panel/Btn_AD");
    for (int i = 0; i < 40; ++i) Frame();  // the roulette stops
    const int won = UAccountData::Inst()->AdvertisementBuffID;
    Click(box, "Panel/Btn_Cancel");
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(ui->GetPopup<UILP_StageRandomBox>(), nullptr);
    return won;
}

void JourneyTest::StartStage() {
    Click(LobbyMain(), "Btn_Play");
    UntilScene("Map01");
    ASSERT_NE(Stage(), nullptr);
    ASSERT_NE(Player(), nullptr);
}

bool JourneyTest::PlayUntil(const std::function<bool()>& done, double seconds) {
    for (double t = 0; t < seconds; t += kFrame) {
        // Asked before any popup is answered, so a popup that is itself the goal stays open for
        // the caller.
        if (done()) return true;
        if (auto* offer = ui->GetPopup<UIGP_AbilitySelect>()) Click(offer, "Panel/Card0");
        if (auto* boss = ui->GetPopup<UIGP_BossAppear>()) Click(boss, "Panel/Btn_Ready");
        Frame();
    }
    // The last frame may have met the goal, so it is asked once more after the time has run out.
    return done();
}

bool JourneyTest::PlayUntil(eGAME_STATE state, double seconds) {
    return PlayUntil([&] { return Stage()->GetGameState() == state; }, seconds);
}

float JourneyTest::BossApproach() {
    // The fight counts as begun when one monster is left on the stage and the announcement has
    // been closed.
    EXPECT_TRUE(PlayUntil([&] { return Stage()->MonsterList.size() == 1 && !ui->GetPopup<UIGP_BossAppear>(); }, 20));
    if (Stage()->MonsterList.empty()) return 0;
    const qv::Ref<UMonster> boss = Stage()->MonsterList.front();
    // The player's shots must not end the fight while the boss is watched.
    boss->GetStat()->Increase_Invisible();
    // Moves the player 8 units back along z, and the frame after it runs before the first distance
    // is taken.
    Player()->transform().SetPosition(Player()->transform().position() + qv::Vec3(0, 0, -8));
    Frame();
    auto apart = [&] { return glm::distance(boss->transform().position(), Player()->transform().position()); };
    const float before = apart();
    // 3 s of game time; a level-up offer that opens meanwhile is taken, as the player would.
    const double start = qv::Time::time();
    PlayUntil([&] { return qv::Time::time() - start >= 3; }, 20);
    // Positive when the boss came closer: 9 apart before and 4 after gives 5.
    const float approach = before - apart();
    // Undoes the increase above, so that the boss can be hurt again by the time ClearStageToLobby
    // kills it.
    boss->GetStat()->Decrease_Invisible();
    return approach;
}

UIGP_AbilitySelect* JourneyTest::UntilFirstOffer() {
    // Plain frames click nothing, so the offer stays open. If none comes within 100 frames, the
    // result is null.
    for (int i = 0; i < 100 && !ui->GetPopup<UIGP_AbilitySelect>(); ++i) Frame();
    for (int i = 0; i < 10; ++i) Frame();  // it opens
    return ui->GetPopup<UIGP_AbilitySelect>();
}

void JourneyTest::ClearStageToLobby() {
    ASSERT_FALSE(Stage()->MonsterList.empty());
    // Takes the first monster in the list for the boss, so the boss has to be the one standing
    // there when this is called.
    KillCharacter(*Stage()->MonsterList.front());
    ASSERT_TRUE(PlayUntil([&] { return ui->GetPopup<UIGP_Result>() != nullptr; }, 30));
    for (int i = 0; i < 40; ++i) Frame();  // the result counts up
    Click(ui->GetPopup<UIGP_Result>(), "Panel/Btn_Lobby");
    UntilScene("Lobby");
}

bool JourneyTest::HasBuff(const UCharacter& character, int buffID) {
    // Empty entries in the list are skipped before their ID is read.
    return std::any_of(character.BuffList.begin(), character.BuffList.end(),
                       [buffID](const auto& b) { return b && b->TableInfo.ID == buffID; });
}

UScene_Ingame* JourneyTest::Stage() { return UScene_Ingame::Inst(); }
// Null while no stage is loaded, so it can be asked from any scene.
UPlayer* JourneyTest::Player() { return Stage() ? Stage()->Player.get() : nullptr; }
USoundManager* JourneyTest::Sound() { return USoundManager::Inst(); }
qv::GameObject* JourneyTest::LobbyMain() {
    return UIL_Main_Overlay::Inst() ? &UIL_Main_Overlay::Inst()->gameObject() : nullptr;
}
