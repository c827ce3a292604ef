/*
 * Turns calls that describe a body into a flat list of parts, kept in call order. The shape calls
 * end in Add or Between, which append one part and return the sketch so that calls can be chained.
 * The paired forms repeat a call with x negated.
 */
#include "tools/modelgen/Sketch.h"

#include <cmath>
#include <glm/gtx/quaternion.hpp>

namespace qv::modelgen {

namespace {
Vec3 Mirror(Vec3 v) { return {-v.x, v.y, v.z}; }
// Mirroring across x = 0 turns a rotation's yaw and roll the other way and keeps its pitch.
Vec3 MirrorEuler(Vec3 e) { return {e.x, -e.y, -e.z}; }
}  // namespace

Sketch& Sketch::Add(Shape shape, Vec3 position, Vec3 size, const std::string& color, Vec3 eulerDegrees) {
    parts_.push_back({shape, position, EulerDegrees(eulerDegrees), size, color});
    return *this;
}

Sketch& Sketch::Pair(Shape shape, Vec3 position, Vec3 size, const std::string& color, Vec3 eulerDegrees) {
    // The mirrored copy is added even at x = 0, where a part would be doubled; use Add there.
    Add(shape, position, size, color, eulerDegrees);
    return Add(shape, Mirror(position), size, color, MirrorEuler(eulerDegrees));
}

Sketch& Sketch::Between(Shape shape, Vec3 a, Vec3 b, float radius, const std::string& color, float extra) {
    const Vec3 along = b - a;
    const float length = glm::length(along);
    // The shapes stand along +y, so this turns +y onto the line. Points that nearly coincide have
    // no direction and keep the identity rotation, which avoids dividing by zero.
    const Quat turn = length > 1e-5f ? glm::rotation(Vec3{0, 1, 0}, along / length) : Quat{1, 0, 0, 0};
    const Vec3 center = shape == Shape::Cone ? a : (a + b) * 0.5f;
    parts_.push_back({shape, center, turn, {radius * 2, length + extra, radius * 2}, color});
    return *this;
}

Sketch& Sketch::Limb(Vec3 a, Vec3 b, float radius, const std::string& color) {
    // The extra height puts the centres of the round ends on a and b: 1 apart with radius 0.1
    // gives a capsule 1.2 high.
    return Between(Shape::Capsule, a, b, radius, color, radius * 2);
}
Sketch& Sketch::PairLimb(Vec3 a, Vec3 b, float radius, const std::string& color) {
    Limb(a, b, radius, color);
    return Limb(Mirror(a), Mirror(b), radius, color);
}
Sketch& Sketch::Rod(Vec3 a, Vec3 b, float radius, const std::string& color) {
    return Between(Shape::Cylinder, a, b, radius, color, 0);
}
Sketch& Sketch::Spike(Vec3 base, Vec3 tip, float radius, const std::string& color) {
    return Between(Shape::Cone, base, tip, radius, color, 0);
}
Sketch& Sketch::PairSpike(Vec3 base, Vec3 tip, float radius, const std::string& color) {
    Spike(base, tip, radius, color);
    return Spike(Mirror(base), Mirror(tip), radius, color);
}

Sketch& Sketch::Eyes(Vec3 rightEye, float size, const std::string& white, const std::string& pupil) {
    Pair(Shape::Sphere, rightEye, Vec3{size}, white);
    // The pupil's front reaches 0.42 + 0.25 = 0.67 of the size, past the white's 0.5, so it shows.
    return Pair(Shape::Sphere, rightEye + Vec3{0, 0, size * 0.42f}, Vec3{size * 0.5f}, pupil);
}

}  // namespace qv::modelgen
