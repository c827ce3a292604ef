/*
 * Walks through the game's title, lobby and stage screens, taking a picture at each stop and
 * checking its layout. A walk prepares the game state, opens a screen and calls Shot, which steps
 * a few frames, keeps the picture and reports each layout problem as a failure without ending the
 * walk. CloseAll clears the popups between stops and sets the time scales back to one. The
 * account, global data, UI and stage are shared singletons that carry state from one stop to the
 * next, so the order of steps within a walk matters. The fixture gives each test a data folder of
 * its own and removes it at the end.
 */
#include "tests/game/screens/ScreenTour.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <typeinfo>
#include <unistd.h>

#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTree.h"
#include "game/abilities/UAbilityMng.h"
#include "game/account/UAccountData.h"
#include "game/account/UGlobalData.h"
#include "game/actors/UMonster.h"
#include "game/actors/UMonsterData.h"
#include "game/actors/UPlayer.h"
#include "game/actors/UStatBase.h"
#include "game/frame/Constant.h"
#include "game/frame/UProjectMng.h"
#include "game/screens/UICP_Tutorial.h"
#include "game/screens/UIGP_AbilitySelect.h"
#include "game/screens/UIGP_Result.h"
#include "game/screens/UIG_HPBar.h"
#include "game/screens/UIG_Main.h"
#include "game/screens/UILP_CharacterSelect.h"
#include "game/screens/UILP_StageRandomBox.h"
#include "game/screens/UIL_Main_Overlay.h"
#include "game/screens/UITP_TermsAgree.h"
#include "game/screens/UIT_Main.h"
#include "game/services/UICP_ServiceList.h"
#include "game/services/UPlatform.h"
#include "game/stage/FPlanetLook.h"
#include "game/stage/UScene_Ingame.h"
#include "game/tables/UTableManager.h"
#include "game/ui/UI_Manager.h"
#include "tests/game/screens/HudTestKit.h"
#include "tests/game/screens/TextFit.h"

