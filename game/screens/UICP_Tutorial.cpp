/*
 * Runs the tutorial popups: OnNextDepth pages through one popup, and the other handlers do a step
 * in the lobby or the character popup and then leave through _Close. _Close starts CO_Close, which
 * waits briefly, closes this popup and opens the next one if there is one.
 */
#include "game/screens/UICP_Tutorial.h"

#include "engine/assets/TypeRegistry.h"
#include "game/screens/UILP_CharacterSelect.h"
#include "game/screens/UIL_Main_Overlay.h"
#include "game/ui/UI_Manager.h"

QV_COMPONENT(UICP_Tutorial) {
    t.Inherit<UIB_Popup>()
        .Field("Obj_Depth1", &UICP_Tutorial::Obj_Depth1)
        .Field("Obj_Depth2", &UICP_Tutorial::Obj_Depth2)
        .Field("Obj_Depth3", &UICP_Tutorial::Obj_Depth3)
        .Method("OnNextDepth", &UICP_Tutorial::OnNextDepth)
        .Method("OnStart", &UICP_Tutorial::OnStart)
        .Method("OnGoto_CharacterSelect", &UICP_Tutorial::OnGoto_CharacterSelect)
        .Method("OnStat_Up", &UICP_Tutorial::OnStat_Up)
        .Method("OnGoto_Lobby", &UICP_Tutorial::OnGoto_Lobby);
}

namespace {

// Compares by object, so the chosen page is switched on and the others off; pages that are not
// linked are skipped.
void ShowOnly(const qv::Ref<qv::GameObject>& shown, std::initializer_list<const qv::Ref<qv::GameObject>*> all) {
    for (const qv::Ref<qv::GameObject>* page : all)
        if (*page) (*page)->SetActive(page->get() == shown.get());
}

}  // namespace

void UICP_Tutorial::OnNextDepth() {
    // CurDepth is the page now showing, starting at 1: the first call shows page 2, the second
    // page 3, and the third closes the popup.
    if (CurDepth == 1) ShowOnly(Obj_Depth2, {&Obj_Depth1, &Obj_Depth2, &Obj_Depth3});
    else if (CurDepth == 2) ShowOnly(Obj_Depth3, {&Obj_Depth1, &Obj_Depth2, &Obj_Depth3});
    else OnClose();
    ++CurDepth;
}

// next is taken by value so that the routine keeps its own copy across the wait, after _Close has
// returned.
qv::Routine UICP_Tutorial::CO_Close(std::optional<FUIPrefabPath> next) {
    // Waits a tenth of a second of real time, so a paused or slowed game clock does not hold it
    // up.
    co_await qv::WaitRealSeconds{0.1};
    OnClose();
    if (next)
        if (UI_Manager* ui = UI_Manager::Inst()) ui->OpenPopup(*next);
}

void UICP_Tutorial::_Close(std::optional<FUIPrefabPath> next) {
    // One closing step per popup, however often its buttons are pressed meanwhile.
    if (_Closing) return;
    // Never reset: once closing has begun, the first caller's next popup is the one that counts.
    _Closing = true;
    StartRoutine(CO_Close(std::move(next)));
}

void UICP_Tutorial::OnStart() {
    if (UIL_Main_Overlay* lobby = UIL_Main_Overlay::Inst()) lobby->OnToGameScene();
    _Close(std::nullopt);
}

void UICP_Tutorial::OnGoto_CharacterSelect() {
    UIL_Main_Overlay* lobby = UIL_Main_Overlay::Inst();
    // Without the lobby there is neither a popup to open nor a next step, so this popup stays.
    if (!lobby) return;
    lobby->OpenLobbyPopup(CharacterSelectPrefab);
    _Close(lobby->Tutorial_StatUp_02);
}

void UICP_Tutorial::OnStat_Up() {
    UI_Manager* ui = UI_Manager::Inst();
    // The level-up is skipped when the character popup is not open, but the tutorial still moves
    // on.
    if (UILP_CharacterSelect* select = ui ? ui->GetPopup<UILP_CharacterSelect>() : nullptr) select->_OnLevelUp_HP();
    UIL_Main_Overlay* lobby = UIL_Main_Overlay::Inst();
    _Close(lobby ? std::optional<FUIPrefabPath>(lobby->Tutorial_StatUp_03) : std::nullopt);
}

void UICP_Tutorial::OnGoto_Lobby() {
    UI_Manager* ui = UI_Manager::Inst();
    if (UILP_CharacterSelect* select = ui ? ui->GetPopup<UILP_CharacterSelect>() : nullptr) select->OnClose();
    // No next popup is given, so this chain ends here.
    _Close(std::nullopt);
}
