#pragma once
// Bullet shapes for colliders; only the physics module's own sources include this header.
#include <btBulletCollisionCommon.h>

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Collider.h"

namespace qv {

inline btVector3 ToBt(const Vec3& v) { return {v.x, v.y, v.z}; }
inline Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }

// A collider's shape with the triangle data a mesh shape points into.
struct BulletShape {
    std::unique_ptr<btCollisionShape> shape;
    std::vector<btScalar> meshVertices;
    std::vector<int> meshIndices;
    std::unique_ptr<btTriangleIndexVertexArray> meshArray;
};

// Builds the shape of `collider` as described by `s` (scale applied); mesh colliders read their triangles.
BulletShape BuildBulletShape(const ColliderShape& s, const Collider& collider);

// An upright capsule of total height `height` (tip to tip).
std::unique_ptr<btCapsuleShape> MakeUprightCapsule(float radius, float height);

}  // namespace qv
