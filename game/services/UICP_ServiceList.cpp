/*
 * Shows a titled list in a popup. Open only gets the popup from the UI root; the content comes
 * from a separate SetInfo call. SetInfo empties the row layer, loads the row template once and
 * places one copy per row.
 */
#include "game/services/UICP_ServiceList.h"

#include "engine/assets/Resources.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/frame/FUIPrefabPath.h"
#include "game/frame/assert_cs.h"
#include "game/ui/UI_Manager.h"

QV_COMPONENT(UICP_ServiceList) {
    t.Inherit<UIB_Popup>()
        .Field("T_Title", &UICP_ServiceList::T_Title)
        .Field("Tr_Rows", &UICP_ServiceList::Tr_Rows)
        .Field("RowPrefab", &UICP_ServiceList::RowPrefab)
        .Field("RowHeight", &UICP_ServiceList::RowHeight);
}

void UICP_ServiceList::SetInfo(const std::string& title, const std::vector<FRow>& rows) {
    if (T_Title) T_Title->text = title;
    assert_cs::set(Tr_Rows, "UICP_ServiceList : no row layer");
    if (!Tr_Rows) return;
    // The old rows go first, so a repeated call replaces the list instead of adding to it.
    for (qv::Transform* child : Tr_Rows->transform().children()) qv::GameObject::Destroy(&child->gameObject());
    const auto rowTemplate = qv::Resources::LoadTemplate(RowPrefab);
    assert_cs::set(rowTemplate != nullptr, "경로 잘못 : " + RowPrefab);
    if (!rowTemplate) return;
    float top = 0;
    for (const FRow& row : rows) {
        qv::GameObject* copy = qv::Resources::Instantiate(*rowTemplate, &Tr_Rows->transform());
        if (!copy) continue;
        if (auto* rect = copy->GetComponent<qv::RectTransform>()) rect->anchoredPosition.y = top;
        // With the default height of 64 the rows sit at y 0, -64 and -128. A copy that could not
        // be made takes no place.
        top -= RowHeight;
        _SetText(*copy, "Name", row.Name);
        _SetText(*copy, "Value", row.Value);
    }
}

void UICP_ServiceList::_SetText(qv::GameObject& row, std::string_view child, const std::string& text) {
    qv::Transform* part = row.transform().Find(child);
    // A template without this child or without a text on it just leaves the value unshown.
    qv::Text* label = part ? part->gameObject().GetComponent<qv::Text>() : nullptr;
    if (label) label->text = text;
}

UICP_ServiceList* UICP_ServiceList::Open() {
    UI_Manager* ui = UI_Manager::Inst();
    assert_cs::set(ui, "UICP_ServiceList : no UI root");
    return ui ? ui->OpenPopup<UICP_ServiceList>(FUIPrefabPath{eUI_PREFAB_FORDER::Common, std::string(PrefabName)})
              : nullptr;
}