namespace {

// The newest popup, as its type; fails the test when it is another one.
template <class T>
T* Top() {
    // A wrong popup records a failure but does not stop the test, so a caller that uses the
    // pointer needs its own ASSERT.
    T* popup = dynamic_cast<T*>(UI_Manager::Inst()->GetPopupLast());
    EXPECT_NE(popup, nullptr) << typeid(T).name();
    return popup;
}

// Climbs from the object to its root, putting each parent's name in front: a Btn inside Panel
// under Root gives Root/Panel/Btn.
std::string PathOf(const qv::GameObject& object) {
    std::string path = object.name();
    for (const qv::Transform* t = object.transform().parent(); t; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}

// The four scales are written first and CalcTimeScale is called last, so that it works from the
// new values.
void RunTime() {
    UProjectMng::TimeScales().TimeScale_Scene = UProjectMng::TimeScales().TimeScale_UI =
        UProjectMng::TimeScales().TimeScale_Event = UProjectMng::TimeScales().TimeScale_Platform_FB = 1;
    UProjectMng::CalcTimeScale();
}

}  // namespace

// Walks the object tree of each sorted canvas and looks at two kinds of element: enabled text that
// is neither empty nor transparent, and enabled controls that can be pressed. Plain pictures may
// run past the edge without being reported. An element is listed at most once, even when it holds
// both text and a control.
std::vector<std::string> ElementsOffScreen() {
    std::vector<std::string> off;
    const qv::Screen& screen = qv::Engine::Get().screen();
    const float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
    const auto visit = [&](qv::GameObject& object, const qv::UiNodeState& state) {
        if (state.alpha <= 0.01f) return;
        bool shown = false;
        if (const qv::Text* text = object.GetComponent<qv::Text>();
            text && text->enabled() && !text->text.empty() && text->color.a > 0)
            shown = true;
        if (const qv::Selectable* s = object.GetComponent<qv::Selectable>(); s && s->enabled() && state.interactable)
            shown = true;
        if (!shown) return;
        // What a scroll view's mask hides is not on screen to begin with.
        const std::optional<qv::PixelRect> seen = qv::Intersect(state.clip, state.rect);
        // Scrolled completely out of its mask, or without any area, so there is nothing to judge.
        if (!seen || seen->width <= 0 || seen->height <= 0) return;
        const qv::PixelRect r = *seen;
        // One pixel of slack on each side absorbs rounding in the layout: on a screen 1280 wide, a
        // right edge at 1281 passes and one at 1282 is reported.
        if (r.x >= -1 && r.y >= -1 && r.x + r.width <= w + 1 && r.y + r.height <= h + 1) return;
        off.push_back(PathOf(object) + " (" + std::to_string(std::lround(r.x)) + "," +
                      std::to_string(std::lround(r.y)) + " " + std::to_string(std::lround(r.width)) + "x" +
                      std::to_string(std::lround(r.height)) + ")");
    };
    const qv::Vec2 size{w, h};
    for (qv::Canvas* c : qv::UiSystem::Get().SortedCanvases())
        qv::WalkUi(c->gameObject(), qv::CanvasRootState(*c, size), visit, true);
    return off;
}

// Gives an empty list where there is no stage HUD, which lets Shot call it on the title and in the
// lobby too.
std::vector<std::string> HudOverlaps() {
    std::vector<std::string> overlaps;
    UIG_Main* hud = UIG_Main::Inst();
    if (!hud) return overlaps;
    const std::vector<UIG_Main::FFixedElement> placed = hud->FixedElements();
    // The inner index starts after the outer one, so each pair is compared once and no element
    // with itself; three elements take three comparisons.
    for (std::size_t i = 0; i < placed.size(); ++i)
        for (std::size_t j = i + 1; j < placed.size(); ++j)
            if (placed[i].Rect.Overlaps(placed[j].Rect))
                overlaps.push_back(std::string(placed[i].Name) + " and " + std::string(placed[j].Name));
    return overlaps;
}

// The bars of the stage's bosses.
std::vector<const UIG_HPBar*> BossBars() {
    // A bar is taken for a boss's when StandsClear holds, and counts only while its scale is above
    // zero. Null entries in the monster list are skipped. The pointers are borrowed from the
    // scene, so fetch them again after stepping frames instead of keeping them.
    std::vector<const UIG_HPBar*> bars;
    if (const UScene_Ingame* stage = UScene_Ingame::Inst())
        for (const qv::Ref<UMonster>& monster : stage->MonsterList)
            if (monster)
                for (const UIG_HPBar* bar : monster->gameObject().GetComponentsInChildren<UIG_HPBar>())
                    if (bar->StandsClear() && bar->CurScale > 0) bars.push_back(bar);
    return bars;
}

// Asks three things of each boss bar: that it lies wholly on the screen, does not cover the boss's
// body and does not touch a fixed HUD element. One bar can add several faults. Without a main
// camera nothing can be projected, and the list is empty.
std::vector<std::string> BossBarFaults() {
    std::vector<std::string> faults;
    const qv::Camera* camera = qv::Camera::main();
    if (!camera) return faults;
    const qv::Screen& screen = qv::Engine::Get().screen();
    const qv::PixelRect whole{0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)};
    for (const UIG_HPBar* bar : BossBars()) {
        const qv::PixelRect rect = bar->ScreenRect(*camera);
        const qv::PixelRect body = bar->BodyScreenRect(*camera);
        if (!body.Overlaps(whole)) continue;  // a boss off screen is the pointer's to show
        // There is no slack here, unlike in ElementsOffScreen: a bar even slightly past an edge is
        // a fault.
        if (rect.x < whole.x || rect.y < whole.y || rect.x + rect.width > whole.width ||
            rect.y + rect.height > whole.height)
            faults.push_back("the boss's bar is off screen");
        if (rect.Overlaps(body)) faults.push_back("the boss's bar covers the boss");
        if (UIG_Main* hud = UIG_Main::Inst())
            for (const UIG_Main::FFixedElement& fixed : hud->FixedElements())
                if (rect.Overlaps(fixed.Rect))
                    faults.push_back("the boss's bar is under the HUD's " + std::string(fixed.Name));
    }
    return faults;
}

