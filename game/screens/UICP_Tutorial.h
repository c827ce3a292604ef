#pragma once
#include <cstdint>
#include <optional>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/frame/FUIPrefabPath.h"
#include "game/ui/UIB_Popup.h"

// A tutorial popup of up to three pages; its buttons also do the step they explain and then open
// the next tutorial popup of the chain.
class UICP_Tutorial : public UIB_Popup {
public:
    // The character popup's template in the lobby's folder.
    static constexpr const char* CharacterSelectPrefab = "UILP_CharterSelect";

    qv::Ref<qv::GameObject> Obj_Depth1;
    qv::Ref<qv::GameObject> Obj_Depth2;
    qv::Ref<qv::GameObject> Obj_Depth3;

    void OnNextDepth();
    void OnStart();
    void OnGoto_CharacterSelect();
    void OnStat_Up();
    void OnGoto_Lobby();

    int GetCurDepth() const { return CurDepth; }

private:
    qv::Routine CO_Close(std::optional<FUIPrefabPath> next);
    void _Close(std::optional<FUIPrefabPath> next);

    std::int32_t CurDepth = 1;
    bool _Closing = false;
};
