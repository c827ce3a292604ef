/*
 * Fills the pause panel with a grid of the player's abilities and handles its buttons. Start
 * builds the grid once from the running stage. Closing the panel hands over to the countdown popup
 * when no other popup is open, so play does not resume abruptly. Leaving for the lobby first asks
 * in a message box, and its confirm callback counts the try, saves it and changes the scene.
 */
#include "game/screens/UIGP_Pause.h"

#include "engine/assets/Resources.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/abilities/UAbilityMng.h"
#include "game/account/UAccountData.h"
#include "game/actors/UPlayer.h"
#include "game/frame/UProjectMng.h"
#include "game/screens/FLobbyText.h"
#include "game/screens/UIBP_Cheat.h"
#include "game/stage/UScene_Ingame.h"
#include "game/ui/UI_Manager.h"

QV_COMPONENT(UIGP_Pause) {
    t.Inherit<UIB_Popup>()
        .Field("StartCountPrefab", &UIGP_Pause::StartCountPrefab)
        .Field("ElementPrefab", &UIGP_Pause::ElementPrefab)
        .Field("TrAbilityRoot", &UIGP_Pause::TrAbilityRoot)
        .Field("Btn_Cheat", &UIGP_Pause::Btn_Cheat)
        .Field("CheatPrefabPath", &UIGP_Pause::CheatPrefabPath)
        .Method("OnClose", &UIGP_Pause::OnClose)
        .Method("OnToLobbyScene", &UIGP_Pause::OnToLobbyScene)
        .Method("OnCheat", &UIGP_Pause::OnCheat);
}

namespace {
// Reference pixels from one ability's tile (icon and name) to the next, in rows of four.
constexpr qv::Vec2 kTileStep{214, 62};
constexpr int kTilesPerRow = 4;
}  // namespace

void UIGP_Pause::Awake() {
    if (Btn_Cheat) Btn_Cheat->SetActive(UIBP_Cheat::IsAvailable());
}

void UIGP_Pause::Start() { _AddAbilityIcons(); }

void UIGP_Pause::_AddAbilityIcons() {
    const UScene_Ingame* stage = UScene_Ingame::Inst();
    const UPlayer* player = stage ? stage->Player.get() : nullptr;
    const auto* abilities = player ? dynamic_cast<const UAbilityMng*>(player->AbilityMng.get()) : nullptr;
    // Without a stage, a player, an ability manager of the expected type or a root, the panel
    // opens with no grid.
    if (!abilities || !TrAbilityRoot) return;
    int index = 0;
    for (const UAbilityMng::FPossessedAbility& owned : abilities->GetTotalAbilityList()) {
        if (owned.TableInfo.ShuffleProp <= 0) continue;  // granted-only abilities are not shown
        qv::GameObject* icon = qv::Resources::Instantiate(ElementPrefab, &TrAbilityRoot->transform());
        // The tiles share one prefab, so a failed instantiation ends the loop instead of trying
        // the rest.
        if (!icon) return;
        if (auto* image = icon->GetComponentInChildren<qv::Image>(true))
            image->sprite = "InGame/Ability/Icon/" + owned.TableInfo.AbilityIcon;
        if (auto* name = icon->GetComponentInChildren<qv::Text>(true))
            name->text = FLobbyText::ByHash(owned.TableInfo.NameHash);
        // Columns run right and rows run down, hence the minus on y. Index 5 gives column 1, row
        // 1, so the tile sits at (214, -62).
        if (auto* rect = icon->GetComponent<qv::RectTransform>())
            rect->anchoredPosition = {static_cast<float>(index % kTilesPerRow) * kTileStep.x,
                                      -static_cast<float>(index / kTilesPerRow) * kTileStep.y};
        // Counts the tiles placed, not the abilities visited, so a skipped ability leaves no gap
        // in the grid.
        ++index;
    }
}

void UIGP_Pause::OnClose() {
    if (qv::Engine::Get().input().touchCount() >= 2) return;
    UI_Manager* ui = UI_Manager::Inst();
    // Tested before OpenPopup, because the countdown itself is a popup. With another popup in the
    // list the panel closes without a countdown. The countdown opens before this panel closes, so
    // the pause passes from one to the other.
    const bool onlyPopup = ui && ui->GetPopupList().size() == 1 && ui->GetPopupLast() == this;
    if (onlyPopup) ui->OpenPopup(StartCountPrefab);
    UIB_Popup::OnClose();
}

void UIGP_Pause::OnToLobbyScene() {
    if (qv::Engine::Get().input().touchCount() >= 2) return;
    UI_Manager* ui = UI_Manager::Inst();
    if (!ui) return;
    ui->OpenMessageBox(
        eUI_MSG_BTN_TYPE::OkCancel, "T_GameEnd_Lobby",
        [] {
            // The callback runs later, on the player's answer. It captures nothing and looks up
            // the singletons afresh, so it does not depend on this panel still existing. The try
            // is saved before the scene changes.
            if (UAccountData* account = UAccountData::Inst()) {
                account->GetExtraData01().TryInGameCount += 1;
                account->SaveExtra01();
            }
            if (UProjectMng* project = UProjectMng::Inst()) project->OpenScene("Lobby", false);
        },
        nullptr);
}

void UIGP_Pause::OnCheat() {
    UI_Manager* ui = UI_Manager::Inst();
    if (ui && UIBP_Cheat::IsAvailable()) ui->OpenPopup(CheatPrefabPath);
}
