#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace qv {

enum class BlendMode { Opaque, Transparent, Additive };

// How a surface looks: colour, optional picture, glow and blending. Shared by every renderer that uses it.
class Material {
public:
    std::string name;
    Vec4 color{1, 1, 1, 1};
    Vec3 emission{0, 0, 0};
    BlendMode blend = BlendMode::Opaque;
    bool unlit = false;  // ignores the light (flashes, markers)

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    const std::string& texturePath() const { return texturePath_; }
    // A PNG from the assets or a render target name; empty for none.
    void SetTexture(std::string_view path);
    void SetTexture(std::shared_ptr<Texture> texture);

    // A material asset (a JSON file of the fields below, e.g. "Common/Material/White"), loaded once.
    static std::shared_ptr<Material> Load(std::string_view path);
    // Fields: "color", "texture", "emission", "blend" (0 opaque, 1 transparent, 2 additive), "unlit".
    static bool FromFields(const FieldValue& value, Material& out, std::string& error);
    static void ClearCache();

private:
    std::string texturePath_;
    std::shared_ptr<Texture> texture_;
};

using MaterialRef = std::shared_ptr<Material>;

// In templates a material is either an asset path or an object of material fields.
template <>
struct FieldTraits<MaterialRef> {
    static bool Assign(MaterialRef& out, const FieldValue& v, LinkResolver& links, std::string& error);
};

}  // namespace qv
