#pragma once
#include "game/frame/IRayCaster.h"

// The ground finders' ray casts answered by the engine's collision world.
class FPhysicsRayCaster : public IRayCaster {
public:
    bool Raycast(const qv::Vec3& origin, const qv::Vec3& direction, float maxDistance, std::uint32_t mask,
                 FRayHit& hit) const override;
    std::uint32_t DefaultRaycastMask() const override;
};
