/*
 * Runs the lobby's main screen: it prepares the labels, opens a due tutorial, asks for a store
 * review now and then, and starts a game. Awake sets up the display and may open a tutorial, while
 * Start handles the review question. Progress through tutorials and review requests is stored in
 * the global and account data, so each step is saved as it is taken. The planet level buttons
 * change the account and then redraw their labels from it.
 */
#include "game/screens/UIL_Main_Overlay.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "game/account/UAccountData.h"
#include "game/account/UGlobalData.h"
#include "game/frame/UProjectMng.h"
#include "game/services/UPlatform.h"
#include "game/tables/FText.h"
#include "game/ui/UI_Manager.h"

QV_COMPONENT(UIL_Main_Overlay) {
    t.Field("Obj_RootGooglePlay", &UIL_Main_Overlay::Obj_RootGooglePlay)
        .Field("Obj_Root_CurPlanetLevel", &UIL_Main_Overlay::Obj_Root_CurPlanetLevel)
        .Field("T_PlanetLevel", &UIL_Main_Overlay::T_PlanetLevel)
        .Field("Obj_Root_MaxPlanetLevel", &UIL_Main_Overlay::Obj_Root_MaxPlanetLevel)
        .Field("T_MaxPlanetLevel", &UIL_Main_Overlay::T_MaxPlanetLevel)
        .Field("T_PlayCost", &UIL_Main_Overlay::T_PlayCost)
        .Field("Tutorial_Start_01", &UIL_Main_Overlay::Tutorial_Start_01)
        .Field("Tutorial_StatUp_01", &UIL_Main_Overlay::Tutorial_StatUp_01)
        .Field("Tutorial_StatUp_02", &UIL_Main_Overlay::Tutorial_StatUp_02)
        .Field("Tutorial_StatUp_03", &UIL_Main_Overlay::Tutorial_StatUp_03)
        .Method("OnToGameScene", &UIL_Main_Overlay::OnToGameScene)
        .Method("OnPlanetLevel_Dec", &UIL_Main_Overlay::OnPlanetLevel_Dec)
        .Method("OnPlanetLevel_Inc", &UIL_Main_Overlay::OnPlanetLevel_Inc)
        .Method("OnOpenCashShop", &UIL_Main_Overlay::OnOpenCashShop)
        .Method("OnGPGS_LeaderBoard_Show", &UIL_Main_Overlay::OnGPGS_LeaderBoard_Show)
        .Method("OnGPGS_Achievement_Show", &UIL_Main_Overlay::OnGPGS_Achievement_Show)
        .Method("OpenLobbyPopup", &UIL_Main_Overlay::OpenLobbyPopup)
        .Method("OpenCommonPopup", &UIL_Main_Overlay::OpenCommonPopup);
}

