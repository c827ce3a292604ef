/*
 * Computes one destination on entry and then stays active until the agent's path is ready. The
 * destination is not updated if the target moves later.
 */
#include "game/actors/fsm/PM_SetAgentDestinationAsDirection.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/fsm/FsmActionRegistry.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/actors/UCharacter.h"

QV_FSM_ACTION(PM_SetAgentDestinationAsDirection) {
    a.Setting("Monster", &PM_SetAgentDestinationAsDirection::Monster)
        .Setting("Target", &PM_SetAgentDestinationAsDirection::Target)
        .Setting("DirectionAngle", &PM_SetAgentDestinationAsDirection::DirectionAngle)
        .Setting("MoveDistance", &PM_SetAgentDestinationAsDirection::MoveDistance);
}

void PM_SetAgentDestinationAsDirection::OnReset() {
    PM_FsmStateAction::OnReset();
    DirectionAngle = 0.0f;
    MoveDistance = 0.0f;
}

void PM_SetAgentDestinationAsDirection::OnEnter() {
    UCharacter* character = _GetOwner(Monster);
    qv::NavMeshAgent* agent = character ? _GetNavAgent() : nullptr;
    qv::GameObject* target = Target.Value().get();
    if (!agent || !target) {
        Finish();
        return;
    }
    const qv::Vec3 origin = character->transform().position();
    qv::Vec3 d = target->transform().position() - origin;
    // Standing on the target leaves no direction; the monster's facing stands in for it.
    if (glm::dot(d, d) < 1e-8f) d = character->transform().rotation() * qv::Vec3(0, 0, 1);
    // Turns about the vertical axis: an offset of (0, 0, 4) at 90 degrees becomes (4, 0, 0).
    d = glm::angleAxis(glm::radians(DirectionAngle.Value()), qv::Vec3(0, 1, 0)) * d;
    d = glm::normalize(d);
    // The agent halts its stopping distance short of the goal, so that is added: 3 to move with
    // 0.5 to stop aims 3.5 away.
    agent->SetDestination(origin + d * (MoveDistance.Value() + agent->stoppingDistance));
}

void PM_SetAgentDestinationAsDirection::OnUpdate() {
    // Losing the character or agent also finishes, since no path would ever come.
    qv::NavMeshAgent* agent = Character ? _GetNavAgent() : nullptr;
    if (!agent || !agent->pathPending()) Finish();
}
