#pragma once
#include "engine/audio/AudioClip.h"
#include "game/ui/UIB_Window.h"

// Base of every dialog. Opened through UI_Manager, which keeps it on the popup stack until its
// OnClose; an auto-pausing popup holds the UI pause while open.
class UIB_Popup : public UIB_Window {
public:
    bool bAutoPause = false;
    qv::AudioClipPtr CloseSound;  // played as a 2D sound when the popup closes
    bool bEnableOpenPausePopup = false;

    // Ignored while two or more fingers are down; a destroying close runs once.
    void OnClose() override;
    // Called on every popup that stays open after another one closed.
    virtual void OnRefreshPopup() {}
    // The stage's pause popup answers true; the back key in a stage closes it.
    virtual bool IsPausePopup() const { return false; }

private:
    bool bClosed = false;
};
