/*
 * Counts down a delay from entry, then polls the animator on each update and sends the event at
 * most once per entry.
 */
#include "game/actors/fsm/PM_IsEndAni.h"

#include "engine/anim/Animator.h"
#include "engine/fsm/FsmActionRegistry.h"
#include "game/actors/UCharacter.h"

QV_FSM_ACTION(PM_IsEndAni) { a.Setting("_Owner", &PM_IsEndAni::_Owner).Setting("_Event", &PM_IsEndAni::_Event); }

void PM_IsEndAni::OnEnter() {
    WaitTime = kStartWait;
    _Sent = false;
}

void PM_IsEndAni::OnUpdate() {
    UCharacter* character = _GetOwner(_Owner);
    if (!character || _Sent) return;
    if (WaitTime > 0) {
        WaitTime -= character->GetDeltaTime();
        // The update that uses up the wait goes on to test the animation at once.
        if (WaitTime > 0) return;
    }
    const qv::Animator* animator = character->GetAnimator();
    if (!animator || animator->IsInTransition() || !character->IsEndAnimation()) return;
    _Sent = true;
    SendEvent(_Event);
}
