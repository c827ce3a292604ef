#pragma once
#include <string>

#include "engine/core/Object.h"
#include "game/frame/FUIPrefabPath.h"
#include "game/ui/UIB_Popup.h"

// The pause panel: the abilities gained so far, back to play (after a countdown) or to the lobby;
// in a developer run also the way into the developer panel, whose stage actions need a running stage.
class UIGP_Pause : public UIB_Popup {
public:
    FUIPrefabPath StartCountPrefab;  // the countdown before play resumes
    std::string ElementPrefab;       // one ability icon
    qv::Ref<qv::GameObject> TrAbilityRoot;
    qv::Ref<qv::GameObject> Btn_Cheat;  // shown only in a developer run
    FUIPrefabPath CheatPrefabPath;

    void Awake() override;
    void Start() override;

    void OnClose() override;
    void OnToLobbyScene();
    // Opens the developer panel over this one; play resumes only once both are closed.
    void OnCheat();
    bool IsPausePopup() const override { return true; }

private:
    void _AddAbilityIcons();
};
