#pragma once
#include "engine/core/Component.h"

// The HUD's pause button.
class UIG_Pause : public qv::Component {
public:
    void OnClick();
};
