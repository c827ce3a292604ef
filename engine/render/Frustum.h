#pragma once
#include <array>

#include "engine/core/Math.h"

namespace qv {

// The six planes of what a camera sees, for dropping things that cannot reach the picture.
class Frustum {
public:
    // From a projection * view matrix (GL clip space).
    static Frustum FromViewProjection(const Mat4& viewProjection);

    // False only when the sphere lies wholly outside one plane (a few spheres near corners pass anyway).
    bool Intersects(const Vec3& center, float radius) const {
        for (const Vec4& p : planes_)
            if (p.x * center.x + p.y * center.y + p.z * center.z + p.w < -radius) return false;
        return true;
    }

private:
    std::array<Vec4, 6> planes_{};  // xyz: inward normal of unit length, w: offset
};

// The radius of a sphere of `radius` after the transform's scale (its largest axis).
float ScaledRadius(const Mat4& model, float radius);

}  // namespace qv
