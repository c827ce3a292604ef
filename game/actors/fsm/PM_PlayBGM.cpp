/*
 * Requests the chosen music on entry and finishes at once, even without a sound manager.
 */
#include "game/actors/fsm/PM_PlayBGM.h"

#include "engine/fsm/FsmActionRegistry.h"
#include "game/frame/USoundManager.h"

QV_FSM_ACTION(PM_PlayBGM) { a.Setting("BGMType", &PM_PlayBGM::BGMType); }

void PM_PlayBGM::OnEnter() {
    if (USoundManager* sound = USoundManager::Inst()) sound->PlayBGM(BGMType.Enum());
    Finish();
}
