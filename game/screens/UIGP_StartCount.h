#pragma once
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "game/ui/UIB_Popup.h"

// The countdown shown before play resumes after the pause panel; it holds the pause until it ends.
class UIGP_StartCount : public UIB_Popup {
public:
    int CountFrom = 3;
    float StepTime = 0.5f;  // seconds of real time per number
    qv::Ref<qv::Text> T_Count;

    void Start() override;

private:
    qv::Routine CO_Count();
};
