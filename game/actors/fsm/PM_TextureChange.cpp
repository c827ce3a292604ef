/*
 * Passes the texture index to the character once on entry and finishes at once; leaving the state
 * does not bring the earlier texture back.
 */
#include "game/actors/fsm/PM_TextureChange.h"

#include "engine/fsm/FsmActionRegistry.h"
#include "game/actors/UCharacter.h"

QV_FSM_ACTION(PM_TextureChange) {
    a.Setting("Monster", &PM_TextureChange::Monster).Setting("TextureIndex", &PM_TextureChange::TextureIndex);
}

void PM_TextureChange::OnReset() {
    PM_FsmStateAction::OnReset();
    TextureIndex = 0;
}

void PM_TextureChange::OnEnter() {
    if (UCharacter* character = _GetOwner(Monster)) character->OnTextureChange(TextureIndex.Value());
    Finish();
}
