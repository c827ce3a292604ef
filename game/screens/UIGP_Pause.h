#pragma once
#include <string>

#include "engine/core/Object.h"
#include "game/frame/FUIPrefabPath.h"
#include "game/ui/UIB_Popup.h"

// The pause panel: the abilities gained so far, back to play (after a countdown) or to the lobby.
class UIGP_Pause : public UIB_Popup {
public:
    FUIPrefabPath StartCountPrefab;  // the countdown before play resumes
    std::string ElementPrefab;       // one ability icon
    qv::Ref<qv::GameObject> TrAbilityRoot;

    void Start() override;

    void OnClose() override;
    void OnToLobbyScene();
    bool IsPausePopup() const override { return true; }

private:
    void _AddAbilityIcons();
};
