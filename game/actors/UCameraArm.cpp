/*
 * Moves the arm's own transform toward the target's position in `LateUpdate`, choosing between
 * staying put, a step limited by speed and a hard pull to the distance limit. `Awake` looks up the
 * camera below the arm and hands the arm to the combat stage. `SetTarget` decides what is
 * followed; while there is no target the arm stays where it is.
 */
#include "game/actors/UCameraArm.h"

#include <cmath>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/actors/FCombatLinks.h"
#include "game/frame/assert_cs.h"

QV_COMPONENT(UCameraArm) {
    t.Field("FollowSpeed", &UCameraArm::FollowSpeed).Field("FollowMaxDist", &UCameraArm::FollowMaxDist);
}

namespace {
// Closer than this the arm counts as on its target.
constexpr float kArrivedSq = 0.001f;
}  // namespace

void UCameraArm::Awake() {
    AttachedCamera = qv::Ref<qv::Camera>(gameObject().GetComponentInChildren<qv::Camera>(true));
    assert_cs::set(AttachedCamera, gameObject().name() + " : no camera under the camera arm");
    if (ICombatStage* stage = FCombatLinks::Get().Stage) stage->RegistCameraArm(this);
}

qv::Transform* UCameraArm::GetTarget() const { return Target ? &Target->transform() : nullptr; }

void UCameraArm::SetTarget(qv::Transform* tr, bool teleport) {
    Target = qv::Ref<qv::GameObject>(tr ? &tr->gameObject() : nullptr);
    if (tr && teleport) transform().SetPosition(tr->position());
}

void UCameraArm::LateUpdate() {
    if (!Target) return;
    const qv::Vec3 target = Target->transform().position();
    const qv::Vec3 offset = target - transform().position();
    const float distSq = glm::dot(offset, offset);
    // Also keeps the division below from meeting a zero length.
    if (distSq < kArrivedSq) return;
    const float dist = std::sqrt(distSq);
    const qv::Vec3 dir = offset / dist;
    if (dist > FollowMaxDist) {
        // With a limit of 5 and the target 8 units away, the arm jumps 3 units and ends 5 short of
        // it.
        transform().SetPosition(target - dir * FollowMaxDist);
        return;
    }
    const float step = FollowSpeed * qv::Time::smoothDeltaTime();
    // Landing exactly on the target when the step would reach it keeps the arm from overshooting
    // and swinging back.
    if (dist <= step) transform().SetPosition(target);
    else transform().SetPosition(transform().position() + dir * step);
}
