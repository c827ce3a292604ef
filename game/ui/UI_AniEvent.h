#pragma once
#include <string>

#include "engine/core/Component.h"
#include "game/frame/ComDelegate.h"

// Receives a UI animation's events: removing or hiding the object, a screen's action, a sound.
class UI_AniEvent : public qv::Component {
public:
    ComDelegate EventDelegate;

    void OnDestroySelf();
    void OnDeactiveSelf();
    void OnEvent();
    // `clip` is a sound resource path ("Sound/SFX_PopupOpen").
    void OnPlaySound2D(const std::string& clip);
};
