#pragma once
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/MeshRenderer.h"
#include "game/actors/UCharPropBase.h"

// Switches the main texture of some renderers of the model to one of their listed textures.
class UCharProp_TextureChange : public UCharPropBase {
public:
    struct FMaterialInfo {
        qv::Ref<qv::MeshRenderer> _MeshRenderer;
        std::vector<std::string> _TextureList;  // texture paths
        static void DescribeFields(qv::StructBuilder<FMaterialInfo>& b) {
            b.Field("_MeshRenderer", &FMaterialInfo::_MeshRenderer).Field("_TextureList", &FMaterialInfo::_TextureList);
        }
    };
    std::vector<FMaterialInfo> MaterialList;

    ePROP_TYPE GetPropType() const override { return ePROP_TYPE::TextureChange; }
    // An index beyond an entry's list stops the switch at that entry.
    void OnChange(int index);
};
