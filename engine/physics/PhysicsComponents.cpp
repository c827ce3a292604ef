/*
 * Registers the collider kinds and the character controller with the type registry, naming the
 * fields each one exposes. Every registration first passes its builder `t` through one shared
 * helper, then chains its own fields onto the builder that comes back.
 */
#include "engine/assets/TypeRegistry.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"

using namespace qv;

namespace {
// Fields every collider kind shares (the base itself is abstract, so it has no entry of its own).
template <class T>
TypeBuilder<T>& ColliderFields(TypeBuilder<T>& t) {
    // Hands the builder back so that callers can go on chaining; a field added here shows up on
    // all five types registered below.
    return t.Field("isTrigger", &Collider::isTrigger)
        .Field("navigationStatic", &Collider::navigationStatic)
        .Field("center", &Collider::center);
}
}  // namespace

QV_COMPONENT(BoxCollider) { ColliderFields(t).Field("size", &BoxCollider::size); }

QV_COMPONENT(SphereCollider) { ColliderFields(t).Field("radius", &SphereCollider::radius); }

QV_COMPONENT(CapsuleCollider) {
    ColliderFields(t)
        .Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("direction", &CapsuleCollider::direction);
}

QV_COMPONENT(MeshCollider) {
    ColliderFields(t).Field("vertices", &MeshCollider::vertices).Field("triangles", &MeshCollider::triangles);
}

QV_COMPONENT(CharacterController) {
    ColliderFields(t)
        .Field("radius", &CharacterController::radius)
        .Field("height", &CharacterController::height)
        .Field("stepOffset", &CharacterController::stepOffset)
        .Field("slopeLimit", &CharacterController::slopeLimit)
        .Field("minMoveDistance", &CharacterController::minMoveDistance);
}
