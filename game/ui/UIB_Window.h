#pragma once
#include "engine/core/Component.h"
#include "game/frame/ComDelegate.h"

// Base of every window: closing tells the listeners and destroys or hides the window's object.
class UIB_Window : public qv::Component {
public:
    ComUIDelegate _CloseDelegate;
    bool CloseDestroy = true;

    virtual void OnClose();
};
