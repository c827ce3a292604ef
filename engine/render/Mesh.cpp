/*
 * Generates the built-in shapes as indexed triangles and measures their bounds. Flat faces come
 * from AddQuad, round sides from rings swept around y by Revolve, and caps from Disc.
 * BuildPrimitiveMesh sends each shape through OrientOutward, so the builders need correct normals
 * but may list corners in either winding. PrimitiveMeshData builds every shape at every detail
 * level on its first call and keeps them for good.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/render/PropMeshes.h"

namespace qv {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Segments around round shapes and rings per quarter circle (hemisphere), per level of detail.
struct Resolution {
    int segments, rings;
};
// Indexed by MeshDetail. A full sphere has 17 rings of 25 vertices and 768 triangles, a tiny one 5
// rings of 9 and 64 triangles.
constexpr Resolution kResolutions[kMeshDetailCount] = {{24, 8}, {16, 4}, {12, 4}, {8, 2}};

// u and v are whole edges from the origin corner, and the uvs run 0 to 1 along them. Each quad
// owns its four vertices, so neighbouring faces keep separate normals and the edge stays sharp.
void AddQuad(MeshData& m, Vec3 origin, Vec3 u, Vec3 v, Vec3 normal) {
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    m.vertices.push_back({origin, normal, {0, 0}});
    m.vertices.push_back({origin + u, normal, {1, 0}});
    m.vertices.push_back({origin + u + v, normal, {1, 1}});
    m.vertices.push_back({origin + v, normal, {0, 1}});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

MeshData Box() {
    MeshData m;
    const float h = 0.5f;
    AddQuad(m, {-h, -h, h}, {0, 0, -1}, {0, 1, 0}, {-1, 0, 0});
    AddQuad(m, {h, -h, -h}, {0, 0, 1}, {0, 1, 0}, {1, 0, 0});
    AddQuad(m, {-h, -h, -h}, {1, 0, 0}, {0, 0, 1}, {0, -1, 0});
    AddQuad(m, {-h, h, -h}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0});
    AddQuad(m, {-h, -h, -h}, {0, 1, 0}, {1, 0, 0}, {0, 0, -1});
    AddQuad(m, {h, -h, h}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1});
    return m;
}

// A surface of revolution around y: rings from bottom to top, each a radius, a height and a normal slope.
struct Ring {
    // normalY is the y part of the unit normal, from -1 to 1; Revolve points the rest outward.
    float radius, y, normalY;
};

// Appends to m, so shapes can be assembled from parts. It needs at least two rings, as v divides
// by rings.size() - 1.
void Revolve(MeshData& m, const std::vector<Ring>& rings, int segments) {
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    for (std::size_t r = 0; r < rings.size(); ++r) {
        // The last column repeats the first position with u = 1; sharing vertices would make the
        // closing strip run u backwards from nearly 1 to 0.
        for (int s = 0; s <= segments; ++s) {
            const float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
            const Vec3 dir{std::cos(a), 0, std::sin(a)};
            // The horizontal part that completes a unit normal; max keeps rounding from putting a
            // negative number under the root.
            Vec3 n = dir * std::sqrt(std::max(0.0f, 1 - rings[r].normalY * rings[r].normalY));
            n.y = rings[r].normalY;
            m.vertices.push_back({dir * rings[r].radius + Vec3{0, rings[r].y, 0},
                                  glm::normalize(n),
                                  {static_cast<float>(s) / static_cast<float>(segments),
                                   static_cast<float>(r) / static_cast<float>(rings.size() - 1)}});
        }
    }
    const auto stride = static_cast<std::uint32_t>(segments + 1);
    for (std::uint32_t r = 0; r + 1 < rings.size(); ++r)
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
            // b sits directly above a on the next ring. With 24 segments the stride is 25, so r =
            // 1, s = 2 gives a = base + 27 and b = base + 52.
            const std::uint32_t a = base + r * stride + s, b = a + stride;
            m.indices.insert(m.indices.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
}

// A fan around a centre vertex. The rim has its own vertices, apart from the side's, because their
// normals differ.
void Disc(MeshData& m, float y, float radius, float normalY, int segments) {
    const auto center = static_cast<std::uint32_t>(m.vertices.size());
    m.vertices.push_back({{0, y, 0}, {0, normalY, 0}, {0.5f, 0.5f}});
    for (int s = 0; s <= segments; ++s) {
        const float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
        m.vertices.push_back({{std::cos(a) * radius, y, std::sin(a) * radius},
                              {0, normalY, 0},
                              {0.5f + std::cos(a) * 0.5f, 0.5f + std::sin(a) * 0.5f}});
    }
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s)
        m.indices.insert(m.indices.end(), {center, center + 1 + s, center + 2 + s});
}

std::vector<Ring> HemisphereRings(float radius, float centerY, bool top, int count) {
    std::vector<Ring> rings;
    for (int i = 0; i <= count; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(count);  // 0 at the equator
        const float phi = t * kPi / 2;
        const float ny = top ? std::sin(phi) : -std::sin(phi);
        rings.push_back({std::cos(phi) * radius, centerY + ny * radius, ny});
    }
    // The loop starts at the equator, so a lower half comes out top first; Revolve's callers join
    // halves from bottom to top.
    if (!top) std::reverse(rings.begin(), rings.end());
    return rings;
}

MeshData Sphere(Resolution r) {
    MeshData m;
    auto rings = HemisphereRings(0.5f, 0, false, r.rings);
    auto top = HemisphereRings(0.5f, 0, true, r.rings);
    // Skips the upper half's equator, which the lower half already ends with.
    rings.insert(rings.end(), top.begin() + 1, top.end());
    Revolve(m, rings, r.segments);
    return m;
}

MeshData Capsule(Resolution r) {
    MeshData m;
    auto rings = HemisphereRings(0.5f, -0.5f, false, r.rings);
    auto top = HemisphereRings(0.5f, 0.5f, true, r.rings);
    // Both equators stay here: they lie at y = -0.5 and 0.5, and the strip between them is the
    // capsule's straight wall.
    rings.insert(rings.end(), top.begin(), top.end());
    Revolve(m, rings, r.segments);
    return m;
}

MeshData Cylinder(Resolution r) {
    MeshData m;
    Revolve(m, {{0.5f, -1, 0}, {0.5f, 1, 0}}, r.segments);
    Disc(m, -1, 0.5f, -1, r.segments);
    Disc(m, 1, 0.5f, 1, r.segments);
    return m;
}

MeshData Cone(Resolution r) {
    MeshData m;
    // About 0.447, leaving 0.894 outward; that is perpendicular to the side, which runs 0.5 inward
    // per 1 up.
    const float slope = 0.5f / std::sqrt(0.25f + 1.0f);  // normal's y on a side of height 1, radius 0.5
    // The tip is a ring of radius 0, so each segment keeps its own normal there.
    Revolve(m, {{0.5f, 0, slope}, {0.0f, 1, slope}}, r.segments);
    Disc(m, 0, 0.5f, -1, r.segments);
    return m;
}

MeshData Plane() {
    MeshData m;
    AddQuad(m, {-5, 0, -5}, {0, 0, 10}, {10, 0, 0}, {0, 1, 0});
    // The quad's first edge runs along z, so the uvs are redone to let u follow x and v follow z:
    // x = -5 gives 0, x = 5 gives 1.
    for (auto& v : m.vertices) v.uv = {(v.position.x + 5) / 10, (v.position.z + 5) / 10};
    return m;
}

MeshData Quad() {
    MeshData m;
    AddQuad(m, {-0.5f, -0.5f, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1});
    return m;
}

// Turns every triangle to wind counter-clockwise around its vertices' normals, so back faces can be skipped.
MeshData OrientOutward(MeshData m) {
    // A negative dot product means the triangle faces against its normals, and swapping two
    // corners flips it. Quad's first triangle winds towards +z while its normals point to -z, so
    // it is swapped. Zero-area triangles, as at a cone's tip, may stay as they are.
    for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const MeshVertex& a = m.vertices[m.indices[t]];
        const MeshVertex& b = m.vertices[m.indices[t + 1]];
        const MeshVertex& c = m.vertices[m.indices[t + 2]];
        if (glm::dot(glm::cross(b.position - a.position, c.position - a.position), a.normal + b.normal + c.normal) < 0)
            std::swap(m.indices[t + 1], m.indices[t + 2]);
    }
    return m;
}

}  // namespace

MeshData BuildPrimitiveMesh(PrimitiveMesh kind, int segments, int rings) {
    // Fewer than 3 segments enclose no volume, and 0 rings would divide by zero in
    // HemisphereRings. Flat shapes and props ignore both numbers.
    const Resolution r{std::max(segments, 3), std::max(rings, 1)};
    switch (kind) {
        case PrimitiveMesh::Box: return OrientOutward(Box());
        case PrimitiveMesh::Sphere: return OrientOutward(Sphere(r));
        case PrimitiveMesh::Capsule: return OrientOutward(Capsule(r));
        case PrimitiveMesh::Cylinder: return OrientOutward(Cylinder(r));
        case PrimitiveMesh::Cone: return OrientOutward(Cone(r));
        case PrimitiveMesh::Plane: return OrientOutward(Plane());
        case PrimitiveMesh::Quad: return OrientOutward(Quad());
        case PrimitiveMesh::Rock: return OrientOutward(RockMesh());
        case PrimitiveMesh::Crystal: return OrientOutward(CrystalMesh());
        case PrimitiveMesh::Tuft: return OrientOutward(TuftMesh());
    }
    return {};
}

const MeshData& PrimitiveMeshData(PrimitiveMesh kind, MeshDetail detail) {
    using Table = std::array<MeshData, kPrimitiveMeshCount>;
    const auto make = [](Resolution r) {
        Table table;
        // Casting the counter relies on PrimitiveMesh running from 0 without gaps and matching
        // kPrimitiveMeshCount.
        for (int k = 0; k < kPrimitiveMeshCount; ++k)
            table[static_cast<std::size_t>(k)] = BuildPrimitiveMesh(static_cast<PrimitiveMesh>(k), r.segments, r.rings);
        return table;
    };
    static const std::array<Table, kMeshDetailCount> meshes{make(kResolutions[0]), make(kResolutions[1]),
                                                            make(kResolutions[2]), make(kResolutions[3])};
    return meshes[static_cast<std::size_t>(detail)][static_cast<std::size_t>(kind)];
}

MeshBounds BoundsOf(const MeshData& data) {
    if (data.vertices.empty()) return {};
    // Inverted start values, so the first vertex replaces both.
    Vec3 lo{1e30f}, hi{-1e30f};
    for (const MeshVertex& v : data.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    // The centre is the box's middle, and the radius then grows to the farthest vertex. For Box
    // that gives half extents of 0.5 and a radius of about 0.866.
    MeshBounds b{(lo + hi) * 0.5f, 0, (hi - lo) * 0.5f};
    for (const MeshVertex& v : data.vertices) b.radius = std::max(b.radius, glm::distance(b.center, v.position));
    return b;
}

// Measured at full detail, which also covers the coarser levels: their vertices lie on the same
// round surfaces, and 24 segments reach the full radius on both x and z.
const MeshBounds& PrimitiveMeshBounds(PrimitiveMesh kind) {
    static const std::array<MeshBounds, kPrimitiveMeshCount> bounds = [] {
        std::array<MeshBounds, kPrimitiveMeshCount> all{};
        for (int i = 0; i < kPrimitiveMeshCount; ++i)
            all[static_cast<std::size_t>(i)] = BoundsOf(PrimitiveMeshData(static_cast<PrimitiveMesh>(i)));
        return all;
    }();
    return bounds[static_cast<std::size_t>(kind)];
}

}  // namespace qv
