/*
 * Forwards the game's ray casts to the engine's physics world and copies point and layer into the
 * game's own hit record.
 */
#include "game/frame/FPhysicsRayCaster.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

bool FPhysicsRayCaster::Raycast(const qv::Vec3& origin, const qv::Vec3& direction, float maxDistance,
                                std::uint32_t mask, FRayHit& hit) const {
    qv::RaycastHit found;
    // On a miss `hit` keeps its old contents, so read it only after true.
    if (!qv::PhysicsWorld::Get().Raycast(origin, direction, found, maxDistance, mask)) return false;
    hit.point = found.point;
    hit.layer = found.collider ? found.collider->gameObject().layer() : 0;
    return true;
}

std::uint32_t FPhysicsRayCaster::DefaultRaycastMask() const { return qv::PhysicsWorld::Get().defaultRaycastMask(); }
