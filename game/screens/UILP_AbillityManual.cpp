/*
 * Builds a scrolling grid once, as the popup wakes: the ability rows marked for the manual become
 * instances of the element template, and each instance fills itself from its row through SetInfo.
 * The size of the first entry settles the column count, and a running index then places the
 * entries row by row. The lower edge of the last row finally becomes the height of the content, so
 * that step has to follow the loop.
 */
#include "game/screens/UILP_AbillityManual.h"

#include <algorithm>

#include "engine/assets/Resources.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "game/frame/assert_cs.h"
#include "game/screens/UILP_AbillityManual_Element.h"
#include "game/tables/UTableManager.h"

QV_COMPONENT(UILP_AbillityManual) {
    t.Inherit<UIB_Popup>()
        .Field("Tr_RootElement", &UILP_AbillityManual::Tr_RootElement)
        .Field("ElementPrefab", &UILP_AbillityManual::ElementPrefab)
        .Field("ColumnCount", &UILP_AbillityManual::ColumnCount)
        .Field("Spacing", &UILP_AbillityManual::Spacing);
}

void UILP_AbillityManual::Awake() {
    UTableManager* tables = UTableManager::Inst();
    if (!tables) return;
    qv::Transform* root = Tr_RootElement ? &Tr_RootElement->transform() : &transform();
    const int most = ColumnCount > 0 ? ColumnCount : 1;
    auto* content = root->gameObject().GetComponent<qv::RectTransform>();
    int columns = most;
    int index = 0;
    float bottom = 0;
    for (const auto& [id, info] : tables->Ability.Data) {
        if (!info.ShowManual) continue;
        qv::GameObject* entry = qv::Resources::Instantiate(ElementPrefab, root);
        auto* element = entry ? entry->GetComponent<UILP_AbillityManual_Element>() : nullptr;
        assert_cs::set(element != nullptr, "경로 잘못 : " + ElementPrefab);
        // A template that can't be built ends the whole fill, since the remaining rows would use
        // the same path.
        if (!element) return;
        element->SetInfo(info);
        if (auto* rect = entry->GetComponent<qv::RectTransform>()) {
            const qv::Vec2 size = rect->sizeDelta;
            // As many columns as the list is wide enough for, up to ColumnCount (one on a portrait screen).
            if (index == 0 && content && size.x > 0)
                columns = std::clamp(static_cast<int>((content->Size().x + Spacing + 1) / (size.x + Spacing)), 1, most);
            // Offsets grow right and down, hence the negative y. With 2 columns, entries of 400 by
            // 100 and a spacing of 12, index 3 is column 1 of row 1 and lands at (412, -112).
            rect->anchoredPosition = {(index % columns) * (size.x + Spacing), -(index / columns) * (size.y + Spacing)};
            bottom = (index / columns + 1) * (size.y + Spacing);
        }
        // Only shown entries count, so unmarked rows leave no gap in the grid.
        ++index;
    }
    // The list scrolls over the whole content.
    if (content) content->sizeDelta.y = bottom;
}
