/*
 * Fills the controls from saved state when the popup wakes, then passes each later change on to
 * the object that owns the setting. Volumes go to the sound manager; the button side and frame
 * quality are written into the global data and saved in the same call. Logging out and quitting
 * have two stages: the public handler only asks, and the OK callback of the message box does the
 * work. The handlers look their managers up again on each call and do nothing when one they need
 * is absent.
 */
#include "game/screens/UIBP_Option.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Engine.h"
#include "game/account/UGlobalData.h"
#include "game/frame/UProjectMng.h"
#include "game/frame/USoundManager.h"
#include "game/screens/UIBP_Cheat.h"
#include "game/services/UPlatform.h"
#include "game/tables/FText.h"
#include "game/ui/UI_Manager.h"

QV_COMPONENT(UIBP_Option) {
    t.Inherit<UIB_Popup>()
        .Field("CouponPrefabPath", &UIBP_Option::CouponPrefabPath)
        .Field("Sld_BGMVolume", &UIBP_Option::Sld_BGMVolume)
        .Field("Sld_SoundVolume", &UIBP_Option::Sld_SoundVolume)
        .Field("T_Logout", &UIBP_Option::T_Logout)
        .Field("TGGroup_FrameQuality", &UIBP_Option::TGGroup_FrameQuality)
        .Field("TGCon_SkillBtnPosition", &UIBP_Option::TGCon_SkillBtnPosition)
        .Method("OnBGMVolume", &UIBP_Option::OnBGMVolume)
        .Method("OnSoundVolume", &UIBP_Option::OnSoundVolume)
        .Method("OnSkillBtnPosition", &UIBP_Option::OnSkillBtnPosition)
        .Method("OnFrameQuality", &UIBP_Option::OnFrameQuality)
        .Method("OnCoupon", &UIBP_Option::OnCoupon)
        .Method("OnLogout", &UIBP_Option::OnLogout)
        .Field("Btn_Cheat", &UIBP_Option::Btn_Cheat)
        .Field("CheatPrefabPath", &UIBP_Option::CheatPrefabPath)
        .Method("OnExit", &UIBP_Option::OnExit)
        .Method("OnCheat", &UIBP_Option::OnCheat);
}

namespace {

// Signed in through a game service or a social login, rather than as a guest.
bool IsServiceAccount(const FGlobalData& data) {
    return data.LastPlatform == ePLATFORM::GPGS || data.LastPlatform == ePLATFORM::FaceBook;
}

}  // namespace

// The cheat button is set before the global data is looked up, so it is right even when the method
// returns early. The sliders take their saved values without notifying, so filling them does not
// write the volumes back. Without global data no slider listener is added.
void UIBP_Option::Awake() {
    if (Btn_Cheat) Btn_Cheat->SetActive(UIBP_Cheat::IsAvailable());
    UGlobalData* global = UGlobalData::Inst();
    if (!global) return;
    const FGlobalData& data = global->GetGlobalData();
    // The same account test picks the question in OnLogout, so label and question agree: a service
    // account reads the log-out texts, a guest the account texts.
    if (T_Logout) T_Logout->text = FText::Get(IsServiceAccount(data) ? "T_Logout_Main" : "T_Account_Main");
    if (USoundManager* sound = USoundManager::Inst()) {
        if (Sld_BGMVolume) Sld_BGMVolume->SetValueWithoutNotify(sound->SavedBGMVolume);
        if (Sld_SoundVolume) Sld_SoundVolume->SetValueWithoutNotify(sound->SavedSoundVolume);
    }
    // The sliders' events carry no value: read it from the slider that moved.
    const qv::Ref<UIBP_Option> self(this);
    if (Sld_BGMVolume)
        Sld_BGMVolume->onValueChanged.AddListener([self] {
            if (self && self->Sld_BGMVolume) self->OnBGMVolume(self->Sld_BGMVolume->value);
        });
    if (Sld_SoundVolume)
        Sld_SoundVolume->onValueChanged.AddListener([self] {
            if (self && self->Sld_SoundVolume) self->OnSoundVolume(self->Sld_SoundVolume->value);
        });
    // The flag becomes a toggle index here, true giving 1 and false 0; OnSkillBtnPosition does the
    // reverse.
    if (TGCon_SkillBtnPosition) TGCon_SkillBtnPosition->SelectToggle(data.SkillButton_Right ? 1 : 0, false);
    if (TGGroup_FrameQuality) TGGroup_FrameQuality->SelectToggle(data.FrameQuality, false);
}

