#include "engine/render/ShadowFit.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace qv {

namespace {
constexpr float kFarthestGround = 80.0f;  // along a view ray that nearly misses the ground
constexpr float kTowardLight = 40.0f;     // room in front of the covered area for casters above it
}  // namespace

Mat4 FitShadowToView(const Mat4& cameraViewProjection, Vec3 lightDirection, float groundY, float casterHeight,
                     int mapSize) {
    const Mat4 inverse = glm::inverse(cameraViewProjection);
    const auto unproject = [&](float x, float y, float z) {
        const Vec4 p = inverse * Vec4(x, y, z, 1);
        return Vec3(p) / p.w;
    };
    std::array<Vec3, 8> points{};
    std::size_t n = 0;
    for (const float x : {-1.0f, 1.0f})
        for (const float y : {-1.0f, 1.0f}) {
            const Vec3 nearPoint = unproject(x, y, -1), farPoint = unproject(x, y, 1);
            const Vec3 ray = farPoint - nearPoint;
            const float rayLength = glm::length(ray);
            for (const float h : {groundY, groundY + casterHeight}) {
                float t = std::abs(ray.y) > 1e-6f ? (h - nearPoint.y) / ray.y : 1.0f;
                t = std::clamp(t, 0.0f, std::min(1.0f, kFarthestGround / std::max(rayLength, 1e-6f)));
                points[n++] = nearPoint + ray * t;
            }
        }
    // Turned to the light about the world's origin, not the covered area's centre: a point of the ground then
    // keeps its place in the light's view wherever the camera goes, which the texel snapping below needs.
    const Vec3 dir = glm::normalize(lightDirection);
    const Vec3 up = std::abs(dir.y) > 0.99f ? Vec3{0, 0, 1} : Vec3{0, 1, 0};
    const Mat4 view = glm::lookAt(-dir, Vec3{0, 0, 0}, up);
    Vec3 lo{1e30f}, hi{-1e30f};
    for (const Vec3& p : points) {
        const Vec3 q = Vec3(view * Vec4(p, 1));
        lo = glm::min(lo, q);
        hi = glm::max(hi, q);
    }
    // A square of whole metres keeps the texel size fixed while the camera moves; the borders then step in
    // whole texels.
    const float extent = std::ceil(std::max(hi.x - lo.x, hi.y - lo.y) + 1.0f);
    const float texel = extent / static_cast<float>(std::max(mapSize, 1));
    const float left = std::floor((lo.x + hi.x - extent) * 0.5f / texel) * texel;
    const float bottom = std::floor((lo.y + hi.y - extent) * 0.5f / texel) * texel;
    // The view looks down -z: the nearest points have the largest z.
    const Mat4 projection =
        glm::ortho(left, left + extent, bottom, bottom + extent, -hi.z - kTowardLight, -lo.z + 1.0f);
    return projection * view;
}

}  // namespace qv
