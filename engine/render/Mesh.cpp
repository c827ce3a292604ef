#include "engine/render/Mesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace qv {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kSegments = 24;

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
    float radius, y, normalY;
};

void Revolve(MeshData& m, const std::vector<Ring>& rings) {
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    for (std::size_t r = 0; r < rings.size(); ++r) {
        for (int s = 0; s <= kSegments; ++s) {
            const float a = 2 * kPi * static_cast<float>(s) / kSegments;
            const Vec3 dir{std::cos(a), 0, std::sin(a)};
            Vec3 n = dir * std::sqrt(std::max(0.0f, 1 - rings[r].normalY * rings[r].normalY));
            n.y = rings[r].normalY;
            m.vertices.push_back({dir * rings[r].radius + Vec3{0, rings[r].y, 0}, glm::normalize(n),
                                  {static_cast<float>(s) / kSegments, static_cast<float>(r) / (rings.size() - 1)}});
        }
    }
    const auto stride = static_cast<std::uint32_t>(kSegments + 1);
    for (std::uint32_t r = 0; r + 1 < rings.size(); ++r)
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(kSegments); ++s) {
            const std::uint32_t a = base + r * stride + s, b = a + stride;
            m.indices.insert(m.indices.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
}

void Disc(MeshData& m, float y, float radius, float normalY) {
    const auto center = static_cast<std::uint32_t>(m.vertices.size());
    m.vertices.push_back({{0, y, 0}, {0, normalY, 0}, {0.5f, 0.5f}});
    for (int s = 0; s <= kSegments; ++s) {
        const float a = 2 * kPi * static_cast<float>(s) / kSegments;
        m.vertices.push_back({{std::cos(a) * radius, y, std::sin(a) * radius},
                              {0, normalY, 0},
                              {0.5f + std::cos(a) * 0.5f, 0.5f + std::sin(a) * 0.5f}});
    }
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(kSegments); ++s)
        m.indices.insert(m.indices.end(), {center, center + 1 + s, center + 2 + s});
}

std::vector<Ring> HemisphereRings(float radius, float centerY, bool top) {
    std::vector<Ring> rings;
    constexpr int kRings = 8;
    for (int i = 0; i <= kRings; ++i) {
        const float t = static_cast<float>(i) / kRings;  // 0 at the equator
        const float phi = t * kPi / 2;
        const float ny = top ? std::sin(phi) : -std::sin(phi);
        rings.push_back({std::cos(phi) * radius, centerY + ny * radius, ny});
    }
    if (!top) std::reverse(rings.begin(), rings.end());
    return rings;
}

MeshData Sphere() {
    MeshData m;
    auto rings = HemisphereRings(0.5f, 0, false);
    auto top = HemisphereRings(0.5f, 0, true);
    rings.insert(rings.end(), top.begin() + 1, top.end());
    Revolve(m, rings);
    return m;
}

MeshData Capsule() {
    MeshData m;
    auto rings = HemisphereRings(0.5f, -0.5f, false);
    auto top = HemisphereRings(0.5f, 0.5f, true);
    rings.insert(rings.end(), top.begin(), top.end());
    Revolve(m, rings);
    return m;
}

MeshData Cylinder() {
    MeshData m;
    Revolve(m, {{0.5f, -1, 0}, {0.5f, 1, 0}});
    Disc(m, -1, 0.5f, -1);
    Disc(m, 1, 0.5f, 1);
    return m;
}

MeshData Cone() {
    MeshData m;
    const float slope = 0.5f / std::sqrt(0.25f + 1.0f);  // normal's y on a side of height 1, radius 0.5
    Revolve(m, {{0.5f, 0, slope}, {0.0f, 1, slope}});
    Disc(m, 0, 0.5f, -1);
    return m;
}

MeshData Plane() {
    MeshData m;
    AddQuad(m, {-5, 0, -5}, {0, 0, 10}, {10, 0, 0}, {0, 1, 0});
    for (auto& v : m.vertices) v.uv = {(v.position.x + 5) / 10, (v.position.z + 5) / 10};
    return m;
}

MeshData Quad() {
    MeshData m;
    AddQuad(m, {-0.5f, -0.5f, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1});
    return m;
}

}  // namespace

const MeshData& PrimitiveMeshData(PrimitiveMesh kind) {
    static const std::array<MeshData, kPrimitiveMeshCount> meshes{Box(), Sphere(), Capsule(), Cylinder(),
                                                                   Cone(), Plane(), Quad()};
    return meshes[static_cast<std::size_t>(kind)];
}

}  // namespace qv
