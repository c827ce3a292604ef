/*
 * Turns a collider's shape description into a Bullet collision shape with the world scale already
 * worked in. BuildBulletShape picks the Bullet type by kind and hands triangle lists to BuildMesh,
 * which also fills the buffers a mesh shape keeps pointing at, so the returned struct has to live
 * as long as its shape is used. Boxes, spheres and capsules have a small lower size limit, so a
 * zero size still gives a solid shape.
 */
#include "engine/physics/BulletShape.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace qv {

namespace {

constexpr float kMinimumSize = 1e-4f;

Vec3 AbsScale(const Vec3& s) { return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}; }

// Bullet's height covers the cylinder between the two round ends, so both radii come off: radius
// 0.5 and height 2 leave 1. A height below the diameter gives 0, a plain sphere.
std::unique_ptr<btCollisionShape> MakeCapsule(float radius, float height, int axis) {
    const float cylinder = std::max(height - 2 * radius, 0.0f);
    switch (axis) {
        case 0: return std::make_unique<btCapsuleShapeX>(radius, cylinder);
        case 2: return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
        default: return std::make_unique<btCapsuleShape>(radius, cylinder);
    }
}

void BuildMesh(const MeshCollider& mesh, const Vec3& scale, BulletShape& out) {
    const int vertexCount = static_cast<int>(mesh.vertices.size());
    for (std::size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
        const int a = mesh.triangles[i], b = mesh.triangles[i + 1], c = mesh.triangles[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= vertexCount || b >= vertexCount || c >= vertexCount) continue;
        out.meshIndices.insert(out.meshIndices.end(), {a, b, c});
    }
    if (out.meshIndices.size() != mesh.triangles.size() / 3 * 3)
        Log::Warning("MeshCollider on \"" + mesh.gameObject().name() + "\": triangles with vertex indices outside " +
                     std::to_string(vertexCount) + " vertices were dropped");
    if (out.meshIndices.empty()) {
        // An empty mesh still needs a shape: a point that touches nothing in practice.
        out.shape = std::make_unique<btSphereShape>(kMinimumSize);
        return;
    }
    out.meshVertices.reserve(mesh.vertices.size() * 3);
    for (const Vec3& v : mesh.vertices) {
        const Vec3 s = v * scale;
        out.meshVertices.insert(out.meshVertices.end(), {s.x, s.y, s.z});
    }
    // Bullet keeps these raw pointers instead of copying, so both vectors must be full by now.
    // Moving the BulletShape afterwards leaves their buffers where they are.
    out.meshArray = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(out.meshIndices.size() / 3), out.meshIndices.data(), 3 * static_cast<int>(sizeof(int)),
        vertexCount, out.meshVertices.data(), 3 * static_cast<int>(sizeof(btScalar)));
    out.shape = std::make_unique<btBvhTriangleMeshShape>(out.meshArray.get(), true);
}

}  // namespace

std::unique_ptr<btCapsuleShape> MakeUprightCapsule(float radius, float height) {
    return std::make_unique<btCapsuleShape>(radius, std::max(height - 2 * radius, 0.0f));
}

BulletShape BuildBulletShape(const ColliderShape& s, const Collider& collider) {
    BulletShape out;
    const Vec3 scale = AbsScale(s.scale);
    switch (s.kind) {
        case ShapeKind::Box: {
            const Vec3 half = glm::max(s.size * 0.5f * scale, Vec3(kMinimumSize));
            auto box = std::make_unique<btBoxShape>(ToBt(half));
            // Bullet keeps the margin inside the box; keep it small against thin boxes.
            box->setMargin(std::min({0.04f, half.x, half.y, half.z}));
            out.shape = std::move(box);
            break;
        }
        case ShapeKind::Sphere:
            out.shape = std::make_unique<btSphereShape>(
                std::max(s.radius * std::max({scale.x, scale.y, scale.z}), kMinimumSize));
            break;
        case ShapeKind::Capsule: {
            const int axis = std::clamp(s.direction, 0, 2);
            // The larger of the two scales across the axis sets the radius. With axis 1, radius
            // 0.5, height 2 and scale (2, 3, 1), r is 1 and the height 6.
            const float r = std::max(s.radius * std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]), kMinimumSize);
            out.shape = MakeCapsule(r, std::max(s.height * scale[axis], 2 * r), axis);
            break;
        }
        // The mesh alone gets the signed scale, so a negative factor mirrors its vertices.
        case ShapeKind::Mesh: BuildMesh(static_cast<const MeshCollider&>(collider), s.scale, out); break;
    }
    return out;
}

}  // namespace qv
