#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace qv {

// Walks its object over the navigation mesh towards a destination, steering around other agents.
// Speed and acceleration are in world units per second of scaled game time, further multiplied by the
// agent's own `timeScale` (0.001 freezes it almost completely).
class NavMeshAgent : public Component {
public:
    float speed = 3.5f;
    float acceleration = 8.0f;
    float angularSpeed = 120.0f;  // degrees per second, when the agent turns its object
    float stoppingDistance = 0.0f;
    float radius = 0.5f;
    float height = 2.0f;
    // Off when the object's own code turns it (the agent then only moves it).
    bool updateRotation = true;
    // Holds the agent still without forgetting its path.
    bool isStopped = false;
    // The character's own clock: scales speed, acceleration and turning.
    float timeScale = 1.0f;

    // Asks for a path to the point on the mesh nearest `target`; false when the target is off the mesh, or
    // when the agent is not on a mesh yet (then the request is made as soon as it is).
    bool SetDestination(const Vec3& target);
    // Forgets the path and stops.
    void ResetPath();
    // Moves the agent at once to the mesh point nearest `position`; false when the mesh is not near.
    bool Warp(const Vec3& position);

    const Vec3& destination() const { return destination_; }
    bool hasPath() const { return hasPath_; }
    bool pathPending() const;
    // Distance still to walk along the path (the straight distance while the path is being found).
    float remainingDistance() const;
    Vec3 velocity() const;
    bool isOnNavMesh() const { return crowdIndex_ >= 0; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavWorld;
    int crowdIndex_ = -1;
    std::uint64_t placedVersion_ = 0;  // transform version after the agent last moved it
    Vec3 destination_{0, 0, 0};
    bool hasPath_ = false;
    bool wasStopped_ = false;
    float remaining_ = 0;
};

}  // namespace qv
