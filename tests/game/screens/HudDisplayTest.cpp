/*
 * Steps a headless stage with its real HUD through game time and compares what the player would
 * see with the state behind it. A typical test enters the stage, answers the starting offer with
 * Pick, acts through input, clicks or direct calls on the player, steps time on and then reads
 * labels, visibility or sizes. The fixture supplies hud, ui and stage, and a test that needs the
 * moments before the first wave sets them up itself instead of calling EnterStage. The step
 * lengths matter, since many checks fall between two moments of one animation.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include <algorithm>

#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/ui/Slider.h"
#include "game/frame/FNumberText.h"
#include "game/frame/UProjectMng.h"
#include "engine/render/WorldGraphics.h"
#include "game/abilities/UAbilityMng.h"
#include "game/account/UGlobalData.h"
#include "game/actors/FBuffElement.h"
#include "game/actors/UPlayer.h"
#include "game/actors/UStatBase.h"
#include "game/tables/UTableManager.h"
#include "game/screens/FLobbyText.h"
#include "game/frame/USoundManager.h"
#include "game/screens/FScreenText.h"
#include "game/screens/UIBP_Cheat.h"
#include "game/screens/UICP_Tutorial.h"
#include "game/screens/UIGP_AbilitySelect.h"
#include "game/screens/UIGP_BossAppear.h"
#include "game/screens/UIGP_Pause.h"
#include "game/screens/UIGP_StartCount.h"
#include "game/screens/UIG_DamageMng.h"
#include "game/screens/UIG_Main.h"
#include "game/screens/UIG_Skill.h"
#include "game/stage/UPlayerData.h"
#include "game/stage/UScene_Ingame.h"
#include "tests/game/screens/HudTestKit.h"

namespace {

// The clock rounds up with a small tolerance: 39.03 still shows 40 while 39.01 already shows 39.
// Zero, negative and NaN times all give the lowest reading, one second. Huge times are capped, as
// 1666666:40 is 1666666 * 60 + 40 = 100,000,000 seconds.
TEST(FScreenTextTest, ClockRoundsACountdownUpAndNeverShowsZero) {
    struct Case {
        float time;
        const char* text;
    };
    for (const Case& c : {Case{40, "00:40"}, Case{39.03f, "00:40"}, Case{39.01f, "00:39"}, Case{0.5f, "00:01"},
                          Case{0, "00:01"}, Case{61.5f, "01:02"}, Case{600, "10:00"}, Case{-90, "00:01"},
                          Case{std::nanf(""), "00:01"}, Case{1e30f, "1666666:40"}})
        EXPECT_EQ(FScreenText::Clock(c.time), c.text) << c.time;
    EXPECT_EQ(FNumberText::Grouped(1234567), "1,234,567");
    // The result is one short of the lowest 64-bit value, so the limit is the same size on both
    // sides of zero.
    EXPECT_EQ(FNumberText::Grouped(-1e300), "-9,223,372,036,854,775,807");  // no overflow in the negation
    // Rounding comes before grouping, so the carry to a fourth digit gets its comma.
    EXPECT_EQ(FNumberText::Grouped(999.5), "1,000");
    EXPECT_EQ(FNumberText::Grouped(12), "12");
}

class HudDisplayTest : public HudTest {
protected:
    // Takes the first card if an offer is open and steps one frame either way, so it can also be
    // called when no offer may have come up.
    void Pick() {
        if (auto* offer = Popup<UIGP_AbilitySelect>()) Click(offer, "Panel/Card0");
        Step(kFrame);
    }
    std::string Hud(const std::string& path) { return Label(hud, path); }
};

// The stage is set up by hand because EnterStage would step past the ready countdown that the
// first checks look at.
TEST_F(HudDisplayTest, LevelExperienceAndTimerFollowTheStage) {
    LoadStage();
    hud = InstallStageHud();
    ui = UI_Manager::Inst();
    Step(kFrame);
    EXPECT_EQ(Hud("Timer/Time"), "") << "no timer in the ready countdown";
    EXPECT_EQ(Hud("LeftTop/Level"), "Lv. 1");
    ASSERT_TRUE(StepUntil(eGAME_STATE::Playing_NormalRegion, 5));
    Step(kFrame);
    EXPECT_EQ(Hud("Timer/Time"), "00:40");
    EXPECT_EQ(Hud("Timer/Label"), "Stage 1 / 15");
    Pick();
    StepSeconds(1);
    EXPECT_EQ(Hud("Timer/Time"), "00:39");

    // Adds one point more than is missing: with 3 of 10 held it would add 8. The threshold is
    // passed, not just met.
    run->AddExp(run->NextLevelExp - run->CurExp + 1);
    Step(kFrame);
    EXPECT_EQ(Hud("LeftTop/Level"), "Lv. 2");
    EXPECT_EQ(Hud("LeftTop/Exp/Value"), run->GetExpString());
    EXPECT_NEAR(Child(hud, "LeftTop/Exp")->GetComponent<qv::Slider>()->value, run->GetExpRate(), 1e-6);
    Pick();

    // The last stage level and the boss fight.
    ASSERT_TRUE(StepUntil(eGAME_STATE::Playing_NormalRegion_LastStage, 45));
    Step(kFrame);
    EXPECT_EQ(Hud("Timer/Label"), "Last Stage");
    ASSERT_TRUE(StepUntil(eGAME_STATE::Playing_BossRegion, 60));
    Step(kFrame);
    EXPECT_EQ(Hud("Timer/Label"), "Boss Stage");
    // Kept as text for the comparison at the end. Minutes and seconds are padded to two digits, so
    // text order is time order: "00:03" sorts after "00:01".
    const std::string first = Hud("Timer/Time");
    // Closes from the top of the stack down, with a frame after each so that the next look sees
    // the stack as the close left it.
    while (Popup<UIB_Popup>()) {  // the boss announcement and any offer
        ui->GetPopupLast()->OnClose();
        Step(kFrame);
    }
    StepSeconds(2);
    EXPECT_GT(Hud("Timer/Time"), first) << "the boss fight counts up";
}

TEST_F(HudDisplayTest, TheBackKeyAndTheControllersStartOpenAndCloseThePausePanel) {
    // Each entry sends one device's press or release, so the same scenario runs unchanged for
    // both.
    const std::function<void(bool)> presses[] = {
        [this](bool down) { engine.input().QueueKey(qv::Key::Escape, down); },
        [this](bool down) { engine.input().QueuePadButton(qv::PadButton::Start, down); },
    };
    for (const auto& press : presses) {
        EnterStage();
        Pick();
        // Press and release get a frame each. Queued into the same frame they might not be seen as
        // a full tap, and without the release the second tap would not be a new press.
        const auto tap = [&] {
            press(true);
            Step(kFrame);
            press(false);
            Step(kFrame);
        };
        tap();
        ASSERT_NE(Popup<UIGP_Pause>(), nullptr);
        EXPECT_EQ(UProjectMng::TimeScales().TimeScale_UI, 0) << "the panel holds the pause";
        // The ability just picked is listed with its name beside its icon.
        Step(kFrame);
        const auto& owned = Abilities()->GetTotalAbilityList();
        // Abilities without a positive ShuffleProp are passed over, so the name expected in the
        // panel is that of the first owned ability that has one.
        const auto shown =
            std::find_if(owned.begin(), owned.end(), [](const auto& a) { return a.TableInfo.ShuffleProp > 0; });
        ASSERT_NE(shown, owned.end());
        EXPECT_EQ(Label(Popup<UIGP_Pause>(), "Panel/Abilities/UIGE_PauseAbility/Name"),
                  FLobbyText::ByHash(shown->TableInfo.NameHash));
        tap();
        EXPECT_EQ(Popup<UIGP_Pause>(), nullptr);
        EXPECT_NE(Popup<UIGP_StartCount>(), nullptr) << "play resumes after a countdown";
        // Two seconds outlast the countdown, which closes itself and gives the time scale back.
        StepSeconds(2);
        EXPECT_EQ(PopupCount(), 0);
        EXPECT_EQ(UProjectMng::TimeScales().TimeScale_UI, 1);
    }
}

TEST_F(HudDisplayTest, InADeveloperRunThePausePanelLeadsToTheDeveloperPanelWhoseActionsReachThePlayer) {
    // Taps Escape and returns the pause panel, or null if none opened.
    const auto pause = [this] {
        engine.input().QueueKey(qv::Key::Escape, true);
        Step(kFrame);
        engine.input().QueueKey(qv::Key::Escape, false);
        Step(kFrame);
        return Popup<UIGP_Pause>();
    };
    EnterStage();
    Pick();
    UIGP_Pause* panel = pause();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(Shown(panel, "Panel/Header/Btn_Cheat")) << "only a developer run shows the way in";
    panel->OnClose();
    // Lets the countdown after closing run out, so the next Escape meets a stage without popups.
    StepSeconds(2);

    engine.options().dev = true;
    UPlayer* player = Player();
    constexpr int kBuff = 1701;
    const int kAbility = 1001;
    // Goes the whole way for one id: pause, open the developer panel, type the id, press the given
    // button, then close the pause panel and wait out the countdown. An ASSERT in here leaves only
    // the lambda, so the checks after each call still run.
    const auto addFromThePanel = [&](int id, const char* button) {
        UIGP_Pause* opened = pause();
        ASSERT_NE(opened, nullptr);
        ASSERT_TRUE(Shown(opened, "Panel/Header/Btn_Cheat"));
        Click(opened, "Panel/Header/Btn_Cheat");
        Step(kFrame);
        UIBP_Cheat* cheat = Popup<UIBP_Cheat>();
        ASSERT_NE(cheat, nullptr);
        ASSERT_TRUE(cheat->IF_ID);
        cheat->IF_ID->SetText(std::to_string(id));
        Click(cheat, std::string("Panel/Top/") + button);
        StepSeconds(0.5);
        EXPECT_EQ(Popup<UIBP_Cheat>(), nullptr);
        // The developer panel closed by itself, but the pause panel under it is still open, so
        // time must not run yet.
        EXPECT_EQ(UProjectMng::TimeScales().TimeScale_UI, 0) << "the pause panel still holds the game";
        ASSERT_NE(Popup<UIGP_Pause>(), nullptr);
        Popup<UIGP_Pause>()->OnClose();
        StepSeconds(2);
        EXPECT_EQ(PopupCount(), 0);
        EXPECT_EQ(UProjectMng::TimeScales().TimeScale_UI, 1);
    };
    addFromThePanel(kBuff, "Btn_Buff");
    EXPECT_TRUE(std::any_of(player->BuffList.begin(), player->BuffList.end(),
                            [](const auto& buff) { return buff && buff->TableInfo.ID == kBuff; }));
    addFromThePanel(kAbility, "Btn_Ability");
    const auto& owned = Abilities()->GetTotalAbilityList();
    EXPECT_TRUE(std::any_of(owned.begin(), owned.end(), [&](const auto& a) { return a.TableInfo.ID == kAbility; }));
    engine.options().dev = false;
}

TEST_F(HudDisplayTest, TheFirstStagesGuideHoldsTheGameAndTheStartingOfferWaitsForItToClose) {
    LoadStage();
    hud = InstallStageHud();
    ui = UI_Manager::Inst();
    ASSERT_TRUE(hud && ui);
    // Has to be set before frames are stepped, as the guide opens while the stage is getting
    // ready. EnterStage clears this same flag to keep the guide out of the other tests.
    UGlobalData::Inst()->GetGlobalData().EnableTutorial_Start = 1;
    // Stops at the first frame with the guide open. The limit of 200 frames turns a guide that
    // never comes into a failed assertion and not an endless loop.
    for (int frame = 0; frame < 200 && !Popup<UICP_Tutorial>(); ++frame) Step(kFrame);
    UICP_Tutorial* guide = Popup<UICP_Tutorial>();
    ASSERT_NE(guide, nullptr);

    // EnterStage allows the ready countdown at most five seconds, so without the guide's hold the
    // first wave would have begun by now.
    StepSeconds(5);  // the player reads
    EXPECT_EQ(UProjectMng::TimeScales().TimeScale_UI, 0) << "the guide holds the game's time";
    EXPECT_EQ(stage->GetGameState(), eGAME_STATE::Ready_NormalRegion) << "the first wave waits";
    EXPECT_EQ(Popup<UIGP_AbilitySelect>(), nullptr) << "no offer over the guide";
    EXPECT_EQ(ui->GetPopupLast(), guide);

    // Each page has its own button, and the pause after a click gives the next page time to come
    // up before it is pressed.
    for (const char* page : {"Panel/Depth1/Btn", "Panel/Depth2/Btn", "Panel/Depth3/Btn"}) {
        Click(guide, page);
        StepSeconds(0.3);
    }
    StepSeconds(1);
    EXPECT_EQ(Popup<UICP_Tutorial>(), nullptr);
    EXPECT_EQ(stage->GetGameState(), eGAME_STATE::Playing_NormalRegion);
    EXPECT_NE(Popup<UIGP_AbilitySelect>(), nullptr) << "the starting offer follows the guide";
}

TEST_F(HudDisplayTest, SpaceAndTheControllersSkillButtonsUseTheSkill) {
    const std::function<void(bool)> presses[] = {
        [this](bool down) { engine.input().QueueKey(qv::Key::Space, down); },
        [this](bool down) { engine.input().QueuePadButton(qv::PadButton::X, down); },
        [this](bool down) { engine.input().QueuePadButton(qv::PadButton::RightShoulder, down); },
    };
    for (const auto& press : presses) {
        EnterStage();
        Pick();
        UPlayer* player = stage->Player.get();
        ASSERT_NE(player, nullptr);
        // Without this check the last one would prove nothing, since a cooldown already running
        // would pass it too. Entering the stage anew for each input gives a ready skill.
        ASSERT_FALSE(player->SkillCoolTime.IsCoolTime());
        press(true);
        Step(kFrame);
        press(false);
        Step(kFrame);
        EXPECT_TRUE(player->SkillCoolTime.IsCoolTime()) << "the skill was used and cools down";
    }
}

TEST_F(HudDisplayTest, DamageNumbersShowTheirDigitsAndReturnToTheirPool) {
    EnterStage();
    Pick();
    UIG_DamageMng* numbers = hud->DamageMng.get();
    ASSERT_NE(numbers, nullptr);
    struct Case {
        eDAMAGE_TYPE type;
        int damage;
        int digits;
    };
    for (const Case& c :
         {Case{eDAMAGE_TYPE::Normal, 7, 1}, Case{eDAMAGE_TYPE::Critical, 1234, 4}, Case{eDAMAGE_TYPE::Gold, 56, 2}}) {
        const qv::Vec3 at{1, 1, 1};
        numbers->Add(c.type, at, c.damage);
        qv::Transform* root = stage->GetTr(stage->Tr_DamageNumber);
        ASSERT_NE(root, nullptr);
        qv::GameObject* shown = nullptr;
        // Picks out the number on show by its active object. This works because the number of the
        // previous case has been switched off by the end of its pass.
        for (qv::Transform* child : root->children())
            if (child->gameObject().activeSelf()) shown = &child->gameObject();
        ASSERT_NE(shown, nullptr);
        // The root moves right by 0.13 for each digit after the first: one digit stays at 1, four
        // digits stand at 1 + 3 * 0.13 = 1.39.
        EXPECT_NEAR(shown->transform().position().x, 1 + (c.digits - 1) * 0.13f, 1e-4);
        int visible = 0;
        for (auto* sprite : shown->GetComponentsInChildren<qv::SpriteRenderer>())
            visible += sprite->gameObject().activeInHierarchy();
        EXPECT_EQ(visible, c.digits) << c.damage;
        StepSeconds(0.7);
        EXPECT_FALSE(shown->activeSelf()) << "gone after two thirds of a second";
        // Gold uses pool 2 whatever its enum value, while the other types use their value as the
        // index. Each type is shown once, so its pool holds exactly the one number that came back.
        EXPECT_EQ(
            numbers->Pull[static_cast<std::size_t>(c.type == eDAMAGE_TYPE::Gold ? 2 : static_cast<int>(c.type))].size(),
            1u);
    }
}

TEST_F(HudDisplayTest, TheSkillButtonSitsOnTheChosenSideAndTheStickRestsOnTheOther) {
    LoadStage();
    for (const bool right : {true, false}) {
        // Set before the HUD is instantiated, and a fresh copy is made for each side, so the
        // layout is tested as built and not as switched later.
        UGlobalData::Inst()->GetGlobalData().SkillButton_Right = right;
        qv::GameObject* copy = qv::Resources::Instantiate("InGame/UI/Prefab/UIG_Main");
        ASSERT_NE(copy, nullptr);
        qv::Transform* button =
            copy->transform().Find(right ? "Skill/SkillRight/Btn_Skill" : "Skill/SkillLeft/Btn_Skill");
        ASSERT_NE(button, nullptr) << (right ? "right" : "left");
        const qv::PixelRect skill = button->gameObject().GetComponent<qv::RectTransform>()->ScreenRect();
        const qv::PixelRect ring =
            copy->transform().Find("Joystick/Ring")->gameObject().GetComponent<qv::RectTransform>()->ScreenRect();
        const float middle = static_cast<float>(qv::Engine::Get().screen().width) / 2;
        // One comparison serves both sides: the left edge lies past the middle exactly when the
        // right side was chosen.
        EXPECT_EQ(skill.x > middle, right) << "the skill button's side";
        EXPECT_EQ(ring.x > middle, !right) << "the stick rests on the other side";
        qv::GameObject::Destroy(copy);
        Step(kFrame);
    }
}

}  // namespace

namespace {

// Follows two hits of a fifth each, 0.25 s apart. The bar drops at once to 0.6, while BarBG stays
// at 1 for half a second from the first hit and then shrinks at 0.4 per second.
TEST_F(HudDisplayTest, AnHPBarsBackgroundWaitsHalfASecondThenTrailsTheLoss) {
    EnterStage();
    Pick();
    UPlayer* player = Player();
    qv::GameObject* bar = qv::Resources::Instantiate("InGame/UI/Prefab/UIG_HPBar", &player->transform());
    ASSERT_NE(bar, nullptr);
    Step(kFrame);
    const auto scaleX = [bar](const char* part) { return bar->transform().Find(part)->localScale().x; };
    const auto trailShown = [bar] { return bar->transform().Find("BarBG")->gameObject().activeInHierarchy(); };
    EXPECT_FLOAT_EQ(scaleX("Bar"), 1);
    EXPECT_FALSE(trailShown()) << "level with the bar, which covers it";
    const float maxHP = player->GetStat()->GetMaxHP();
    player->GetStat()->OnChangeHP(-0.2f * maxHP, UStatBase::eCAUSE::Attack);
    StepSeconds(0.25);
    player->GetStat()->OnChangeHP(-0.2f * maxHP, UStatBase::eCAUSE::Attack);  // a second hit does not restart the wait
    EXPECT_NEAR(scaleX("Bar"), 0.6f, 1e-4);
    StepSeconds(0.2);
    EXPECT_FLOAT_EQ(scaleX("BarBG"), 1) << "still within the half second";
    EXPECT_TRUE(trailShown());
    // The trail should stand at 1 - 0.25 * 0.4 = 0.9. Had the second hit restarted the wait, only
    // its half second would be over and the trail would still be near 1.
    StepSeconds(0.3);  // 0.75 s after the first hit: 0.25 s of trailing at 0.4 per second
    EXPECT_NEAR(scaleX("BarBG"), 0.9f, 0.02f);
    // The remaining 0.3 takes 0.75 s at 0.4 per second, so a full second also shows that the trail
    // does not run past the bar.
    StepSeconds(1);
    EXPECT_FLOAT_EQ(scaleX("BarBG"), 0.6f) << "stops exactly at the bar";
    EXPECT_FALSE(trailShown());
    EXPECT_NEAR(bar->transform().eulerAngles().x, 45, 0.01) << "tilted toward the camera";
}

TEST_F(HudDisplayTest, ARandomItemBuffTakesEffectWhenRevealedASingleOneAtOnce) {
    EnterStage();
    Pick();
    UPlayer* player = Player();
    const auto has = [player](int id) {
        for (const auto& buff : player->BuffList)
            if (buff && buff->TableInfo.ID == id) return true;
        return false;
    };
    // Two displayed buffs with a duration from the table.
    std::vector<int> ids;
    // The test steps 2.3 seconds after handing out the buffs, so a duration above 3 keeps both
    // running until their icons are counted.
    for (const auto& [id, row] : UTableManager::Inst()->Buff.Data)
        if (row.BuffKind == eBUFF_KIND::Buff && row.Duration > 3) ids.push_back(id);
    ASSERT_GE(ids.size(), 2u);
    hud->OnApplyItem(ids[0], *player, eITEM_BUFF_DISPLAY::RandomDisplay);
    hud->OnApplyItem(ids[1], *player, eITEM_BUFF_DISPLAY::SingleDisplay);
    EXPECT_FALSE(has(ids[0])) << "not before the reveal";
    EXPECT_TRUE(has(ids[1])) << "the single style gives it at once";
    EXPECT_TRUE(Shown(hud, "BuffDisplay/Random"));
    EXPECT_FALSE(Shown(hud, "BuffDisplay/Single")) << "waits for the first announcement";
    StepSeconds(0.8);
    EXPECT_TRUE(has(ids[0]));
    // By now, 2.3 s in, the random announcement has ended and the single one that waited behind it
    // has its turn.
    StepSeconds(1.5);
    EXPECT_FALSE(Shown(hud, "BuffDisplay/Random"));
    EXPECT_TRUE(Shown(hud, "BuffDisplay/Single"));
    // Running buffs with a duration have their icons in the top-left panel.
    EXPECT_GE(Child(hud, "LeftTop/Buffs")->transform().children().size(), 2u);
}

}  // namespace

namespace {

TEST_F(HudDisplayTest, TheBossAnnouncementCountsTheGrowthInRealTimeThenAllowsReady) {
    EnterStage();
    Pick();
    // The boss grows from 5000 hit points, 40 attack and speed 1 to 6000, 48 and 1.2, while the
    // count falls from 20 to 0.
    hud->OpenBossAppear(FBossAppearInfo{true, 20, 5000, 40, 1, 6000, 48, 1.2f});
    auto* boss = Popup<UIGP_BossAppear>();
    ASSERT_NE(boss, nullptr);
    const auto ready = [boss] { return Child(boss, "Panel/Btn_Ready")->GetComponent<qv::Button>()->IsInteractable(); };
    EXPECT_EQ(Label(boss, "Panel/Counts/Remain"), "Max 20");
    EXPECT_EQ(Label(boss, "Panel/Boss/Speed"), "100%");
    EXPECT_FALSE(ready());
    ASSERT_EQ(UProjectMng::TimeScales().TimeScale_UI, 0) << "the game stands still; the count runs on real time";
    // Halfway through, the count should be near 10 and the hit points near 5500. The wide bounds
    // below leave room for frame steps and easing.
    StepSeconds(4 + 1.5);  // both delays, then half the count
    // Skips the four characters of "Max ", which the label carries until the count reaches 0.
    const int remain = std::stoi(Label(boss, "Panel/Counts/Remain").substr(4));
    EXPECT_GT(remain, 5);
    EXPECT_LT(remain, 15);
    std::string hpText = Label(boss, "Panel/Boss/HP");
    // std::stoi stops at the first character that is no digit, so "5,500" would be read as 5.
    std::erase(hpText, ',');  // grouped like every number on screen
    const int hp = std::stoi(hpText);
    EXPECT_GT(hp, 5200);
    EXPECT_LT(hp, 5800);
    StepSeconds(1.6);
    EXPECT_EQ(Label(boss, "Panel/Counts/Remain"), "0");
    EXPECT_EQ(Label(boss, "Panel/Boss/HP"), "6,000");
    EXPECT_EQ(Label(boss, "Panel/Boss/Attack"), "48");
    EXPECT_EQ(Label(boss, "Panel/Boss/Speed"), "120%");
    EXPECT_FALSE(ready());
    // The button stays locked for a while after the numbers are final: still locked at 7.1 s, open
    // at 8.2 s.
    StepSeconds(1.1);
    EXPECT_TRUE(ready());
    Click(boss, "Panel/Btn_Ready");
    Step(kFrame);
    EXPECT_EQ(PopupCount(), 0);
}

TEST_F(HudDisplayTest, AHitPulsesTheScreensRedEdgeAndLowHitPointsKeepItThrobbing) {
    EnterStage();
    Pick();
    UPlayer* player = stage->Player.get();
    ASSERT_NE(player, nullptr);
    const qv::Image* edge = Child(hud, "HurtEdge")->GetComponent<qv::Image>();
    ASSERT_NE(edge, nullptr);
    Step(kFrame);
    EXPECT_EQ(edge->color.a, 0) << "no edge before a hit";
    const float maxHP = player->GetStat()->GetMaxHP();
    player->GetStat()->OnChangeHP(-0.1f * maxHP, UStatBase::eCAUSE::Attack);
    Step(kFrame);
    EXPECT_GT(edge->color.a, 0.4f) << "the hit's pulse";
    StepSeconds(1);
    EXPECT_EQ(edge->color.a, 0) << "faded out";
    player->GetStat()->OnChangeHP(-0.7f * maxHP, UStatBase::eCAUSE::Attack);  // a fifth left
    // Lets the pulse of this hit fade first, as the earlier one did within a second, so the loop
    // measures only the throb of low hit points.
    StepSeconds(1);
    float least = 1;
    int beats = 0;
    bool wasPlaying = false;
    for (int i = 0; i < 320; ++i) {  // five seconds
        Step(kFrame);
        least = std::min(least, edge->color.a);
        bool playing = false;
        // Sources may be empty or have no clip, so both are checked before the name. Several
        // sources playing the clip at once count as one beat.
        for (const auto& source : USoundManager::Inst()->SourcePlayList)
            playing |= source && source->clip && source->clip->name() == "SFX_LowHP" && source->isPlaying();
        // Counts only the change from silent to playing: silent, playing, playing, silent, playing
        // makes two beats, however many frames each lasts.
        beats += playing && !wasPlaying;
        wasPlaying = playing;
    }
    EXPECT_GT(least, 0.1f) << "low hit points keep the edge on";
    EXPECT_GE(beats, 5) << "a heartbeat with every throb";
    EXPECT_LE(beats, 7) << "a heartbeat with every throb";
}

// The cooldown is set directly so that its length is known. The fill is the share still left:
// nearly 1 after one frame, 2 / 4 = 0.5 after two seconds, and 0 once 4.1 seconds have passed.
TEST_F(HudDisplayTest, TheSkillButtonIsGreyedByItsCooldown) {
    EnterStage();
    Pick();
    UPlayer* player = Player();
    player->SkillCoolTime.SetCoolTime(4);
    Step(kFrame);
    auto* skill = Child(hud, "Skill")->GetComponent<UIG_Skill>();
    ASSERT_NE(skill, nullptr);
    EXPECT_FALSE(skill->Btn_Skill->IsInteractable());
    EXPECT_GT(skill->Img_Cooltime->fillAmount, 0.9f);
    StepSeconds(2);
    EXPECT_NEAR(skill->Img_Cooltime->fillAmount, 0.5f, 0.03f);
    StepSeconds(2.1);
    EXPECT_TRUE(skill->Btn_Skill->IsInteractable());
    EXPECT_LE(skill->Img_Cooltime->fillAmount, 0.001f);
}

}  // namespace
