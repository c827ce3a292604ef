#pragma once
#include <cstdint>

#include "engine/physics/Collider.h"
#include "engine/physics/LayerMatrix.h"

namespace qv {

// Which sides of the capsule met something during the last Move.
enum CollisionFlags : std::uint8_t {
    kCollisionNone = 0,
    kCollisionSides = 1,
    kCollisionAbove = 2,
    kCollisionBelow = 4,
};

// An upright capsule moved by code: it slides along solid colliders on layers that touch its own,
// climbs steps up to `stepOffset`, walks slopes up to `slopeLimit` and sticks to the ground it walks on.
// Every move is swept, so no speed carries it through a wall.
class CharacterController : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;       // tip to tip
    float stepOffset = 0.3f;   // highest step climbed without jumping
    float slopeLimit = 45.0f;  // steepest walkable slope, degrees
    float minMoveDistance = 0.0f;

    // Moves by `motion` (world units, gravity included by the caller); answers what it touched.
    std::uint8_t Move(const Vec3& motion);

    bool isGrounded() const { return grounded_; }
    std::uint8_t collisionFlags() const { return flags_; }
    // Actual speed of the last move.
    const Vec3& velocity() const { return velocity_; }

    ColliderShape shape() const override;

private:
    struct Capsule {
        float radius;
        float height;
    };
    Capsule WorldCapsule() const;
    // Sweeps from `c` by `delta`, stopping short of what it meets; answers the hit normal (zero when free).
    Vec3 SweepTo(Vec3& c, const Vec3& delta, const Capsule& cap, LayerMask mask, float* travelled = nullptr);
    void Depenetrate(Vec3& c, const Capsule& cap, LayerMask mask);

    bool grounded_ = false;
    std::uint8_t flags_ = kCollisionNone;
    Vec3 velocity_{0, 0, 0};
};

}  // namespace qv
