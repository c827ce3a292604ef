/*
 * Flattens colliders into one world-space triangle list for navigation. FromColliders picks the
 * colliders, AddCollider turns each into a box or mesh triangles, and everything ends in
 * AddTriangle. That function keeps three arrays in step: three floats per vertex, three indices
 * per triangle and one walkable flag per triangle.
 */
#include "engine/nav/NavGeometry.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace qv {

void NavGeometry::AddTriangle(const Vec3& a, const Vec3& b, const Vec3& c, bool isWalkable) {
    // Must be read before the vertices are appended. The array holds single floats, hence the
    // division: after two triangles it has 18, so the next one gets indices 6, 7 and 8. Corners
    // are never shared between triangles.
    const int base = static_cast<int>(vertices.size() / 3);
    for (const Vec3& v : {a, b, c}) vertices.insert(vertices.end(), {v.x, v.y, v.z});
    triangles.insert(triangles.end(), {base, base + 1, base + 2});
    walkable.push_back(isWalkable);
}

// `h` holds half extents, so a corner lies at the center plus or minus `h`, rotated.
void NavGeometry::AddBox(const Vec3& center, const Quat& rotation, const Vec3& h, bool isWalkable) {
    auto corner = [&](float sx, float sy, float sz) { return center + rotation * Vec3(sx * h.x, sy * h.y, sz * h.z); };
    // Each face as (a, b, c, d) counter-clockwise seen from outside.
    const Vec3 faces[6][4] = {
        {corner(-1, 1, -1), corner(-1, 1, 1), corner(1, 1, 1), corner(1, 1, -1)},      // top
        {corner(-1, -1, -1), corner(1, -1, -1), corner(1, -1, 1), corner(-1, -1, 1)},  // bottom
        {corner(1, -1, -1), corner(1, 1, -1), corner(1, 1, 1), corner(1, -1, 1)},      // +x
        {corner(-1, -1, -1), corner(-1, -1, 1), corner(-1, 1, 1), corner(-1, 1, -1)},  // -x
        {corner(-1, -1, 1), corner(1, -1, 1), corner(1, 1, 1), corner(-1, 1, 1)},      // +z
        {corner(-1, -1, -1), corner(-1, 1, -1), corner(1, 1, -1), corner(1, -1, -1)},  // -z
    };
    for (const auto& f : faces) {
        // Splitting along the a-c diagonal keeps the face's winding in both halves.
        AddTriangle(f[0], f[1], f[2], isWalkable);
        AddTriangle(f[0], f[2], f[3], isWalkable);
    }
}

void NavGeometry::AddCollider(const Collider& collider, bool isWalkable) {
    const ColliderShape s = collider.shape();
    if (s.kind == ShapeKind::Box) {
        // A negative scale would mirror the corners and could turn the faces inside out, so its
        // magnitude is used: size 2 at scale -3 gives half extent 3.
        AddBox(collider.worldCenter(), collider.worldRotation(), s.size * 0.5f * glm::abs(s.scale), isWalkable);
        return;
    }
    if (s.kind != ShapeKind::Mesh) {
        // Round shapes stand in as their bounding boxes.
        const Bounds b = collider.bounds();
        AddBox(b.center, Quat{1, 0, 0, 0}, b.extents, isWalkable);
        return;
    }
    const auto& mesh = static_cast<const MeshCollider&>(collider);
    const Mat4& m = collider.transform().localToWorld();
    const int n = static_cast<int>(mesh.vertices.size());
    // Testing i + 2 ignores an incomplete last triple and copes with an empty list.
    for (std::size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
        const int ia = mesh.triangles[i], ib = mesh.triangles[i + 1], ic = mesh.triangles[i + 2];
        if (ia < 0 || ib < 0 || ic < 0 || ia >= n || ib >= n || ic >= n) continue;
        // Facing is judged on world positions, since rotation or mirroring can change it. Swapping
        // b and c reverses the normal; vertical triangles keep their order.
        const Vec3 a = Vec3(m * Vec4(mesh.vertices[ia], 1)), b = Vec3(m * Vec4(mesh.vertices[ib], 1)),
                   c = Vec3(m * Vec4(mesh.vertices[ic], 1));
        // Ground meshes may be wound either way: turn each triangle to face up.
        if (glm::cross(b - a, c - a).y < 0) AddTriangle(a, c, b, isWalkable);
        else AddTriangle(a, b, c, isWalkable);
    }
}

NavGeometry NavGeometry::FromColliders(const Scene* scene, LayerMask walkableLayers) {
    NavGeometry g;
    PhysicsWorld::Get().ForEachCollider([&](const Collider& c) {
        if (!c.navigationStatic || c.isTrigger) return;
        // A null scene accepts colliders from all scenes.
        if (scene && c.gameObject().scene() != scene) return;
        // Colliders outside the walkable layers are still added, flagged not walkable.
        g.AddCollider(c, (LayerBit(c.layer()) & walkableLayers) != 0);
    });
    return g;
}

}  // namespace qv
