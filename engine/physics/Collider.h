#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace qv {

// An axis-aligned box in world space.
struct Bounds {
    Vec3 center{0, 0, 0};
    Vec3 extents{0, 0, 0};  // half the size on each axis

    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    Vec3 size() const { return extents * 2.0f; }
    bool Contains(const Vec3& p) const;
    static Bounds FromMinMax(const Vec3& lo, const Vec3& hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }
};

enum class ShapeKind { Box, Sphere, Capsule, Mesh };

// What the physics world needs to rebuild a collider's shape; compared every fixed step to notice edits.
struct ColliderShape {
    ShapeKind kind = ShapeKind::Box;
    Vec3 center{0, 0, 0};  // in the object's local space
    Vec3 size{1, 1, 1};    // box
    float radius = 0.5f;   // sphere, capsule
    float height = 2.0f;   // capsule, tip to tip
    int direction = 1;     // capsule axis: 0 x, 1 y, 2 z
    Vec3 scale{1, 1, 1};   // the object's world scale
    bool upright = false;  // ignores the object's rotation (the character mover)
    std::uint64_t meshRevision = 0;
    bool operator==(const ColliderShape&) const = default;
};

// A shape on a scene object that takes part in trigger contacts, ray casts and overlap queries.
// It uses its object's layer; it is in the world while it is enabled on an active object.
class Collider : public Component {
public:
    bool isTrigger = false;
    // Static scenery that the navigation mesh is baked from.
    bool navigationStatic = false;
    Vec3 center{0, 0, 0};

    int layer() const;
    // The collider's box in world space, from the current transform.
    virtual Bounds bounds() const;
    virtual ColliderShape shape() const = 0;

    // The world pose of the collider's shape (centre included).
    Vec3 worldCenter() const;
    Quat worldRotation() const;

    void OnEnable() override;
    void OnDisable() override;

    bool inWorld() const { return worldSlot_ >= 0; }
    std::uint32_t id() const { return id_; }

private:
    friend class PhysicsWorld;
    static std::uint32_t NextId();
    int worldSlot_ = -1;
    std::uint32_t id_ = NextId();
};

class BoxCollider : public Collider {
public:
    Vec3 size{1, 1, 1};
    ColliderShape shape() const override;
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;
    ColliderShape shape() const override;
};

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;  // 0 x, 1 y, 2 z
    ColliderShape shape() const override;
};

// A static triangle mesh (ground, walls) in the object's local space.
class MeshCollider : public Collider {
public:
    std::vector<Vec3> vertices;
    std::vector<int> triangles;  // three vertex indices per triangle

    // Replaces the mesh; the world rebuilds the shape at the next fixed step.
    void SetMesh(std::vector<Vec3> newVertices, std::vector<int> newTriangles);
    // Triangles with indices outside the vertex list are dropped.
    int triangleCount() const { return static_cast<int>(triangles.size() / 3); }
    ColliderShape shape() const override;
    Bounds bounds() const override;

private:
    std::uint64_t revision_ = 0;
};

}  // namespace qv
