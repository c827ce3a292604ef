/*
 * Turns one camera's renderers into instance data and the batches that draw it. Build drops
 * renderers that have no material, are not filmed or lie outside the frustum, picks a detail level
 * for each of the rest from its radius in pixels, and sorts opaque and blended entries apart. Emit
 * then walks each sorted list once and opens a new batch wherever an entry differs from the one
 * before, so the sort order decides how many batches come out. Both lists append to one instance
 * array, opaque first, and each batch points at its own run in it.
 */
#include "engine/render/MeshQueue.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/MeshRenderer.h"

namespace qv {

namespace {

// A model samples its palette; the material's colour tints it.
const std::shared_ptr<Texture>& TextureOf(const MeshRenderer& m) {
    // Without a model the material is dereferenced, so the renderer must have one; Build skips
    // those without before they become entries.
    return m.model ? m.model->palette() : m.sharedMaterial->texture();
}

// Shapes whose coarse geometry differs from the full one.
bool IsRound(PrimitiveMesh kind) {
    return kind == PrimitiveMesh::Sphere || kind == PrimitiveMesh::Capsule || kind == PrimitiveMesh::Cylinder ||
           kind == PrimitiveMesh::Cone;
}

// A model's levels are made for its whole size on the screen (its parts' resolutions follow from theirs).
MeshDetail ModelDetail(float pixels) {
    return pixels > Model::kFullAbovePixels   ? MeshDetail::Full
           : pixels < Model::kTinyBelowPixels ? MeshDetail::Tiny
                                              : MeshDetail::Coarse;
}

// Pixels on the screen per world unit at distance 1 (perspective) or at any distance (orthographic).
float PixelsPerUnit(const Camera& camera) {
    // A view 1080 pixels high with a 60 degree field of view gives 540 / tan(30 degrees), about
    // 935, so a radius of 1 at distance 10 covers about 94 pixels.
    const float halfHeight = camera.PixelSize().y * 0.5f;
    if (camera.projection == Camera::Projection::Orthographic)
        return halfHeight / std::max(1e-4f, camera.orthographicSize);
    return halfHeight / std::tan(glm::radians(std::clamp(camera.fieldOfView, 1.0f, 179.0f)) * 0.5f);
}

MeshInstance InstanceOf(const MeshRenderer& m, double now) {
    const Material& mat = *m.sharedMaterial;
    MeshInstance i;
    i.model = m.drawnModel(now);
    // The inverse transpose keeps normals perpendicular to their surface under uneven scale, where
    // the model matrix itself would tilt them.
    const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(i.model)));
    i.normal0 = normal[0];
    i.normal1 = normal[1];
    i.normal2 = normal[2];
    i.color = mat.color;
    i.emission = Vec4(mat.emission, mat.unlit ? 1.0f : 0.0f);
    return i;
}

}  // namespace

// Opaque drawing order: by rank, shape, detail, winding and picture, then near to far.
bool MeshQueue::OpaqueBefore(const Entry& a, const Entry& b) {
    if (a.rank != b.rank) return a.rank < b.rank;
    // std::less gives unrelated pointers a total order, which a plain < does not promise. Which
    // model comes first is of no matter, only that equal ones become neighbours and can share a
    // batch.
    if (a.renderer->model != b.renderer->model)
        return std::less<const Model*>()(a.renderer->model.get(), b.renderer->model.get());
    if (a.renderer->mesh != b.renderer->mesh) return a.renderer->mesh < b.renderer->mesh;
    if (a.detail != b.detail) return a.detail < b.detail;
    if (a.mirrored != b.mirrored) return b.mirrored;
    const Texture* ta = TextureOf(*a.renderer).get();
    const Texture* tb = TextureOf(*b.renderer).get();
    if (ta != tb) return std::less<const Texture*>()(ta, tb);
    // std::sort is not stable, so the unique sequence number settles equal distances and keeps the
    // order the same from frame to frame.
    return a.distance != b.distance ? a.distance < b.distance : a.sequence < b.sequence;
}

