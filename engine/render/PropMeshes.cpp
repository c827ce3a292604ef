/*
 * Builds the ground props' meshes procedurally. The rock and the crystal hand each triangle to one
 * helper, which gives it three vertices of its own and a normal pointing away from a chosen inside
 * point, so every face is lit flat. The rock starts from a subdivided sphere whose shared points
 * are moved before any face is emitted. The tuft writes its triangles directly, because its blades
 * need a tilted normal rather than that of their face.
 */
#include "engine/render/PropMeshes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <utility>

#include "engine/core/Noise.h"

namespace qv {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// One triangle with its own vertices and the face's normal, turned away from a point inside the shape.
void AddFacet(MeshData& m, Vec3 a, Vec3 b, Vec3 c, Vec3 inside) {
    // The three points must span an area: collinear points give a zero cross product, which cannot
    // be normalised.
    Vec3 n = glm::normalize(glm::cross(b - a, c - a));
    // Compares the normal with the direction from the inside point to the triangle's centre.
    // Swapping two corners together with the normal's sign keeps the winding and the normal in
    // agreement, so callers may pass corners in either order.
    if (glm::dot(n, (a + b + c) / 3.0f - inside) < 0) {
        std::swap(b, c);
        n = -n;
    }
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    // The texture coordinates are a projection straight down, so x and z from -0.5 to 0.5 map to
    // 0..1 and steep faces get stretched texels.
    m.vertices.push_back({a, n, {a.x + 0.5f, a.z + 0.5f}});
    m.vertices.push_back({b, n, {b.x + 0.5f, b.z + 0.5f}});
    m.vertices.push_back({c, n, {c.x + 0.5f, c.z + 0.5f}});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
}

// An icosahedron split once: 42 points, 80 faces, wound counter-clockwise seen from outside.
std::pair<std::vector<Vec3>, std::vector<std::array<std::uint32_t, 3>>> Icosphere() {
    const float t = (1 + std::sqrt(5.0f)) / 2;
    std::vector<Vec3> points{{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
                             {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
    for (Vec3& p : points) p = glm::normalize(p);
    std::vector<std::array<std::uint32_t, 3>> faces{{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                                                    {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                                                    {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                                                    {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
    // Two faces share each edge, so its middle is looked up before it is made: 12 corners plus 30
    // edges give 42 points. Without the map the copies would be displaced separately by their
    // index and the rock would crack open.
    std::map<std::pair<std::uint32_t, std::uint32_t>, std::uint32_t> middles;
    const auto middle = [&](std::uint32_t a, std::uint32_t b) {
        const auto key = std::minmax(a, b);
        if (auto it = middles.find(key); it != middles.end()) return it->second;
        points.push_back(glm::normalize(points[a] + points[b]));
        return middles[key] = static_cast<std::uint32_t>(points.size() - 1);
    };
    std::vector<std::array<std::uint32_t, 3>> split;
    for (const auto& f : faces) {
        const std::uint32_t ab = middle(f[0], f[1]), bc = middle(f[1], f[2]), ca = middle(f[2], f[0]);
        // The three corner triangles and the central one keep the parent's winding.
        split.push_back({f[0], ab, ca});
        split.push_back({f[1], bc, ab});
        split.push_back({f[2], ca, bc});
        split.push_back({ab, bc, ca});
    }
    return {points, split};
}

}  // namespace

MeshData RockMesh() {
    auto [points, faces] = Icosphere();
    for (std::size_t i = 0; i < points.size(); ++i) {
        Vec3& p = points[i];
        // One factor per shared point, keyed by its index, so the facets around a point still meet
        // after the displacement.
        const float bump = 0.78f + 0.3f * HashUnit(static_cast<int>(i), 7, 0x52u);
        p *= bump * 0.5f;
        // For example, a height of 0.4 becomes 0.3 and then 0.38 after the lift, while -0.4
        // becomes -0.1 and then -0.02.
        p.y = p.y > 0 ? p.y * 0.75f : p.y * 0.25f;  // a flat underside, half sunk into the ground
        p.y += 0.08f;
    }
    MeshData m;
    for (const auto& f : faces) AddFacet(m, points[f[0]], points[f[1]], points[f[2]], {0, 0.1f, 0});
    return m;
}

MeshData CrystalMesh() {
    constexpr int kSides = 6;
    constexpr float kRadius = 0.22f, kShoulder = 0.72f, kTip = 1.0f;
    MeshData m;
    for (int s = 0; s < kSides; ++s) {
        const float a0 = 2 * kPi * static_cast<float>(s) / kSides, a1 = 2 * kPi * static_cast<float>(s + 1) / kSides;
        const Vec3 b0{std::cos(a0) * kRadius, 0, std::sin(a0) * kRadius},
            b1{std::cos(a1) * kRadius, 0, std::sin(a1) * kRadius};
        // The base points have y = 0, so the factor widens only the radius, from 0.22 to 0.253,
        // and the shoulder height is then added.
        const Vec3 s0 = b0 * 1.15f + Vec3{0, kShoulder, 0}, s1 = b1 * 1.15f + Vec3{0, kShoulder, 0};
        const Vec3 inside{0, 0.4f, 0};
        AddFacet(m, b0, s1, b1, inside);
        AddFacet(m, b0, s0, s1, inside);
        AddFacet(m, s0, Vec3{0, kTip, 0}, s1, inside);
        // The bottom cap's wedge; its inside point lies just above the base, which turns the
        // normal downward.
        AddFacet(m, b0, b1, Vec3{0, 0, 0}, {0, 0.01f, 0});
    }
    return m;
}

MeshData TuftMesh() {
    constexpr int kBlades = 7;
    MeshData m;
    for (int b = 0; b < kBlades; ++b) {
        // The hash shifts each blade by part of the seventh of a turn it owns, which breaks up the
        // even spacing.
        const float a = 2 * kPi * (static_cast<float>(b) + 0.3f * HashUnit(b, 1, 0x7Fu)) / kBlades;
        const Vec3 out{std::cos(a), 0, std::sin(a)};
        // A quarter turn from the outward direction within the ground plane: out (1, 0, 0) gives
        // side (0, 0, 1), so the root edge is 0.1 wide across the lean.
        const Vec3 side{-out.z, 0, out.x};
        const float height = 0.55f + 0.45f * HashUnit(b, 2, 0x7Fu);
        const Vec3 root = out * 0.08f;
        const Vec3 tip = out * (0.25f + 0.2f * HashUnit(b, 3, 0x7Fu)) + Vec3{0, height, 0};
        // Blades are lit as if facing up and out, the way a tuft reads from above, from either side.
        const Vec3 normal = glm::normalize(out * 0.5f + Vec3{0, 1, 0});
        const auto base = static_cast<std::uint32_t>(m.vertices.size());
        m.vertices.push_back({root - side * 0.05f, normal, {0, 0}});
        m.vertices.push_back({root + side * 0.05f, normal, {1, 0}});
        m.vertices.push_back({tip, normal, {0.5f, 1}});
        m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
    }
    return m;
}

}  // namespace qv
