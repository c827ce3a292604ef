/*
 * Picks the next button from what is on screen and in the account, keeping no progress of its own,
 * so it can be asked again after each tap. The top popup comes before the screen beneath it. Null
 * means there is nothing to tap now.
 */
#include "game/autoplay/FAutoPlayMenus.h"

#include "engine/core/GameObject.h"
#include "game/account/UAccountData.h"
#include "game/autoplay/FAutoPlayFinger.h"
#include "game/screens/UILP_CharacterSelect.h"
#include "game/screens/UIL_Main_Overlay.h"
#include "game/screens/UITP_TermsAgree.h"
#include "game/screens/UIT_Main.h"
#include "game/ui/UIBP_MessageBox.h"
#include "game/ui/UI_Manager.h"

namespace {

UIB_Popup* TopPopup() {
    const UI_Manager* ui = UI_Manager::Inst();
    return ui ? ui->GetPopupLast() : nullptr;
}

}  // namespace

qv::Button* FAutoPlayMenus::ConfirmOrClose(UIB_Popup& popup) {
    if (dynamic_cast<UIBP_MessageBox*>(&popup)) {
        // The box has several layouts; hidden ones are skipped, so the one on show answers.
        for (const char* path : {"Panel/Done/Btn_Ok", "Panel/OkCancel/Btn_Ok", "Panel/OkCancel_Goods/Btn_Ok"})
            if (qv::Button* ok = FindShownButton(&popup, path)) return ok;
        return nullptr;
    }
    for (const char* path : {"Panel/Header/Btn_Close", "Panel/Btn_Close"})
        if (qv::Button* close = FindShownButton(&popup, path)) return close;
    return nullptr;
}

qv::Button* FAutoPlayMenus::NextTapInTitle() const {
    if (UIB_Popup* popup = TopPopup()) {
        // The terms need their Ok button; ConfirmOrClose would look for a close button here.
        if (dynamic_cast<UITP_TermsAgree*>(popup)) return FindShownButton(popup, "Panel/Btn_Ok");
        return ConfirmOrClose(*popup);
    }
    UIT_Main* title = UIT_Main::Inst();
    if (!title) return nullptr;
    if (title->Obj_RootTouch && title->Obj_RootTouch->activeInHierarchy())
        return title->Obj_RootTouch->GetComponent<qv::Button>();
    if (title->Obj_RootLogin_Platform && title->Obj_RootLogin_Platform->activeInHierarchy())
        return FindShownButton(title, "RootLogin_Platform/Panel/Btn_Guest");
    return nullptr;
}

qv::Button* FAutoPlayMenus::_CharacterSelectTap(UIB_Popup& popup) const {
    // The cast relies on NextTapInLobby having checked the popup's type.
    auto& select = static_cast<UILP_CharacterSelect&>(popup);
    UAccountData* account = UAccountData::Inst();
    const bool chosen = !account || CharacterID == 0 || account->GetAccountData().SelectCharacterID == CharacterID;
    if (chosen) return ConfirmOrClose(popup);
    // Pages on until the wanted character is displayed, then selects it. Once the account holds
    // that id, the next call closes the popup.
    if (select.GetDispCharacterTableID() != CharacterID) return FindShownButton(&popup, "Panel/Left/Btn_Next");
    return FindShownButton(&popup, "Panel/Left/Btn_Select");
}

qv::Button* FAutoPlayMenus::NextTapInLobby() const {
    if (UIB_Popup* popup = TopPopup()) {
        if (dynamic_cast<UILP_CharacterSelect*>(popup)) return _CharacterSelectTap(*popup);
        return ConfirmOrClose(*popup);
    }
    UIL_Main_Overlay* lobby = UIL_Main_Overlay::Inst();
    UAccountData* account = UAccountData::Inst();
    if (!lobby || !account) return nullptr;
    const FAccountData& data = account->GetAccountData();
    if (CharacterID != 0 && data.SelectCharacterID != CharacterID)
        return FindShownButton(lobby, "CharacterCard/Btn_Character");
    // A planet above the unlocked maximum is passed over: asked for 7 with 5 unlocked, the bot
    // plays the current planet instead of tapping for one it cannot reach.
    if (PlanetLevel != 0 && data.CurPlanetLevel != PlanetLevel && PlanetLevel <= data.MaxPlanetLevel)
        return FindShownButton(lobby, "PlanetPanel/CurPlanetLevel/Btn_Inc");
    return FindShownButton(lobby, "Btn_Play");
}