// Runs before SetUp, so the window size and the data folder are already in place when
// GlTest::SetUp is called.
ScreenTourTest::ScreenTourTest() {
    windowWidth = Shape().width;
    windowHeight = Shape().height;
    // The process id keeps test processes running side by side apart, and the counter separates
    // tests within one process: process 4711 uses qv_tour_4711_0, then qv_tour_4711_1.
    static std::atomic<int> serial{0};
    folder_ = std::filesystem::temp_directory_path() /
              ("qv_tour_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
    std::filesystem::create_directories(folder_);
    Constant::SetDataFolder(folder_);
}

ScreenTourTest::~ScreenTourTest() {
    // The setting is replaced before the folder is deleted, so it does not go on naming a
    // directory that is gone.
    Constant::SetDataFolder({});
    std::filesystem::remove_all(folder_);
}

void ScreenTourTest::SetUp() {
    GlTest::SetUp();
    // A skip inside the base SetUp only returns from that function, so it has to be noticed here
    // before the engine is touched.
    if (IsSkipped()) return;
    engine.screen().safeInsets = Shape().insets;
    engine.options().language = Language() == eLANGUAGE::Korea ? "ko" : "en";
}

void ScreenTourTest::Keep(const qv::PixelImage& image, const std::string& name) const {
    const char* book = std::getenv("QV_LOOKBOOK_DIR");
    const std::string language = Language() == eLANGUAGE::Korea ? "ko" : "en";
    if (!book || !*book) {
        GlTest::Keep(image, std::string("tour_") + Shape().name + "_" + language + "_" + name + ".png");
        return;
    }
    const std::filesystem::path dir = std::filesystem::path(book) / Shape().name / language;
    std::filesystem::create_directories(dir);
    image.SavePng((dir / (name + ".png")).string());
}

void ScreenTourTest::Shot(const std::string& name) {
    // Five steps of a fifteenth make a third of a second. A stage that is not paused moves on by
    // that much as well, so time set up before a call to Shot is not the exact moment in the
    // picture.
    StepFrames(5, 1.0 / 15);
    Keep(Frame(), name);
    const std::string where = std::string(Shape().name) + (Language() == eLANGUAGE::Korea ? " ko " : " en ") + name;
    // ADD_FAILURE records and carries on, so one stop can report problems from all four checks and
    // the walk still reaches the later screens.
    for (const std::string& spill : TextsThatSpill()) ADD_FAILURE() << where << ": text spills: " << spill;
    for (const std::string& off : ElementsOffScreen()) ADD_FAILURE() << where << ": off screen: " << off;
    for (const std::string& overlap : HudOverlaps()) ADD_FAILURE() << where << ": the HUD's " << overlap << " overlap";
    for (const std::string& fault : BossBarFaults()) ADD_FAILURE() << where << ": overlap: " << fault;
}

void EnterLobbyAsGuest(qv::Engine& engine) {
    UGlobalData::Inst()->GetGlobalData().TermsAgree = true;
    UGlobalData::Inst()->GetGlobalData().EnableTutorial_Start = 1;
    UIT_Main::Inst()->OnLogin_Guest();
    // Allows 200 frames of a thirtieth, about 6.7 seconds, for both the scene change and its fade,
    // so a sign-in that goes nowhere ends in the assertion below.
    for (int i = 0; i < 200 && (engine.scenes().activeScene().name() != "Lobby" ||
                                UI_Manager::Inst()->GetFadeType() != UI_Manager::eFADE_TYPE::None);
         ++i)
        engine.StepFrames(1, 1.0 / 30);
    ASSERT_EQ(engine.scenes().activeScene().name(), "Lobby");
}

// Uses the scene-change call to drop the open popups and gives them two frames to go. The time
// scales are reset last, so nothing done during those frames can leave them changed.
void ScreenTourTest::CloseAll() {
    UI_Manager::Inst()->OnChangeScene();
    StepFrames(2, 1.0 / 60);
    RunTime();
}

// Pictures the title first, because signing in leaves it, and then the lobby popups one after
// another. Gold, platform and gift time are written straight into the shared data just before the
// screens that depend on them.
void ScreenTourTest::WalkTitleAndLobby() {
    engine.options().dev = true;  // the developer panel's button
    ASSERT_TRUE(engine.scenes().LoadScene("Title"));
    StepFrames(10, 1.0 / 60);
    UI_Manager* ui = UI_Manager::Inst();
    Shot("title");

    // The terms are not yet agreed to, so this brings up their popup. After TermsAgree is set
    // further down, the same call is used to reach the sign-in choice.
    UIT_Main::Inst()->BeginLogin();
    StepFrames(1, 1.0 / 60);
    UITP_TermsAgree* terms = Top<UITP_TermsAgree>();
    ASSERT_NE(terms, nullptr);
    terms->OnAgree();
    Shot("terms_2");
    // In English there is one more page to agree to before closing; in Korean the walk closes the
    // terms after the second.
    if (Language() == eLANGUAGE::English) {
        terms->OnAgree();
        Shot("terms_3");
    }
    terms->OnClose();
    // Called only for its check: closing the terms must have put a message box on top before the
    // picture is taken.
    Top<UIBP_MessageBox>();
    Shot("terms_notice");
    CloseAll();
    // Opened directly and without callbacks, since only the look of the box matters here and no
    // button is pressed.
    ui->OpenMessageBox(eUI_MSG_BTN_TYPE::OkCancel, "T_VerCheck", nullptr, nullptr);
    Shot("version_question");
    CloseAll();
    ui->OpenMessageBox(eUI_MSG_BTN_TYPE::Done, "T_InternetCheck", nullptr, nullptr);
    Shot("offline_notice");
    CloseAll();
    UGlobalData::Inst()->GetGlobalData().TermsAgree = true;
    UIT_Main::Inst()->BeginLogin();
    Shot("signin");

    EnterLobbyAsGuest(engine);
    // A failed ASSERT in EnterLobbyAsGuest ends only that function, so the walk has to stop
    // itself.
    if (HasFatalFailure()) return;
    UAccountData* account = UAccountData::Inst();
    const auto common = [](const char* name) { return FUIPrefabPath{eUI_PREFAB_FORDER::Common, name}; };
    const auto lobby = [](const char* name) { return FUIPrefabPath{eUI_PREFAB_FORDER::Lobby, name}; };

    UICP_Tutorial* guide = ui->OpenPopup<UICP_Tutorial>(common("UICP_Tutorial_Start_01"));
    ASSERT_NE(guide, nullptr);
    // Three pages need two steps forward; the last page is left for CloseAll to clear.
    for (int page = 1; page <= 3; ++page) {
        Shot("guide_start_" + std::to_string(page));
        if (page < 3) guide->OnNextDepth();
    }
    CloseAll();
    for (const char* name : {"UICP_Tutorial_StatUp_01", "UICP_Tutorial_StatUp_02", "UICP_Tutorial_StatUp_03"}) {
        // The second and third of these guides are pictured over the character screen, the first
        // over the bare lobby.
        if (std::string(name) != "UICP_Tutorial_StatUp_01") ui->OpenPopup(lobby("UILP_CharterSelect"));
        ui->OpenPopup(common(name));
        Top<UICP_Tutorial>();
        Shot(std::string("guide_") + name);
        CloseAll();
    }

    // Written before the popup opens, so it is drawn with these figures.
    account->GetAccountData().Gold = 123456;
    account->GetCurrentCharacterData()->Level_StatHP = 3;
    UILP_CharacterSelect* select = ui->OpenPopup<UILP_CharacterSelect>(lobby("UILP_CharterSelect"));
    ASSERT_NE(select, nullptr);
    Shot("characters");
    // The first click shows a tip and the second puts it away, which keeps the two tips out of
    // each other's pictures.
    for (auto* tip : {&select->TG_Info_HP, &select->TG_Info_CoolTime}) {
        (*tip)->OnPointerClick(qv::PointerEvent{});
        Shot(std::string("characters_tip_") + (tip == &select->TG_Info_HP ? "hp" : "skill"));
        (*tip)->OnPointerClick(qv::PointerEvent{});
    }
    select->OnLevelUp_HP();
    Top<UIBP_MessageBox>();
    Shot("characters_levelup");
    // Closes just the message box. CloseAll would take the character popup with it, and select is
    // still used below.
    UI_Manager::Inst()->GetPopupLast()->OnClose();
    select->OnResetStat();
    Shot("characters_reset");
    UI_Manager::Inst()->GetPopupLast()->OnClose();
    select->OnNextCharacter();
    select->OnNextCharacter();
    Shot("characters_locked");
    select->OnCharacterSelect();
    Shot("characters_to_shop");
    CloseAll();

    // The shop is not closed between categories, so this also goes through switching from one to
    // the next. The pictures are numbered by the enum's value.
    for (auto category :
         {UIB_CashShop::eCATEGORY::Character, UIB_CashShop::eCATEGORY::Gold, UIB_CashShop::eCATEGORY::Cristal}) {
        ui->OnOpenCashShop(category, 0);
        Shot("shop_" + std::to_string(static_cast<int>(category)));
    }
    CloseAll();

    UILP_StageRandomBox* box = ui->OpenPopup<UILP_StageRandomBox>(lobby("UILP_StageRandomBox"));
    ASSERT_NE(box, nullptr);
    Shot("stagebox");
    box->OnAD();
    // With the third of a second that Shot adds, the picture falls about 0.53 seconds after the
    // spin starts.
    StepFrames(2, 1.0 / 10);
    Shot("stagebox_spinning");  // the wheel drawn part way round
    // Another 2.5 seconds, plus Shot's own third, puts this picture about 3.4 seconds after the
    // start.
    StepFrames(25, 1.0 / 10);
    Shot("stagebox_spun");
    CloseAll();

    ui->OpenPopup(lobby("UILP_AbillityManual"));
    Shot("manual");
    CloseAll();
    ui->OpenPopup(lobby("UIBP_Option"));
    Shot("options");
    ui->OpenPopup(lobby("UIBP_Opt_Coupon"));
    Shot("coupon");
    CloseAll();
    ui->OpenPopup(lobby("UIBP_Cheat"));
    Shot("cheat");
    CloseAll();

    // The game-service lists, as a player signed in to the game services sees them.
    UGlobalData::Inst()->GetGlobalData().LastPlatform = ePLATFORM::GPGS;
    UPlatform::Inst()->OnGPGS_Achievement_Show();
    StepFrames(10, 1.0 / 20);
    Top<UICP_ServiceList>();
    Shot("achievements");
    CloseAll();
    UPlatform::Inst()->OnGPGS_LeaderBoard_Show();
    StepFrames(10, 1.0 / 20);
    Top<UICP_ServiceList>();
    Shot("leaderboard");
    CloseAll();
    // Back to the guest that signed in, so the remaining lobby pictures are not drawn for a
    // game-service player.
    UGlobalData::Inst()->GetGlobalData().LastPlatform = ePLATFORM::Guest;

    ui->OnNotEnough_Play();
    Shot("energy_question");
    CloseAll();
    ui->OpenMessageBox(eUI_MSG_BTN_TYPE::OkCancel, "T_GameEnd_Sub", nullptr, nullptr);
    Shot("quit_question");
    CloseAll();
    ui->OpenMessageBox(eUI_MSG_BTN_TYPE::OkCancel, "T_Evaluation", nullptr, nullptr);
    Shot("review_question");
    CloseAll();
    // With the last reward set to zero the timed gift counts as ready. Taking it below starts the
    // wait that the last gift picture shows.
    account->GetAccountData().PresentBox_TimeBox_LastRewardUT = 0;
    StepFrames(2, 1.0 / 60);
    Shot("lobby_gift_ready");
    UIL_Main_Overlay* main = UIL_Main_Overlay::Inst();
    ASSERT_NE(main, nullptr);
    main->gameObject().transform().Find("PresentBox/Btn_TimeBox")->gameObject().GetComponent<qv::Button>()->Click();
    Top<UIBP_MessageBox>();
    Shot("gift_reward");
    CloseAll();
    Shot("lobby_gift_waiting");

    // The keyboard's highlight starts on the start button and walks up to the bonus gift (the
    // timed gift is not ready and cannot be pressed).
    for (qv::Key key : {qv::Key::Up, qv::Key::Up}) {
        // Press and release each get a frame of their own, so the second Up arrives as a new press
        // and not as the same key held down.
        engine.input().QueueKey(key, true);
        StepFrames(1, 1.0 / 60);
        engine.input().QueueKey(key, false);
        StepFrames(1, 1.0 / 60);
    }
    Shot("lobby_highlight");
    // The sampled point fits only the layout at this size. The colour looked for is yellow: strong
    // red and green with little blue.
    if (Shape().width == 1280 && Shape().height == 720) {
        const qv::Vec4 frame = Frame().At(1018, 300);
        EXPECT_GT(frame.r, 0.8f) << "the highlight's frame around the bonus gift";
        EXPECT_GT(frame.g, 0.7f) << "the highlight's frame around the bonus gift";
        EXPECT_LT(frame.b, 0.4f) << "the highlight's frame around the bonus gift";
    }
}

// Loads the stage afresh for each planet and quality, so nothing from the previous picture
// remains. Planet 2 gives stage_planet_2 and stage_planet_2_high.
void ScreenTourTest::WalkPlanets() {
    MakeUiFrame();
    for (int planet = 1; planet <= static_cast<int>(FPlanetLook::All().size()); ++planet)
        for (const int quality : {1, 2}) {
            ASSERT_TRUE(engine.scenes().LoadScene("Map01"));
            ASSERT_NE(InstallStageHud(), nullptr);
            FAccountData& account = UAccountData::Inst()->GetAccountData();
            // Current and highest level are set together, so the planet being shown also counts as
            // reached. This comes before the first frames are stepped.
            account.MaxPlanetLevel = account.CurPlanetLevel = planet;
            UGlobalData::Inst()->GetGlobalData().FrameQuality = quality;
            // Changing the field is not enough; this call puts the chosen quality into effect.
            UGlobalData::Inst()->OnApplyFrameQuality();
            // Shortens the wait before the first wave to 0.2 seconds, which the 40 frames below,
            // about 0.67 seconds, run past.
            UScene_Ingame::Inst()->NormalRegion_ReadyTime = 0.2f;
            StepFrames(40, 1.0 / 60);
            // An open ability offer would cover the stage, so it is answered with its first card
            // if it has come up.
            if (auto* offer = UI_Manager::Inst()->GetPopup<UIGP_AbilitySelect>()) offer->OnSelectAbility(0);
            StepFrames(90, 1.0 / 60);
            Shot("stage_planet_" + std::to_string(planet) + (quality == 2 ? "_high" : ""));
        }
}

// Plays one continuous run from the opening offer through a crowd, low health and the pause popups
// to the boss. The results come near the end because they close the run, and the loading screen
// comes last.
void ScreenTourTest::WalkStage() {
    MakeUiFrame();
    ASSERT_TRUE(engine.scenes().LoadScene("Map01"));
    UIG_Main* hud = InstallStageHud();
    ASSERT_NE(hud, nullptr);
    UI_Manager* ui = UI_Manager::Inst();
    UScene_Ingame* stage = UScene_Ingame::Inst();
    ASSERT_NE(stage, nullptr);
    stage->NormalRegion_ReadyTime = 0.2f;
    StepFrames(40, 1.0 / 60);  // the ready countdown, the first wave and the starting offer
    Top<UIGP_AbilitySelect>();
    Shot("stage_offer");
    ui->GetPopup<UIGP_AbilitySelect>()->OnSelectAbility(0);
    StepFrames(60, 1.0 / 60);
    Shot("stage_first_wave");

    // A big fight: the wave's monsters and a ring of twenty more around the player.
    const qv::Vec3 centre = stage->Player->transform().position();
    const int kinds[] = {100101, 100102, 100103};
    for (int i = 0; i < 20; ++i) {
        // A tenth of pi is 18 degrees, so twenty steps close a full circle of radius 6 around the
        // player. The three kinds take turns, which gives 7, 7 and 6 of them.
        const float angle = 0.314159f * static_cast<float>(i);
        qv::GameObject* object = qv::Resources::Instantiate("InGame/Monster/MonsterData");
        ASSERT_NE(object, nullptr);
        object->transform().SetPosition(centre + qv::Vec3{std::cos(angle) * 6, 0, std::sin(angle) * 6});
        object->GetComponent<UMonsterData>()->Create(*UTableManager::Inst()->Monster.Get(kinds[i % 3], 1));
    }
    StepFrames(90, 1.0 / 60);
    Shot("stage_big_fight");
    // Hurt down to a fifth: the red edge throbs.
    UStatBase* hp = stage->Player->GetStat();
    // OnChangeHP takes a difference, not a new value: with a maximum of 100 and 80 left, this
    // passes 20 - 80 = -60 and leaves 20.
    hp->OnChangeHP(0.2f * hp->GetMaxHP() - hp->GetCurHP(), UStatBase::eCAUSE::Attack);
    StepFrames(10, 1.0 / 60);
    Shot("stage_low_hp");
    // Gives the health back, so the player does not go on towards the boss with only a fifth of
    // it.
    hp->OnChangeHP(hp->GetMaxHP(), UStatBase::eCAUSE::Ability);

    hud->OnPause();
    Shot("stage_pause");
    // Also sets the time scales to one, so the stage moves on whatever the pause did to them.
    CloseAll();
    ui->OpenPopup(FUIPrefabPath{eUI_PREFAB_FORDER::Ingame, "UIGP_StartCount"});
    StepFrames(2, 1.0 / 60);
    Shot("stage_resume_count");
    CloseAll();
    hud->OpenContinuePopup();
    Shot("stage_continue");
    CloseAll();

    // Straight to the boss: the level in play ends now, the next one at once.
    stage->NormalRegion_StageTime = 0.2f;
    stage->RemainStateTime = 0.1f;
    // Allows 600 steps of a sixtieth, ten seconds, to reach the boss. Popups that come up on the
    // way are closed so that they cannot hold the run up, and the assertion below catches a boss
    // that never comes.
    for (int i = 0; i < 600 && stage->GetGameState() != eGAME_STATE::Playing_BossRegion; ++i) {
        StepFrames(1, 1.0 / 60);
        if (ui->GetPopupLast()) CloseAll();
    }
    ASSERT_EQ(stage->GetGameState(), eGAME_STATE::Playing_BossRegion);
    StepFrames(30, 1.0 / 60);
    Shot("stage_boss");
    CloseAll();
    StepFrames(60, 1.0 / 60);
    Shot("stage_boss_fight");
    // The boss stands at the top of the screen there, its bar under its feet; come nearer, it shows over its head.
    if (const std::vector<const UIG_HPBar*> bars = BossBars(); !bars.empty()) {
        // The bar sits beneath its monster in the object tree, so the boss is found by searching
        // upwards from it.
        qv::Transform& boss = bars.front()->gameObject().GetComponentInParent<UMonster>()->transform();
        boss.SetPosition(boss.position() - qv::Vec3{0, 0, 5});
        Shot("stage_boss_near");
    }

    hud->OpenResultPopup(true);
    // The first clear's notices come over it: read, then the result itself.
    for (int notice = 1; ui->GetPopupLast() && !dynamic_cast<UIGP_Result*>(ui->GetPopupLast()); ++notice) {
        Shot("stage_result_win_notice_" + std::to_string(notice));
        ui->GetPopupLast()->OnClose();
        // Gives the closed notice time to go before the loop looks at the newest popup again.
        StepFrames(2, 1.0 / 60);
    }
    Shot("stage_result_win");
    CloseAll();
    // A loss brings no first-clear notices, so the result is on top straight away.
    hud->OpenResultPopup(false);
    Shot("stage_result_loss");
    CloseAll();

    ui->OnLoadingBegin();
    // Holds the loading screen at 0.6 for the picture; it is ended afterwards so that it does not
    // stay open when the walk is over.
    ui->OnLoadingProc(0.6f);
    Shot("loading");
    ui->OnLoadingEnd();
}
