/*
 * Switches player input on or off once on entering, then finishes. After a reset the setting is
 * false, so an action left at its default blocks input.
 */
#include "game/actors/fsm/PM_EnableInput.h"

#include "engine/fsm/FsmActionRegistry.h"
#include "game/ui/UI_Manager.h"

QV_FSM_ACTION(PM_EnableInput) { a.Setting("_Enable", &PM_EnableInput::_Enable); }

void PM_EnableInput::OnReset() {
    PM_FsmStateAction::OnReset();
    _Enable = false;
}

void PM_EnableInput::OnEnter() {
    if (UI_Manager* ui = UI_Manager::Inst()) {
        if (_Enable.Value()) ui->EnableInput();
        else ui->DisableInput();
    }
    // Finishes even when there is no UI manager, so the graph is not held up.
    Finish();
}