namespace {

void SetShown(const qv::Ref<qv::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

// Games needed before the next request: 5 at depth 0, 10 at depth 1 and 15 at depth 2.
int UIL_Main_Overlay::ReviewThreshold(int depth) { return 5 * (depth + 1); }

void UIL_Main_Overlay::Awake() {
    _Register();
    qv::Engine::Get().input().SetMultiTouchEnabled(false);
    UGlobalData* global = UGlobalData::Inst();
    SetShown(Obj_RootGooglePlay, global && global->GetGlobalData().LastPlatform == ePLATFORM::GPGS);
    if (UAccountData* account = UAccountData::Inst()) {
        // Entering the lobby drops the start bonus, so it has to be drawn again for the next
        // stage.
        account->AdvertisementBuffID = 0;
        // The sign is turned for display: a stored count of -1 reads as a cost of 1.
        if (T_PlayCost) T_PlayCost->text = std::to_string(-account->ConsumePlayCountPerPlay);
    }
    _ResetPlanetLevelText();
    _OpenTutorial();
}

// Opens at most one tutorial per visit, the start one first. The stat tutorial waits for its flag
// to be 1 and moves it to 2, so it isn't opened again from here; a flag of 0 leaves it closed.
void UIL_Main_Overlay::_OpenTutorial() {
    UGlobalData* global = UGlobalData::Inst();
    UI_Manager* ui = UI_Manager::Inst();
    if (!global || !ui) return;
    FGlobalData& data = global->GetGlobalData();
    if (data.EnableTutorial_Start == 0) {
        // The flag is saved before the popup opens, so quitting in the middle of the tutorial
        // doesn't bring it back.
        data.EnableTutorial_Start = 1;
        global->SaveGlobalData();
        ui->OpenPopup(Tutorial_Start_01);
    } else if (data.EnableTutorial_StatUp == 1) {
        data.EnableTutorial_StatUp = 2;
        global->SaveGlobalData();
        ui->OpenPopup(Tutorial_StatUp_01);
    }
}

// Asks for a review when enough games were played for the current depth. Opening the question
// stores nothing; only an answer changes the depth.
void UIL_Main_Overlay::Start() {
    UAccountData* account = UAccountData::Inst();
    UI_Manager* ui = UI_Manager::Inst();
    if (!account || !ui) return;
    const FExtraData01& extra = account->GetExtraData01();
    const int depth = extra.OpendInAppReviewDepth;
    // -1: answered yes; 3: declined three times.
    if (depth < 0 || depth > 2) return;
    // Counts are totals, not games since the last request: after one refusal, 9 games are still
    // too few and the tenth makes the question due.
    if (extra.TryInGameCount < ReviewThreshold(depth)) return;
    const qv::Ref<UIL_Main_Overlay> self(this);
    ui->OpenMessageBox(
        eUI_MSG_BTN_TYPE::OkCancel, "T_Evaluation",
        [self] {
            if (self) self->_OnReviewOK();
        },
        [self] {
            if (self) self->_OnReviewCancel();
        });
}

void UIL_Main_Overlay::_OnReviewOK() {
    UAccountData* account = UAccountData::Inst();
    if (!account) return;
    // The answer is recorded and saved before the review is started, and the negative depth keeps
    // Start from asking again.
    account->GetExtraData01().OpendInAppReviewDepth = -1;
    account->SaveExtra01();
    if (UProjectMng* mng = UProjectMng::Inst()) mng->OnInAppReview();
}

void UIL_Main_Overlay::_OnReviewCancel() {
    UAccountData* account = UAccountData::Inst();
    if (!account) return;
    // Each refusal puts the next request five games further on; the third brings the depth to 3,
    // where Start stops asking.
    account->GetExtraData01().OpendInAppReviewDepth += 1;
    account->SaveExtra01();
}

void UIL_Main_Overlay::_ResetPlanetLevelText() {
    UAccountData* account = UAccountData::Inst();
    if (!account) return;
    const FAccountData& data = account->GetAccountData();
    if (T_PlanetLevel)
        T_PlanetLevel->text = FText::Format(FText::Get("T_OG_Level"), {std::to_string(data.CurPlanetLevel)});
    // With a highest level of 1 there is nothing to choose between, so both level groups are
    // hidden.
    const bool choosable = data.MaxPlanetLevel != 1;
    SetShown(Obj_Root_CurPlanetLevel, choosable);
    SetShown(Obj_Root_MaxPlanetLevel, choosable);
    if (choosable && T_MaxPlanetLevel) T_MaxPlanetLevel->text = std::to_string(data.MaxPlanetLevel);
}

void UIL_Main_Overlay::OnPlanetLevel_Dec() {
    UAccountData* account = UAccountData::Inst();
    if (!account) return;
    FAccountData& data = account->GetAccountData();
    // Wraps around below 1: with a highest level of 7, stepping down goes from 2 to 1 and then to
    // 7.
    data.CurPlanetLevel = data.CurPlanetLevel > 1 ? data.CurPlanetLevel - 1 : data.MaxPlanetLevel;
    account->SaveLocal();
    _ResetPlanetLevelText();
}

void UIL_Main_Overlay::OnPlanetLevel_Inc() {
    UAccountData* account = UAccountData::Inst();
    if (!account) return;
    FAccountData& data = account->GetAccountData();
    // The counterpart of the step down: from the highest level it returns to 1, so the level stays
    // within the reachable range.
    data.CurPlanetLevel = data.CurPlanetLevel < data.MaxPlanetLevel ? data.CurPlanetLevel + 1 : 1;
    account->SaveLocal();
    _ResetPlanetLevelText();
}

void UIL_Main_Overlay::OnToGameScene() {
    UAccountData* account = UAccountData::Inst();
    if (!account) return;
    // Checked before anything is taken; without enough plays the player gets the notice and stays
    // in the lobby.
    if (!account->IsEnableConsumePlay()) {
        if (UI_Manager* ui = UI_Manager::Inst()) ui->OnNotEnough_Play();
        return;
    }
    // The cost is taken and saved before the scene changes, so leaving during the load doesn't
    // give the play back.
    account->ConsumePlay();
    account->SaveLocal();
    if (UProjectMng* mng = UProjectMng::Inst()) mng->OpenScene("Map01", true);
}

void UIL_Main_Overlay::OnOpenCashShop() {
    if (UI_Manager* ui = UI_Manager::Inst()) ui->OnOpenCashShop(UIB_CashShop::eCATEGORY::Character, 0);
}

void UIL_Main_Overlay::OnGPGS_LeaderBoard_Show() {
    if (UPlatform* platform = UPlatform::Inst()) platform->OnGPGS_LeaderBoard_Show();
}

void UIL_Main_Overlay::OnGPGS_Achievement_Show() {
    if (UPlatform* platform = UPlatform::Inst()) platform->OnGPGS_Achievement_Show();
}

void UIL_Main_Overlay::OpenLobbyPopup(const std::string& path) { _OpenPopupAt("Lobby/UI/Prefab/" + path); }

void UIL_Main_Overlay::OpenCommonPopup(const std::string& path) { _OpenPopupAt("Common/UI/Prefab/" + path); }

// Both openers add their folder and end here. A wrong path raises the assertion and opens nothing;
// the loaded template is held in prefab until OpenPopup has returned.
void UIL_Main_Overlay::_OpenPopupAt(const std::string& fullPath) {
    const auto prefab = qv::Resources::LoadTemplate(fullPath);
    assert_cs::set(prefab != nullptr, "경로 잘못 : " + fullPath);
    if (!prefab) return;
    if (UI_Manager* ui = UI_Manager::Inst()) ui->OpenPopup(prefab.get());
}
