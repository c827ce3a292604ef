#include "engine/render/Frustum.h"

#include <algorithm>
#include <cmath>

namespace qv {

Frustum Frustum::FromViewProjection(const Mat4& m) {
    // Rows of the matrix (glm stores columns): a point is inside when -w <= x, y, z <= w.
    const auto row = [&m](int r) { return Vec4{m[0][r], m[1][r], m[2][r], m[3][r]}; };
    const Vec4 x = row(0), y = row(1), z = row(2), w = row(3);
    Frustum f;
    f.planes_ = {w + x, w - x, w + y, w - y, w + z, w - z};
    for (Vec4& p : f.planes_) {
        const float length = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
        if (length > 0) p /= length;
    }
    return f;
}

float ScaledRadius(const Mat4& model, float radius) {
    const float sx = glm::dot(Vec3(model[0]), Vec3(model[0]));
    const float sy = glm::dot(Vec3(model[1]), Vec3(model[1]));
    const float sz = glm::dot(Vec3(model[2]), Vec3(model[2]));
    return radius * std::sqrt(std::max({sx, sy, sz}));
}

}  // namespace qv
