#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace qv {

// Built-in shapes, sized like the usual editor primitives: box 1 unit, sphere 1 across, capsule and cylinder
// 2 high and 1 across, cone 1 high on a base 1 across, plane 10x10 facing up, quad 1x1 facing -z.
enum class PrimitiveMesh { Box, Sphere, Capsule, Cylinder, Cone, Plane, Quad };

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
};

// The shared geometry of a primitive, built on first use.
const MeshData& PrimitiveMeshData(PrimitiveMesh kind);
inline constexpr int kPrimitiveMeshCount = 7;

}  // namespace qv
