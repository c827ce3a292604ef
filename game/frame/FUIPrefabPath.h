#pragma once
#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"  // completes the handles TypeRegistry.h uses
#include "engine/assets/TypeRegistry.h"

// The folder a window template lives in.
enum class eUI_PREFAB_FORDER : std::int32_t { Select_Folder = 0, Ingame = 1, Lobby = 2, Common = 3, Title = 4 };

// A window template named by folder and file name, as set on screens and popups.
struct FUIPrefabPath {
    eUI_PREFAB_FORDER Folder = eUI_PREFAB_FORDER::Select_Folder;
    std::string Prefab;

    // The template's resource path; an unchosen folder is reported and the name answered alone.
    std::string GetPath() const;

    static void DescribeFields(qv::StructBuilder<FUIPrefabPath>& b) {
        b.Field("Folder", &FUIPrefabPath::Folder).Field("Prefab", &FUIPrefabPath::Prefab);
    }
};
