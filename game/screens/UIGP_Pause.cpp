/*
 * Shows the player's abilities as a grid of icons and leads out of the pause. Start builds the
 * grid from the ability manager; OnClose opens the countdown popup if nothing else is open, and
 * then lets the base class close this one. OnToLobbyScene asks first and does its work in the
 * message box's callback, where the attempt is counted and saved before the lobby scene opens.
 */
#include "game/screens/UIGP_Pause.h"

#include "engine/assets/Resources.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/abilities/UAbilityMng.h"
#include "game/account/UAccountData.h"
#include "game/actors/UPlayer.h"
#include "game/frame/UProjectMng.h"
#include "game/stage/UScene_Ingame.h"
#include "game/ui/UI_Manager.h"

QV_COMPONENT(UIGP_Pause) {
    t.Inherit<UIB_Popup>()
        .Field("StartCountPrefab", &UIGP_Pause::StartCountPrefab)
        .Field("ElementPrefab", &UIGP_Pause::ElementPrefab)
        .Field("TrAbilityRoot", &UIGP_Pause::TrAbilityRoot)
        .Method("OnClose", &UIGP_Pause::OnClose)
        .Method("OnToLobbyScene", &UIGP_Pause::OnToLobbyScene);
}

namespace {
constexpr float kIconStep = 92;  // reference pixels from one icon to the next in a row
constexpr int kIconsPerRow = 8;
}  // namespace

void UIGP_Pause::Start() { _AddAbilityIcons(); }

void UIGP_Pause::_AddAbilityIcons() {
    const UScene_Ingame* stage = UScene_Ingame::Inst();
    const UPlayer* player = stage ? stage->Player.get() : nullptr;
    // The cast yields null for any other manager type, and then no icons are added.
    const auto* abilities = player ? dynamic_cast<const UAbilityMng*>(player->AbilityMng.get()) : nullptr;
    if (!abilities || !TrAbilityRoot) return;
    int index = 0;
    for (const UAbilityMng::FPossessedAbility& owned : abilities->GetTotalAbilityList()) {
        if (owned.TableInfo.ShuffleProp <= 0) continue;  // granted-only abilities are not shown
        qv::GameObject* icon = qv::Resources::Instantiate(ElementPrefab, &TrAbilityRoot->transform());
        if (!icon) return;
        if (auto* image = icon->GetComponentInChildren<qv::Image>(true))
            image->sprite = "InGame/Ability/Icon/" + owned.TableInfo.AbilityIcon;
        // Fills rows of eight, left to right and downwards: index 10 is column 2 of row 1, at x =
        // 184 and y = -92.
        if (auto* rect = icon->GetComponent<qv::RectTransform>())
            rect->anchoredPosition = {static_cast<float>(index % kIconsPerRow) * kIconStep,
                                      -static_cast<float>(index / kIconsPerRow) * kIconStep};
        // Counts only icons placed, so skipped abilities leave no gap in the grid.
        ++index;
    }
}

void UIGP_Pause::OnClose() {
    if (qv::Engine::Get().input().touchCount() >= 2) return;
    UI_Manager* ui = UI_Manager::Inst();
    // Tested before the base OnClose, while this popup still counts in the list. With another
    // popup open as well, no countdown starts.
    const bool onlyPopup = ui && ui->GetPopupList().size() == 1 && ui->GetPopupLast() == this;
    if (onlyPopup) ui->OpenPopup(StartCountPrefab);
    UIB_Popup::OnClose();
}

void UIGP_Pause::OnToLobbyScene() {
    if (qv::Engine::Get().input().touchCount() >= 2) return;
    UI_Manager* ui = UI_Manager::Inst();
    if (!ui) return;
    ui->OpenMessageBox(eUI_MSG_BTN_TYPE::OkCancel, "T_GameEnd_Lobby",
                       [] {
                           if (UAccountData* account = UAccountData::Inst()) {
                               account->GetExtraData01().TryInGameCount += 1;
                               account->SaveExtra01();
                           }
                           if (UProjectMng* project = UProjectMng::Inst()) project->OpenScene("Lobby", false);
                       },
                       nullptr);
}
