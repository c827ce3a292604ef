/*
 * Builds a window template's resource path from its folder and name: Lobby with "Shop" gives
 * "Lobby/UI/Prefab/Shop".
 */
#include "game/frame/FUIPrefabPath.h"

#include "game/frame/assert_cs.h"

std::string FUIPrefabPath::GetPath() const {
    switch (Folder) {
        case eUI_PREFAB_FORDER::Ingame: return "InGame/UI/Prefab/" + Prefab;
        case eUI_PREFAB_FORDER::Lobby: return "Lobby/UI/Prefab/" + Prefab;
        case eUI_PREFAB_FORDER::Common: return "Common/UI/Prefab/" + Prefab;
        case eUI_PREFAB_FORDER::Title: return "Title/UI/Prefab/" + Prefab;
        case eUI_PREFAB_FORDER::Select_Folder:
        // Values outside the enum end here too, not just the unchosen folder.
        default: assert_cs::set(false); return Prefab;
    }
}
