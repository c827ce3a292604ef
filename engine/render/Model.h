#pragma once
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace qv {

// Primitives of several colours merged into one mesh, so the parts of a body that move together draw as one
// copy and repeated bodies share one batch. Each colour is a texel of the model's palette, which every vertex
// of a part samples; a material on the renderer tints the whole.
class Model : public std::enable_shared_from_this<Model> {
public:
    struct Part {
        PrimitiveMesh shape = PrimitiveMesh::Box;
        Vec3 position{0, 0, 0};
        Quat rotation{1, 0, 0, 0};
        Vec3 scale{1, 1, 1};
        Vec4 color{1, 1, 1, 1};
    };

    Model(std::string name, const std::vector<Part>& parts);

    // The drawn size each detail level is made for (radius in pixels) and where the queue switches: full
    // above kFullAbovePixels (the lobby's stand, close-ups), coarse down to kTinyBelowPixels (the stage),
    // tiny below.
    static constexpr float kDrawnRadius[kMeshDetailCount] = {160, 48, 16};
    static constexpr float kFullAbovePixels = 64;
    static constexpr float kTinyBelowPixels = 16;

    const std::string& name() const { return name_; }
    const MeshData& mesh(MeshDetail detail) const { return meshes_[static_cast<std::size_t>(detail)]; }
    const MeshBounds& bounds() const { return bounds_; }
    const std::shared_ptr<Texture>& palette() const { return palette_; }

    // A model asset ("InGame/Model/Mon_Slime": {"parts": [{"shape", "position", "rotation", "scale",
    // "color"}]}), built once; none (after an error log) when missing or broken.
    static std::shared_ptr<const Model> Load(std::string_view path);
    static bool PartsFromFields(const FieldValue& value, std::vector<Part>& out, std::string& error);

private:
    std::string name_;
    std::array<MeshData, kMeshDetailCount> meshes_;
    MeshBounds bounds_;
    std::shared_ptr<Texture> palette_;
};

using ModelRef = std::shared_ptr<const Model>;

// In templates a model is its asset path.
template <>
struct FieldTraits<ModelRef> {
    static bool Assign(ModelRef& out, const FieldValue& v, LinkResolver& links, std::string& error);
};

}  // namespace qv
