#pragma once
#include <string>

#include "engine/core/Object.h"
#include "game/frame/USingleton.h"

// The selected character's model standing in the lobby.
class UIL_Main_Camera : public USingleton<UIL_Main_Camera> {
public:
    static constexpr const char* PlayerPrefabFolder = "InGame/Player/Prefab/";

    // Where the model stands (its transform).
    qv::Ref<qv::GameObject> Tr_PlayerPosition;

    // Replaces the model by the one of the character-table row `tableID`.
    void LoadPlayer3D(int tableID);
    qv::GameObject* GetPlayer3D() const { return Player3D.get(); }

    // A character's stage template set up for show under `stand`: it does not walk, and the parts
    // that only make sense on a stage (its hit-point bar, its target marker) stay hidden. None
    // (after an assertion) when the template is missing.
    static qv::GameObject* CreateShowModel(const std::string& prefab, qv::Transform& stand);
    // Puts the show model of `prefab` on `stand` in place of `current`, on the layer only a popup's own
    // portrait camera films (the character popup, the shop).
    static void ReplacePortraitModel(qv::Ref<qv::GameObject>& current, const std::string& prefab, qv::Transform& stand);

protected:
    void Awake() override;

private:
    qv::Ref<qv::GameObject> Player3D;
};
