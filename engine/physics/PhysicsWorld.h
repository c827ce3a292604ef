#pragma once
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/physics/LayerMatrix.h"

namespace qv {

class Collider;

// Whether a query reports trigger colliders.
enum class QueryTriggers { Collide, Ignore };

struct RaycastHit {
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 0, 0};  // faces the ray's origin
    float distance = 0;
    Collider* collider = nullptr;
};

// A hit of a swept shape: how far along the sweep (0..1) it stopped, and the surface it met.
struct SweepHit {
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 0, 0};
    float fraction = 1;
    Collider* collider = nullptr;
};

// The collision world: keeps every enabled collider, reports trigger contacts after each fixed step,
// and answers ray casts, overlap queries and the sweeps of the character mover.
// Layer rules come from "ProjectSettings/physics" in the resource store.
class PhysicsWorld : public EngineSystem {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The current engine's world.
    static PhysicsWorld& Get();

    const LayerMatrix& layers() const;
    // Replaces the layer rules; registered colliders are filtered again at once.
    void SetLayerMatrix(const LayerMatrix& matrix);
    // Every layer except the project's "ignore ray cast" layers.
    LayerMask defaultRaycastMask() const { return layers().defaultRaycastMask(); }

    // The closest hit along a ray; `direction` needs no unit length.
    bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance = kInfinity) const;
    bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance, LayerMask mask,
                 QueryTriggers triggers = QueryTriggers::Collide) const;
    // Every collider along a ray (its nearest hit each), nearest first.
    std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity) const;
    std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask mask,
                                       QueryTriggers triggers = QueryTriggers::Collide) const;

    // Colliders touching a sphere / a capsule between two points; answers how many were written to `out`.
    int OverlapSphere(const Vec3& center, float radius, std::vector<Collider*>& out, LayerMask mask = kAllLayers,
                      QueryTriggers triggers = QueryTriggers::Collide) const;
    int OverlapCapsule(const Vec3& point0, const Vec3& point1, float radius, std::vector<Collider*>& out,
                       LayerMask mask = kAllLayers, QueryTriggers triggers = QueryTriggers::Collide) const;

    // Sweeps an upright capsule against solid colliders on `mask`, skipping `ignore`.
    // Surfaces the capsule already moves away from do not stop it.
    bool SweepCapsule(float radius, float height, const Vec3& from, const Vec3& to, LayerMask mask,
                      const Collider* ignore, SweepHit& hit) const;
    // How far an upright capsule must move to leave the solid colliders it overlaps (zero when free).
    Vec3 CapsulePenetration(float radius, float height, const Vec3& center, LayerMask mask,
                            const Collider* ignore) const;

    // Brings every collider to its object's current pose now instead of at the next fixed step.
    void SyncTransforms();
    // The same for one collider (the mover after a move).
    void SyncCollider(Collider& collider);

    std::size_t colliderCount() const;
    // Calls fn(Collider&) for every collider in the world.
    template <class Fn>
    void ForEachCollider(Fn&& fn) const {
        for (std::size_t i = 0; i < colliderCount(); ++i) fn(ColliderAt(i));
    }
    // Trigger contacts currently touching.
    std::size_t contactCount() const;

    // Colliders call these when they are enabled and disabled.
    void Add(Collider& collider);
    void Remove(Collider& collider);

    void OnFixedStep() override;

private:
    Collider& ColliderAt(std::size_t index) const;

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace qv
