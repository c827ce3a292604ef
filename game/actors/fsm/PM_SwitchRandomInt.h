#pragma once
#include <vector>

#include "game/actors/fsm/PM_FsmStateAction.h"

// A weighted branch: sends exactly one of its events, drawn by the integer weights. Does not finish
// by itself.
class PM_SwitchRandomInt : public PM_FsmStateAction {
public:
    std::vector<qv::FsmInt> Rate;
    std::vector<qv::FsmEvent> SendEvent;

    void OnReset() override;
    std::string CheckSettings() const override;
    void OnEnter() override;
};
