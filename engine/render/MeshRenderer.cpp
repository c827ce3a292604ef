/*
 * Gives a renderer a private material on demand and a pose it can hold against its live transform,
 * and keeps renderers and shadows in the render system's lists while they are enabled.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"

namespace qv {

Material& MeshRenderer::material() {
    // Assigning another shared material makes the pointers differ, so the next call copies the new
    // one instead of returning the old copy.
    if (!ownCopy_ || ownCopy_ != sharedMaterial) {
        ownCopy_ = std::make_shared<Material>(sharedMaterial ? *sharedMaterial : Material{});
        sharedMaterial = ownCopy_;
    }
    return *ownCopy_;
}

void MeshRenderer::HoldPose(double seconds) {
    const double now = Time::unscaledTime();
    // After a hold of 0.5 seconds begun at time 5, a call at 5.25 does nothing and one at 5.5
    // captures a new pose.
    if (now < heldUntil_) return;
    heldModel_ = transform().localToWorld();
    heldUntil_ = now + seconds;
}

const Mat4& MeshRenderer::drawnModel(double now) const {
    return now < heldUntil_ ? heldModel_ : transform().localToWorld();
}

void MeshRenderer::OnEnable() { RenderSystem::Get().meshes.Add(this); }
void MeshRenderer::OnDisable() { RenderSystem::Get().meshes.Remove(this); }

void BlobShadow::OnEnable() { RenderSystem::Get().shadows.Add(this); }
void BlobShadow::OnDisable() { RenderSystem::Get().shadows.Remove(this); }

}  // namespace qv
