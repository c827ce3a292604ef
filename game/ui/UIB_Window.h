#pragma once
#include <string>

#include "engine/core/Component.h"
#include "game/frame/ComDelegate.h"

// Base of every window: closing tells the listeners and destroys or hides the window's object.
class UIB_Window : public qv::Component {
public:
    ComUIDelegate _CloseDelegate;
    bool CloseDestroy = true;

    virtual void OnClose();

    // For buttons in templates: open the popup template of that folder ("InGame/UI/Prefab/" + path, ...).
    void OpenInGamePopup(const std::string& path);
    void OpenLobbyPopup(const std::string& path);
    void OpenCommonPopup(const std::string& path);

private:
    static void _OpenPopupAt(const std::string& fullPath);
};
