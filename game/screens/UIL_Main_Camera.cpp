/*
 * Keeps the model of the current character standing in the lobby and supplies show models to
 * popups that display a character. Both uses go through CreateShowModel, which instantiates a
 * stage template and switches off what doesn't suit a display. The lobby's model is held in
 * Player3D, while a popup passes in its own reference and gets the new model on the portrait
 * layer.
 */
#include "game/screens/UIL_Main_Camera.h"

#include "game/frame/FFunc.h"
#include "game/frame/PhysicsLayer.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/physics/CharacterController.h"
#include "game/account/UAccountData.h"
#include "game/frame/assert_cs.h"
#include "game/tables/UTableManager.h"

QV_COMPONENT(UIL_Main_Camera) {
    t.Field("Tr_PlayerPosition", &UIL_Main_Camera::Tr_PlayerPosition)
        .Method("LoadPlayer3D", &UIL_Main_Camera::LoadPlayer3D);
}

void UIL_Main_Camera::Awake() {
    _Register();
    UAccountData* account = UAccountData::Inst();
    const FCharacterData* current = account ? account->GetCurrentCharacterData() : nullptr;
    if (current) LoadPlayer3D(current->CharacterTableID);
}

void UIL_Main_Camera::LoadPlayer3D(int tableID) {
    // The old model goes before the lookup, so an unknown id leaves the stand empty instead of
    // showing the wrong character.
    if (Player3D) qv::GameObject::Destroy(Player3D.get());
    Player3D = {};
    UTableManager* tables = UTableManager::Inst();
    const FTable_Character::INFO* info = tables ? tables->Character.Get(tableID) : nullptr;
    if (!info) return;
    Player3D = CreateShowModel(info->CharacterPrefab, Tr_PlayerPosition ? Tr_PlayerPosition->transform() : transform());
}

void UIL_Main_Camera::ReplacePortraitModel(qv::Ref<qv::GameObject>& current, const std::string& prefab,
                                           qv::Transform& stand) {
    if (current) qv::GameObject::Destroy(current.get());
    // Cleared at once, so that a template that fails to load doesn't leave the caller holding the
    // destroyed model.
    current = {};
    qv::GameObject* model = CreateShowModel(prefab, stand);
    if (!model) return;
    FFunc::SetLayer(model, PhysicsLayer::RenderTextrue);
    current = model;
}

qv::GameObject* UIL_Main_Camera::CreateShowModel(const std::string& prefab, qv::Transform& stand) {
    const std::string path = PlayerPrefabFolder + prefab;
    qv::GameObject* model = qv::Resources::Instantiate(path, &stand);
    assert_cs::set(model, "경로 잘못 : " + path);
    if (!model) return nullptr;
    // Its mover would fall through a floor that is not there.
    for (qv::CharacterController* mover : model->GetComponentsInChildren<qv::CharacterController>())
        mover->SetEnabled(false);
    // A template without one of these parts is accepted; the part is simply skipped.
    for (const char* stageOnly : {"HPBar", "TargetMarker"})
        if (qv::Transform* part = model->transform().Find(stageOnly)) part->gameObject().SetActive(false);
    return model;
}
