#pragma once
#include <cstdint>

#include "engine/core/Math.h"

// What a ray cast found: the point and the layer of the collider's object.
struct FRayHit {
    qv::Vec3 point{0, 0, 0};
    int layer = 0;
};

// The ray casts the game's ground finders need from the collision world.
class IRayCaster {
public:
    virtual ~IRayCaster() = default;
    // The closest hit along the ray (direction of any length) on the layers of `mask`.
    virtual bool Raycast(const qv::Vec3& origin, const qv::Vec3& direction, float maxDistance, std::uint32_t mask,
                         FRayHit& hit) const = 0;
    // The layers a ray cast without a mask uses.
    virtual std::uint32_t DefaultRaycastMask() const = 0;
};
