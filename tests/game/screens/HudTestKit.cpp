/*
 * Builds what the HUD tests run on and looks things up in it. The constructor makes the manager
 * object and the UI root before a scene is loaded; EnterStage then loads the stage, links its HUD
 * and steps to the first wave. The lookups rest on hud, ui and stage, and give null or 0 while
 * these are unset.
 */
#include "tests/game/screens/HudTestKit.h"

#include "engine/assets/Resources.h"
#include "game/abilities/UAbilityMng.h"
#include "game/account/UGlobalData.h"
#include "game/actors/UPlayer.h"
#include "game/frame/UProjectMng.h"
#include "game/services/UAdvertisementMng.h"
#include "game/screens/UIG_Main.h"
#include "game/stage/UScene_Ingame.h"
#include "game/tables/FText.h"

void MakeUiFrame() {
    qv::GameObject* project = qv::GameObject::Create("ProjectMng");
    project->AddComponent<UProjectMng>();
    project->AddComponent<UAdvertisementMng>();
    qv::Resources::Instantiate("Common/UI/Prefab/UI_Root");
}

UIG_Main* InstallStageHud() {
    UIG_Main* hud = UIG_Main::Inst();
    if (!hud) return nullptr;
    FCharacterLinks::Get().Hud = hud;
    FStageLinks::Get().Screens = hud;
    if (UProjectMng* project = UProjectMng::Inst()) project->SceneType = eSCENE_TYPE::Ingame;
    return hud;
}

HudTest::HudTest() { MakeUiFrame(); }

void HudTest::EnterStage() {
    LoadStage();
    hud = InstallStageHud();
    ui = UI_Manager::Inst();
    ASSERT_TRUE(hud && ui);
    // An open guide would hold the stage in its ready state and the wait below would time out.
    if (UGlobalData* global = UGlobalData::Inst()) global->GetGlobalData().EnableTutorial_Start = 0;
    ASSERT_TRUE(StepUntil(eGAME_STATE::Playing_NormalRegion, 5));
    Step(kFrame);  // the starting offer opens
}

int HudTest::PopupCount() const { return ui ? static_cast<int>(ui->GetPopupList().size()) : 0; }

UPlayer* HudTest::Player() const { return stage ? stage->Player.get() : nullptr; }

UAbilityMng* HudTest::Abilities() const {
    UPlayer* player = Player();
    return player ? dynamic_cast<UAbilityMng*>(player->AbilityMng.get()) : nullptr;
}

std::string HudTest::Str(const char* id) { return FText::Get(id); }