void MeshQueue::Build(const std::vector<MeshRenderer*>& meshes, const Camera& camera, const Frustum& frustum) {
    opaqueEntries_.clear();
    transparentEntries_.clear();
    instances_.clear();
    opaque_.clear();
    transparent_.clear();
    culled_ = 0;
    const Vec3 eye = camera.transform().position();
    const bool orthographic = camera.projection == Camera::Projection::Orthographic;
    const float pixelsPerUnit = PixelsPerUnit(camera);
    const float screenHeight = camera.PixelSize().y;
    std::uint32_t sequence = 0;
    // Read once for the whole build: culling here and the matrices made in Emit use the same time,
    // so a held pose cannot run out between them and be drawn where it was not tested.
    now_ = Time::unscaledTime();
    for (MeshRenderer* m : meshes) {
        if (!m->sharedMaterial || !camera.Films(m->gameObject().layer())) continue;
        const Mat4& model = m->drawnModel(now_);
        const MeshBounds& bounds = m->model ? m->model->bounds() : PrimitiveMeshBounds(m->mesh);
        const Vec3 center = Vec3(model * Vec4(bounds.center, 1));
        const float radius = ScaledRadius(model, bounds.radius);
        if (!frustum.Intersects(center, radius)) {
            ++culled_;
            continue;
        }
        const Vec3 d = center - eye;
        const float distance = glm::dot(d, d);
        // The distance is squared, hence the root; its floor keeps the division finite when the
        // eye sits at the centre of the bounds.
        const float pixels = radius * pixelsPerUnit / (orthographic ? 1.0f : std::sqrt(std::max(distance, 1e-6f)));
        // The size test comes first, so a plane whose radius in pixels exceeds the screen height
        // gets rank 2, not 1.
        const int rank = pixels > screenHeight ? 2 : !m->model && m->mesh == PrimitiveMesh::Plane ? 1 : 0;
        // A scale of (-1, 1, 1) gives a negative determinant and flips the winding; two negative
        // axes cancel out and leave it as it was.
        const bool mirrored = glm::determinant(glm::mat3(model)) < 0;
        // Thresholds are tested from the smallest up, so the first match wins: a sphere of 30
        // pixels passes 8 and 24 and stops at 48, which gives Medium.
        const MeshDetail detail = m->model                      ? ModelDetail(pixels)
                                  : !IsRound(m->mesh)           ? MeshDetail::Full
                                  : pixels < kTinyBelowPixels   ? MeshDetail::Tiny
                                  : pixels < kCoarseBelowPixels ? MeshDetail::Coarse
                                  : pixels < kMediumBelowPixels ? MeshDetail::Medium
                                                                : MeshDetail::Full;
        const Entry e{distance, rank, detail, mirrored, sequence++, m};
        (m->sharedMaterial->blend == BlendMode::Opaque ? opaqueEntries_ : transparentEntries_).push_back(e);
    }
    std::sort(opaqueEntries_.begin(), opaqueEntries_.end(), OpaqueBefore);
    std::sort(transparentEntries_.begin(), transparentEntries_.end(), [](const Entry& a, const Entry& b) {
        return a.distance != b.distance ? a.distance > b.distance : a.sequence < b.sequence;
    });
    Emit(opaqueEntries_, opaque_);
    Emit(transparentEntries_, transparent_);
}

void MeshQueue::Emit(const std::vector<Entry>& entries, std::vector<MeshBatch>& batches) {
    for (const Entry& e : entries) {
        const MeshRenderer& m = *e.renderer;
        const BlendMode blend = m.sharedMaterial->blend;
        // Only the last batch is compared, so entries A, B, A make three batches. The first
        // instance is taken from the array's size before this entry's instance is pushed, which
        // makes the two line up.
        if (batches.empty() || batches.back().mesh != m.mesh || batches.back().model != m.model.get() ||
            batches.back().detail != e.detail || batches.back().mirrored != e.mirrored ||
            batches.back().texture != TextureOf(m) || batches.back().blend != blend)
            batches.push_back({m.mesh, m.model.get(), e.detail, e.mirrored, TextureOf(m), blend,
                               static_cast<std::uint32_t>(instances_.size()), 0});
        batches.back().instanceCount++;
        instances_.push_back(InstanceOf(m, now_));
    }
}

}  // namespace qv
