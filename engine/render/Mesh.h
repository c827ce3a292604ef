#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace qv {

// Built-in shapes, sized like the usual editor primitives: box 1 unit, sphere 1 across, capsule and cylinder
// 2 high and 1 across, cone 1 high on a base 1 across, plane 10x10 facing up, quad 1x1 facing -z.
// Then the ground's props, each about 1 across and standing on y = 0: a faceted rock, a six-sided crystal
// and a tuft of blades.
enum class PrimitiveMesh { Box, Sphere, Capsule, Cylinder, Cone, Plane, Quad, Rock, Crystal, Tuft };

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
};

// Triangles wind counter-clockwise around their outward normal (right-hand rule, in the object's space).
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
};

inline constexpr int kPrimitiveMeshCount = 10;

// Round shapes come in four resolutions, from full for things large on the screen down to tiny for things a
// few pixels across: each coarser one where the finer one's extra corners would fall inside a pixel.
enum class MeshDetail { Full, Medium, Coarse, Tiny };
inline constexpr int kMeshDetailCount = 4;

// The shared geometry of a primitive, built on first use.
const MeshData& PrimitiveMeshData(PrimitiveMesh kind, MeshDetail detail = MeshDetail::Full);
// A primitive at any resolution: segments around its round sides, rings per quarter circle.
MeshData BuildPrimitiveMesh(PrimitiveMesh kind, int segments, int rings);
// Shapes without an open side: their inner faces are never seen through an opaque surface.
constexpr bool IsClosed(PrimitiveMesh kind) {
    return kind != PrimitiveMesh::Plane && kind != PrimitiveMesh::Quad && kind != PrimitiveMesh::Tuft;
}

// A sphere and a box around every vertex of a primitive, in its own space (both about `center`).
struct MeshBounds {
    Vec3 center;
    float radius = 0;
    Vec3 halfExtent{0};
};
const MeshBounds& PrimitiveMeshBounds(PrimitiveMesh kind);
// The bounds of any mesh's vertices (none: a point at the origin).
MeshBounds BoundsOf(const MeshData& data);

}  // namespace qv
