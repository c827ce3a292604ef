#pragma once
#include <cstdint>

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/ui/UIB_Popup.h"

// After the player's death: pay crystals to revive once in this run, or end the run.
class UIGP_Continue : public UIB_Popup {
public:
    std::int32_t ContinueNeedCristal = 10;
    qv::Ref<qv::Text> T_Body;  // the question, with the price in it

    void Awake() override;

    void OnContinue();
    void OnResult();
};
