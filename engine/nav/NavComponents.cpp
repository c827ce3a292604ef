/*
 * Registers the agent's tuning fields and its ResetPath method by name with the type registry;
 * timeScale and the path state are left out, so registered names do not reach them.
 */
#include "engine/assets/TypeRegistry.h"
#include "engine/nav/NavMeshAgent.h"

using namespace qv;

QV_COMPONENT(NavMeshAgent) {
    t.Field("speed", &NavMeshAgent::speed)
        .Field("acceleration", &NavMeshAgent::acceleration)
        .Field("angularSpeed", &NavMeshAgent::angularSpeed)
        .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
        .Field("radius", &NavMeshAgent::radius)
        .Field("height", &NavMeshAgent::height)
        .Field("updateRotation", &NavMeshAgent::updateRotation)
        .Field("isStopped", &NavMeshAgent::isStopped)
        .Method("ResetPath", &NavMeshAgent::ResetPath);
}
