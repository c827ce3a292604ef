/*
 * Builds materials from parsed fields and shares those that come from assets. A template value
 * enters through FieldTraits<MaterialRef>::Assign: a string goes to Load, which consults the path
 * cache before reading the asset, while an object becomes a new material of its own. Both routes
 * fill the material through FromFields.
 */
#include "engine/render/Material.h"

#include <map>

#include "engine/assets/Template.h"
#include "engine/core/Log.h"

namespace qv {

namespace {
// The transparent std::less<> lets find take a string_view without building a string.
std::map<std::string, MaterialRef, std::less<>>& Cache() {
    static std::map<std::string, MaterialRef, std::less<>> cache;
    return cache;
}
}  // namespace

void Material::SetTexture(std::string_view path) {
    texturePath_ = std::string(path);
    if (path.empty()) {
        texture_.reset();
        return;
    }
    // An existing texture of that name, such as a render target, wins over loading from the
    // assets.
    texture_ = Texture::Find(path);
    if (!texture_) texture_ = Texture::Load(path);
}

void Material::SetTexture(std::shared_ptr<Texture> texture) {
    // The name must be read before the move below empties the parameter.
    texturePath_ = texture ? texture->name() : std::string();
    texture_ = std::move(texture);
}

// Fields that are absent keep the values already in out. On failure, those assigned before the bad
// one stay changed.
bool Material::FromFields(const FieldValue& value, Material& out, std::string& error) {
    if (value.kind != FieldValue::Kind::Object) return FieldTypeError(value, "an object of material fields", error);
    LinkResolver unused;
    for (const auto& [key, v] : value.members) {
        bool ok = true;
        if (key == "color") {
            ok = FieldTraits<Vec4>::Assign(out.color, v, unused, error);
        } else if (key == "emission") {
            ok = FieldTraits<Vec3>::Assign(out.emission, v, unused, error);
        } else if (key == "blend") {
            ok = FieldTraits<BlendMode>::Assign(out.blend, v, unused, error);
        } else if (key == "unlit") {
            ok = FieldTraits<bool>::Assign(out.unlit, v, unused, error);
        } else if (key == "name") {
            ok = FieldTraits<std::string>::Assign(out.name, v, unused, error);
        } else if (key == "texture") {
            std::string path;
            ok = FieldTraits<std::string>::Assign(path, v, unused, error);
            if (ok) out.SetTexture(path);
        } else {
            error = "unknown material field \"" + key + "\"";
            return false;
        }
        if (!ok) {
            error = "material field \"" + key + "\": " + error;
            return false;
        }
    }
    return true;
}

MaterialRef Material::Load(std::string_view path) {
    if (auto it = Cache().find(path); it != Cache().end()) return it->second;
    FieldValue value;
    // Failures are not cached, so the next Load of this path tries again.
    if (!LoadFieldAsset(path, "Material", value)) return nullptr;
    auto material = std::make_shared<Material>();
    // Set before the fields are read, so a "name" field overrides the path.
    material->name = std::string(path);
    std::string error;
    if (!FromFields(value, *material, error)) {
        Log::Error("Material " + std::string(path) + ": " + error);
        return nullptr;
    }
    Cache().emplace(std::string(path), material);
    return material;
}

// Materials still held elsewhere live on; a later Load makes a separate object.
void Material::ClearCache() { Cache().clear(); }

// A failed path leaves out null, while a failed object leaves it as it was.
bool FieldTraits<MaterialRef>::Assign(MaterialRef& out, const FieldValue& v, LinkResolver&, std::string& error) {
    if (v.kind == FieldValue::Kind::String) {
        out = Material::Load(v.text);
        if (!out) error = "material \"" + v.text + "\" could not be loaded";
        return out != nullptr;
    }
    auto material = std::make_shared<Material>();
    if (!Material::FromFields(v, *material, error)) return false;
    out = std::move(material);
    return true;
}

}  // namespace qv
