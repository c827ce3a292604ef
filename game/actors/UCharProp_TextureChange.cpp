/*
 * Walks the listed renderers in order and gives each the texture at one shared index, passing over
 * entries that have no renderer.
 */
#include "game/actors/UCharProp_TextureChange.h"

#include "engine/assets/TypeRegistry.h"

QV_COMPONENT(UCharProp_TextureChange) { t.Field("MaterialList", &UCharProp_TextureChange::MaterialList); }

void UCharProp_TextureChange::OnChange(int index) {
    for (FMaterialInfo& info : MaterialList) {
        // Entries already handled keep their new texture.
        if (index < 0 || static_cast<std::size_t>(index) >= info._TextureList.size()) return;
        if (info._MeshRenderer)
            info._MeshRenderer->material().SetTexture(info._TextureList[static_cast<std::size_t>(index)]);
    }
}
