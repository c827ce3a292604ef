#pragma once
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/nav/NavBakeSettings.h"
#include "engine/nav/NavGeometry.h"

namespace qv {

class NavMeshAgent;
class Scene;

// The navigation mesh of the active scene and the crowd of agents walking on it.
// A scene's mesh is baked when it becomes active, from its static colliders (navigationStatic) with the
// scene's agent settings (or at the first query when the system starts later); agents move after the
// frame's updates.
class NavWorld : public EngineSystem {
public:
    NavWorld();
    ~NavWorld() override;
    NavWorld(const NavWorld&) = delete;
    NavWorld& operator=(const NavWorld&) = delete;

    // The current engine's navigation.
    static NavWorld& Get();

    // Bakes from the static colliders of `scene` (every scene when none); false (after an error log) on failure.
    bool Bake(const NavBakeSettings& settings, const Scene* scene = nullptr);
    bool Bake(const NavGeometry& geometry, const NavBakeSettings& settings);
    void Clear();
    bool hasMesh() const;
    const NavBakeSettings& settings() const;

    // The mesh point nearest `position` within `maxDistance`.
    bool SamplePosition(const Vec3& position, float maxDistance, Vec3& result) const;
    // A random mesh point within `radius` (horizontally) of `center`, reachable from it.
    bool RandomPointInCircle(const Vec3& center, float radius, Vec3& result) const;
    // The corners of the shortest path, start and end included; false when no full path exists.
    bool CalculatePath(const Vec3& from, const Vec3& to, std::vector<Vec3>& corners) const;

    int agentCount() const;

    void OnSceneActivated(Scene& scene) override;
    void OnAfterUpdate() override;

private:
    friend class NavMeshAgent;
    // Bakes the active scene's mesh if this system came into being after the scene was activated.
    void EnsureSceneMesh() const;
    void Register(NavMeshAgent& agent);
    void Unregister(NavMeshAgent& agent);
    bool SetDestination(NavMeshAgent& agent, const Vec3& target);
    void ResetPath(NavMeshAgent& agent);
    bool Warp(NavMeshAgent& agent, const Vec3& position);
    bool PathPending(const NavMeshAgent& agent) const;
    Vec3 Velocity(const NavMeshAgent& agent) const;

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace qv
