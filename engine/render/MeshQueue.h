#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Model.h"
#include "engine/render/Texture.h"

namespace qv {

class Camera;
class Frustum;
class MeshRenderer;

// What the mesh shader reads for each drawn copy of a primitive.
struct MeshInstance {
    Mat4 model;
    Vec3 normal0, normal1, normal2;  // columns of the normal matrix
    Vec4 color;
    Vec4 emission;  // rgb: glow; a: 1 when the material ignores the light
};

// Copies of one primitive (or model) with one picture and one blending, drawn in one call.
struct MeshBatch {
    PrimitiveMesh mesh = PrimitiveMesh::Box;
    const Model* model = nullptr;  // drawn instead of the primitive
    MeshDetail detail = MeshDetail::Full;
    bool mirrored = false;             // a negative scale turns the triangles' winding
    std::shared_ptr<Texture> texture;  // none: untextured
    BlendMode blend = BlendMode::Opaque;
    std::uint32_t firstInstance = 0;
    std::uint32_t instanceCount = 0;
};

// The meshes one camera films, culled to its view, each at the detail its size on the screen needs, and put
// in drawing order. Opaque ones are grouped by shape and picture, near to far inside a group, with the ground
// (planes, then things larger than the screen) last so the depth test skips what stands on it. See-through
// ones run far to near, and only neighbours in that order share a batch.
// Reused from frame to frame, so drawing allocates nothing once the lists have grown.
class MeshQueue {
public:
    void Build(const std::vector<MeshRenderer*>& meshes, const Camera& camera, const Frustum& frustum);

    const std::vector<MeshInstance>& instances() const { return instances_; }
    const std::vector<MeshBatch>& opaque() const { return opaque_; }
    const std::vector<MeshBatch>& transparent() const { return transparent_; }
    // Meshes the camera films that lay outside its view.
    std::size_t culled() const { return culled_; }

    // Round shapes whose bounding sphere spans fewer pixels in radius than these are drawn at medium, coarse
    // or tiny detail: either way the outline strays less than a pixel from the full shape's (a polygon of n
    // corners strays r (1 - cos(pi / n)) from its circle: 16 corners at 48 pixels, 0.9).
    static constexpr float kMediumBelowPixels = 48;
    static constexpr float kCoarseBelowPixels = 24;
    static constexpr float kTinyBelowPixels = 8;

private:
    struct Entry {
        float distance;  // squared, from the camera
        int rank;        // opaque order: 0 things, 1 planes, 2 larger than the screen
        MeshDetail detail;
        bool mirrored;
        std::uint32_t sequence;  // place in the render list: equal distances keep it
        MeshRenderer* renderer;
    };
    // Sorted entries to instances; neighbours with the same shape, picture and blending share a batch.
    static bool OpaqueBefore(const Entry& a, const Entry& b);
    void Emit(const std::vector<Entry>& entries, std::vector<MeshBatch>& batches);

    std::vector<Entry> opaqueEntries_, transparentEntries_;
    std::vector<MeshInstance> instances_;
    std::vector<MeshBatch> opaque_, transparent_;
    double now_ = 0;  // real time of this build: held poses are drawn until then
    std::size_t culled_ = 0;
};

}  // namespace qv
