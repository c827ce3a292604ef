/*
 * Lists enabled renderers and blob shadows with the render system, and gives a renderer its own
 * material on request.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/RenderSystem.h"

namespace qv {

Material& MeshRenderer::material() {
    // A sharedMaterial assigned since the last call no longer matches the copy and is copied
    // afresh; otherwise the existing copy is returned.
    if (!ownCopy_ || ownCopy_ != sharedMaterial) {
        ownCopy_ = std::make_shared<Material>(sharedMaterial ? *sharedMaterial : Material{});
        sharedMaterial = ownCopy_;
    }
    return *ownCopy_;
}

void MeshRenderer::OnEnable() { RenderSystem::Get().meshes.Add(this); }
void MeshRenderer::OnDisable() { RenderSystem::Get().meshes.Remove(this); }

void BlobShadow::OnEnable() { RenderSystem::Get().shadows.Add(this); }
void BlobShadow::OnDisable() { RenderSystem::Get().shadows.Remove(this); }

}  // namespace qv
