/*
 * Forwards the agent component's calls to NavWorld, which owns the crowd and writes the agent's
 * path state. Enabling registers the agent and disabling removes it.
 */
#include "engine/nav/NavMeshAgent.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavWorld.h"

namespace qv {

void NavMeshAgent::OnEnable() { NavWorld::Get().Register(*this); }

void NavMeshAgent::OnDisable() {
    // FindSystem may give null, and then there is no crowd to leave.
    if (NavWorld* nav = Engine::Get().FindSystem<NavWorld>()) nav->Unregister(*this);
}

bool NavMeshAgent::SetDestination(const Vec3& target) { return NavWorld::Get().SetDestination(*this, target); }

void NavMeshAgent::ResetPath() { NavWorld::Get().ResetPath(*this); }

bool NavMeshAgent::Warp(const Vec3& position) {
    // A disabled agent is not registered, so a crowd slot given to it here would never be updated.
    if (!isActiveAndEnabled()) return false;
    return NavWorld::Get().Warp(*this, position);
}

bool NavMeshAgent::pathPending() const { return hasPath_ && NavWorld::Get().PathPending(*this); }

float NavMeshAgent::remainingDistance() const {
    if (hasPath_ && pathPending()) return glm::distance(transform().position(), destination_);
    return remaining_;
}

Vec3 NavMeshAgent::velocity() const { return NavWorld::Get().Velocity(*this); }

}  // namespace qv
