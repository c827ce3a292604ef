/*
 * Measures how far the owner is from Target and sends InEvent or OutEvent, leaving the choice
 * between one check and repeated ones to the base class through _EveryFrame.
 */
#include "game/actors/fsm/PM_IsInDistance.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/fsm/FsmActionRegistry.h"
#include "game/actors/UCharacter.h"

QV_FSM_ACTION(PM_IsInDistance) {
    a.Setting("_Enable", &PM_IsInDistance::_Enable)
        .Setting("Monster", &PM_IsInDistance::Monster)
        .Setting("Target", &PM_IsInDistance::Target)
        .Setting("CheckDist", &PM_IsInDistance::CheckDist)
        .Setting("InEvent", &PM_IsInDistance::InEvent)
        .Setting("OutEvent", &PM_IsInDistance::OutEvent)
        .Setting("_EveryFrame", &PM_IsInDistance::_EveryFrame);
}

void PM_IsInDistance::OnReset() {
    PM_FsmEveryFrameAction::OnReset();
    _Enable = true;
    CheckDist = 0.0f;
}

void PM_IsInDistance::_Run() {
    if (!_Enable.Value()) return;
    qv::GameObject* target = Target.Value().get();
    // A missing target sends neither event, so it does not count as out.
    if (!target) return;
    UCharacter* character = _GetOwner(Monster);
    if (!character) return;
    // Height counts too: 3 along and 4 up is a distance of 5.
    const float distance = glm::distance(character->transform().position(), target->transform().position());
    const qv::FsmEvent& event = distance > CheckDist.Value() ? OutEvent : InEvent;
    if (!event.IsNone()) SendEvent(event);
}
