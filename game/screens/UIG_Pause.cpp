/*
 * Opens the pause popup from the path held by the HUD, and ignores the click while two or more
 * touches are down.
 */
#include "game/screens/UIG_Pause.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Engine.h"
#include "game/screens/UIG_Main.h"
#include "game/ui/UI_Manager.h"

QV_COMPONENT(UIG_Pause) { t.Method("OnClick", &UIG_Pause::OnClick); }

void UIG_Pause::OnClick() {
    if (qv::Engine::Get().input().touchCount() >= 2) return;
    UIG_Main* hud = UIG_Main::Inst();
    UI_Manager* ui = UI_Manager::Inst();
    if (hud && ui) ui->OpenPopup(hud->PausePrefabPath);
}