void UIBP_Option::OnBGMVolume(float val) {
    if (USoundManager* sound = USoundManager::Inst()) sound->SetBGMVolume(val);
}

void UIBP_Option::OnSoundVolume(float val) {
    if (USoundManager* sound = USoundManager::Inst()) sound->SetSoundVolume(val);
}

// Only index 1 stores true; every other index stores false.
void UIBP_Option::OnSkillBtnPosition(int index) {
    UGlobalData* global = UGlobalData::Inst();
    if (!global) return;
    global->GetGlobalData().SkillButton_Right = index == 1;
    global->SaveGlobalData();
}

// OnApplyFrameQuality takes no argument, so the new quality has to be in the global data before it
// is called.
void UIBP_Option::OnFrameQuality(int quality) {
    UGlobalData* global = UGlobalData::Inst();
    if (!global) return;
    global->GetGlobalData().FrameQuality = quality;
    global->SaveGlobalData();
    global->OnApplyFrameQuality();
}

void UIBP_Option::OnCoupon() {
    if (UI_Manager* ui = UI_Manager::Inst()) ui->OpenPopup(CouponPrefabPath);
}

void UIBP_Option::OnLogout() {
    UGlobalData* global = UGlobalData::Inst();
    UI_Manager* ui = UI_Manager::Inst();
    if (!global || !ui) return;
    const char* question = IsServiceAccount(global->GetGlobalData()) ? "T_Logout_Sub" : "T_Account_Desc";
    ui->OpenMessageBox(
        eUI_MSG_BTN_TYPE::OkCancel, question, [this] { _OnLogOut(); }, nullptr);
}

// The platform sign-out is chosen from LastPlatform while the data still holds its state from
// before data.OnLogOut(). A guest matches neither branch and skips it. The changed data is saved
// before the title scene is opened, so the save does not depend on what the scene change does.
void UIBP_Option::_OnLogOut() {
    UGlobalData* global = UGlobalData::Inst();
    if (!global) return;
    FGlobalData& data = global->GetGlobalData();
    if (UPlatform* platform = UPlatform::Inst()) {
        if (data.LastPlatform == ePLATFORM::FaceBook) platform->OnLogOut_FaceBook();
        else if (data.LastPlatform == ePLATFORM::GPGS) platform->OnLogOut_GPGS();
    }
    data.OnLogOut();
    global->SaveGlobalData();
    if (UProjectMng* mng = UProjectMng::Inst()) mng->OpenScene("Title", false);
}

// Quitting waits for OK; Cancel has no callback and leaves the game running.
void UIBP_Option::OnExit() {
    if (UI_Manager* ui = UI_Manager::Inst())
        ui->OpenMessageBox(
            eUI_MSG_BTN_TYPE::OkCancel, "T_GameEnd_Sub", [this] { _DoExit(); }, nullptr);
}

void UIBP_Option::_DoExit() { qv::Engine::Get().RequestQuit(); }

// Availability is tested here as well as in Awake, so a call that does not come from the visible
// button is still refused. The options popup closes first, then the cheat popup opens.
void UIBP_Option::OnCheat() {
    UI_Manager* ui = UI_Manager::Inst();
    if (!ui || !UIBP_Cheat::IsAvailable()) return;
    OnClose();
    ui->OpenPopup(CheatPrefabPath);
}
