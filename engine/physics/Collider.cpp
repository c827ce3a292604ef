/*
 * Describes each kind of collider as a ColliderShape, works out its pose and bounding box in world
 * space, and signs it in and out of the physics world as it is enabled and disabled. The
 * description is built from the public fields and the current transform on each call; nothing is
 * cached here. The boxes follow the same scale rules as the Bullet shapes, without their lower
 * size limits.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace qv {

namespace {

Vec3 AbsScale(const Vec3& s) { return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}; }

// Extents of a rotated box with half sizes `half`.
Vec3 RotatedExtents(const Quat& rotation, const Vec3& half) {
    // Each half size adds its absolute share along each world axis: half sizes of 1 turned 45
    // degrees about z reach 0.707 + 0.707 = 1.414 in x and y.
    const glm::mat3 r = glm::mat3_cast(rotation);
    Vec3 e{0, 0, 0};
    for (int col = 0; col < 3; ++col)
        for (int row = 0; row < 3; ++row) e[row] += std::fabs(r[col][row]) * half[col];
    return e;
}

}  // namespace

bool Bounds::Contains(const Vec3& p) const {
    const Vec3 d = glm::abs(p - center);
    return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
}

// Ids count up from 1, so a lower id means an older collider; contact pairs are ordered by this.
std::uint32_t Collider::NextId() {
    static std::atomic<std::uint32_t> next{1};
    return next++;
}

int Collider::layer() const { return gameObject().layer(); }

Vec3 Collider::worldCenter() const {
    const ColliderShape s = shape();
    // An upright shape scales its centre offset but does not turn it with the object.
    if (s.upright) return transform().position() + s.center * s.scale;
    return transform().TransformPoint(s.center);
}

Quat Collider::worldRotation() const { return shape().upright ? Quat{1, 0, 0, 0} : transform().rotation(); }

Bounds Collider::bounds() const {
    const ColliderShape s = shape();
    const Vec3 scale = AbsScale(s.scale);
    const Quat rot = worldRotation();
    Bounds b;
    b.center = worldCenter();
    switch (s.kind) {
        case ShapeKind::Box: b.extents = RotatedExtents(rot, s.size * 0.5f * scale); break;
        case ShapeKind::Sphere: b.extents = Vec3(s.radius * std::max({scale.x, scale.y, scale.z})); break;
        case ShapeKind::Capsule: {
            const int axis = std::clamp(s.direction, 0, 2);
            const float r = s.radius * std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
            const float half = std::max(s.height * 0.5f * scale[axis], r);
            Vec3 along{0, 0, 0};
            // Only the core segment is rotated; the radius is then added evenly on all sides. Half
            // height 3 and radius 1 along y give extents (1, 3, 1) unrotated.
            along[axis] = half - r;
            b.extents = RotatedExtents(rot, along) + Vec3(r);
            break;
        }
        case ShapeKind::Mesh: break;
    }
    return b;
}

void Collider::OnEnable() { Engine::Get().GetSystem<PhysicsWorld>().Add(*this); }

void Collider::OnDisable() {
    // No world means nothing to leave.
    if (PhysicsWorld* world = Engine::Get().FindSystem<PhysicsWorld>()) world->Remove(*this);
}

ColliderShape BoxCollider::shape() const {
    ColliderShape s;
    s.kind = ShapeKind::Box;
    s.center = center;
    s.size = size;
    s.scale = transform().lossyScale();
    return s;
}

ColliderShape SphereCollider::shape() const {
    ColliderShape s;
    s.kind = ShapeKind::Sphere;
    s.center = center;
    s.radius = radius;
    s.scale = transform().lossyScale();
    return s;
}

ColliderShape CapsuleCollider::shape() const {
    ColliderShape s;
    s.kind = ShapeKind::Capsule;
    s.center = center;
    s.radius = radius;
    s.height = height;
    s.direction = direction;
    s.scale = transform().lossyScale();
    return s;
}

void MeshCollider::SetMesh(std::vector<Vec3> newVertices, std::vector<int> newTriangles) {
    vertices = std::move(newVertices);
    triangles = std::move(newTriangles);
    // Makes the description differ even when the new lists have the same lengths as the old.
    ++revision_;
}

ColliderShape MeshCollider::shape() const {
    ColliderShape s;
    s.kind = ShapeKind::Mesh;
    s.scale = transform().lossyScale();
    // Sizes join the revision so that edits of the lists themselves are noticed too.
    s.meshRevision = (revision_ << 40) ^ (static_cast<std::uint64_t>(vertices.size()) << 20) ^ triangles.size();
    return s;
}

Bounds MeshCollider::bounds() const {
    // Without vertices the loop below would leave lo above hi, an inside-out box.
    if (vertices.empty()) return {transform().position(), Vec3(0)};
    const Mat4& m = transform().localToWorld();
    Vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (const Vec3& v : vertices) {
        const Vec3 w = Vec3(m * Vec4(v, 1.0f));
        lo = glm::min(lo, w);
        hi = glm::max(hi, w);
    }
    return Bounds::FromMinMax(lo, hi);
}

}  // namespace qv
