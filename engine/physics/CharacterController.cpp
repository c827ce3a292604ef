/*
 * Moves an upright capsule through the physics world by sweeping it, not by simulating a body.
 * Move first pushes the capsule out of overlaps, then sweeps up, across and down, and finally
 * writes the position, the flags, the velocity and the grounded state. The grounded state left by
 * one Move decides whether the next may climb steps and snap to the ground, so results depend on
 * the calls made before.
 */
#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"

namespace qv {

namespace {
// Gap kept between the capsule and what it touches, so the next sweep starts free.
constexpr float kSkin = 0.005f;
constexpr float kTiny = 1e-5f;
constexpr int kSlideIterations = 4;
}  // namespace

ColliderShape CharacterController::shape() const {
    ColliderShape s;
    s.kind = ShapeKind::Capsule;
    s.center = center;
    s.radius = radius;
    s.height = height;
    s.direction = 1;
    s.scale = transform().lossyScale();
    // With this set, the base class adds the scaled centre without rotating it and reports no
    // rotation, which matches the unrotated capsule swept here.
    s.upright = true;
    return s;
}

CharacterController::Capsule CharacterController::WorldCapsule() const {
    const Vec3 s = glm::abs(transform().lossyScale());
    const float r = std::max(radius * std::max(s.x, s.z), 1e-3f);
    // The height never drops below the diameter: radius 0.5 and height 2 under scale (2, 1, 1)
    // give radius 1 and height 2, a sphere.
    return {r, std::max(height * s.y, 2 * r)};
}

Vec3 CharacterController::SweepTo(Vec3& c, const Vec3& delta, const Capsule& cap, LayerMask mask, float* travelled) {
    const float len = glm::length(delta);
    if (travelled) *travelled = len;
    if (len < kTiny) return Vec3(0);
    SweepHit hit;
    if (!PhysicsWorld::Get().SweepCapsule(cap.radius, cap.height, c, c + delta, mask, this, hit)) {
        c += delta;
        return Vec3(0);
    }
    // A hit at fraction 0.5 of a 1 unit sweep moves 0.495. The clamp keeps a hit closer than the
    // skin from moving the capsule backwards.
    const float moved = std::max(hit.fraction * len - kSkin, 0.0f);
    c += delta / len * moved;
    if (travelled) *travelled = moved;
    return hit.normal;
}

void CharacterController::Depenetrate(Vec3& c, const Capsule& cap, LayerMask mask) {
    // Leaving one collider can push into another, hence several passes. The length test also keeps
    // a zero push away from normalize.
    for (int i = 0; i < 4; ++i) {
        const Vec3 push = PhysicsWorld::Get().CapsulePenetration(cap.radius, cap.height, c, mask, this);
        if (glm::dot(push, push) < kTiny * kTiny) return;
        c += push + glm::normalize(push) * kSkin;
    }
}

std::uint8_t CharacterController::Move(const Vec3& motion) {
    flags_ = kCollisionNone;
    if (!isActiveAndEnabled()) return flags_;
    // Both early returns clear the flags but leave the grounded state and velocity of the last
    // full move. With a minimum of 0, even zero motion goes on and probes the ground.
    if (glm::length(motion) < minMoveDistance) return flags_;

    PhysicsWorld& world = PhysicsWorld::Get();
    const LayerMask mask = world.layers().TouchMask(layer());
    const Capsule cap = WorldCapsule();
    // A surface is walkable when its normal's y reaches this cosine, about 0.707 for 45 degrees.
    const float walkable = std::cos(glm::radians(std::clamp(slopeLimit, 0.0f, 90.0f)));
    const Vec3 offset = worldCenter() - transform().position();
    Vec3 c = transform().position() + offset;
    const Vec3 start = c;
    const bool wasGrounded = grounded_;

    Depenetrate(c, cap, mask);

    const Vec3 horizontal{motion.x, 0, motion.z};
    const bool walking = glm::length(horizontal) > kTiny;

    // Up: the rise asked for, plus the step height while walking on the ground.
    const float rise = std::max(motion.y, 0.0f);
    const float lift = walking && wasGrounded ? std::max(stepOffset, 0.0f) : 0.0f;
    float risen = 0;
    if (rise + lift > 0) {
        const Vec3 n = SweepTo(c, Vec3(0, rise + lift, 0), cap, mask, &risen);
        // Being stopped within the extra step height is not a ceiling hit; only losing part of the
        // requested rise counts.
        if (n != Vec3(0) && risen < rise) flags_ |= kCollisionAbove;
    }
    // With no rise asked and 0.2 of a 0.3 lift achieved, this is 0.2, which the downward sweep
    // takes back.
    const float stepped = std::max(risen - rise, 0.0f);

    // Across: slide along what blocks the way.
    Vec3 remaining = horizontal;
    for (int i = 0; i < kSlideIterations && glm::length(remaining) > kTiny; ++i) {
        float moved = 0;
        const Vec3 n = SweepTo(c, remaining, cap, mask, &moved);
        if (n == Vec3(0)) break;
        const float len = glm::length(remaining);
        Vec3 rest = remaining * std::max(1.0f - moved / len, 0.0f);
        if (n.y >= walkable) {
            rest -= n * glm::dot(rest, n);  // up a ramp
        } else {
            flags_ |= kCollisionSides;
            // Dropping the vertical part makes a steep slope act as an upright wall, so walking
            // into it can't lift the capsule.
            Vec3 wall{n.x, 0, n.z};
            if (glm::length(wall) > kTiny) {
                wall = glm::normalize(wall);
                rest -= wall * glm::dot(rest, wall);
            }
            rest.y = 0;
        }
        remaining = rest;
    }

    // Down: undo the step, fall as asked, and stay on ground that is within one step below.
    const float fall = std::max(-motion.y, 0.0f) + stepped;
    // Upward motion turns the snap off, otherwise a jump would be pulled straight back to the
    // ground.
    const float snap = wasGrounded && motion.y <= 0 ? std::max(stepOffset, 0.0f) : 0.0f;
    if (fall + snap > 0) {
        // The sweep reaches further than the fall, so it runs on a copy that is adopted only when
        // the surface found should stop the capsule.
        Vec3 probe = c;
        float moved = 0;
        const Vec3 n = SweepTo(probe, Vec3(0, -(fall + snap), 0), cap, mask, &moved);
        if (n == Vec3(0)) {
            c.y -= fall;  // nothing below within reach: falling
        } else if (n.y >= walkable) {
            c = probe;
            flags_ |= kCollisionBelow;
        } else if (moved <= fall) {
            // A slope too steep to stand on: slide down along it.
            c = probe;
            flags_ |= kCollisionSides;
            // The unused part of the fall, flattened onto the slope, becomes the slide.
            Vec3 rest{0, -(fall - moved), 0};
            rest -= n * glm::dot(rest, n);
            SweepTo(c, rest, cap, mask);
        } else {
            // The steep surface lies beyond the fall itself, so the capsule just falls and does
            // not snap to it.
            c.y -= fall;
        }
    }

    grounded_ = (flags_ & kCollisionBelow) != 0;
    const float dt = Time::deltaTime();
    velocity_ = dt > 0 ? (c - start) / dt : Vec3(0);
    transform().SetPosition(c - offset);
    world.SyncCollider(*this);
    return flags_;
}

}  // namespace qv
