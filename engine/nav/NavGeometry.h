#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/LayerMatrix.h"

namespace qv {

class Collider;
class Scene;

// World-space triangles the navigation mesh is baked from; each triangle is walkable ground or an obstacle.
struct NavGeometry {
    std::vector<float> vertices;  // x, y, z per vertex
    std::vector<int> triangles;   // three vertex indices per triangle
    std::vector<bool> walkable;   // one per triangle

    bool operator==(const NavGeometry&) const = default;
    int triangleCount() const { return static_cast<int>(walkable.size()); }
    void AddTriangle(const Vec3& a, const Vec3& b, const Vec3& c, bool isWalkable);
    // A box with its faces facing outwards.
    void AddBox(const Vec3& center, const Quat& rotation, const Vec3& halfExtents, bool isWalkable);
    // The static solid colliders (navigationStatic, not triggers) of `scene`, or of every scene when none;
    // colliders on `walkableLayers` are ground, the others obstacles.
    static NavGeometry FromColliders(const Scene* scene, LayerMask walkableLayers);
    void AddCollider(const Collider& collider, bool isWalkable);
};

}  // namespace qv
