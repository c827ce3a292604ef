#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace qv {
class Camera;
class GameObject;
class Transform;
}  // namespace qv

// Carries the stage camera after its target with a bounded lag: it closes in at `FollowSpeed` and never
// trails farther than `FollowMaxDist`.
class UCameraArm : public qv::Component {
public:
    float FollowSpeed = 0.1f;  // units per second
    float FollowMaxDist = 5;   // the farthest the arm trails its target

    void Awake() override;
    void LateUpdate() override;

    // Follows `tr`; `teleport` jumps onto it at once.
    void SetTarget(qv::Transform* tr, bool teleport);
    qv::Transform* GetTarget() const;
    qv::Camera* GetAttachedCamera() const { return AttachedCamera.get(); }

private:
    qv::Ref<qv::GameObject> Target;
    qv::Ref<qv::Camera> AttachedCamera;
};
