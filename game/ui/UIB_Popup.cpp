/*
 * Closes a popup in a fixed order: off the manager's stack, which also releases its pause, then
 * the window's own closing, then the sound.
 */
#include "game/ui/UIB_Popup.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Engine.h"
#include "game/ui/FUISound.h"
#include "game/ui/UI_Manager.h"

QV_COMPONENT(UIB_Popup) {
    t.Inherit<UIB_Window>()
        .Field("bAutoPause", &UIB_Popup::bAutoPause)
        .Field("CloseSound", &UIB_Popup::CloseSound)
        .Field("bEnableOpenPausePopup", &UIB_Popup::bEnableOpenPausePopup);
}

void UIB_Popup::OnClose() {
    // A second finger on the screen is a stray touch, not a close.
    if (qv::Engine::Get().input().touchCount() > 1) return;
    // A popup that only hides skips this guard, as the same object can be shown and closed again.
    if (CloseDestroy) {
        if (bClosed) return;
        bClosed = true;
    }
    if (UI_Manager* ui = UI_Manager::Inst()) ui->ClosePopup(this);
    UIB_Window::OnClose();
    if (CloseSound) FUISound::Play2D(CloseSound);
}
