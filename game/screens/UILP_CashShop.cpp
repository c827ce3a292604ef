/*
 * Switches the shop's pages by category tab: the tab's index picks the one page to show, and the
 * character page is set up again each time its category is applied.
 */
#include "game/screens/UILP_CashShop.h"

#include "engine/assets/TypeRegistry.h"

QV_COMPONENT(UILP_CashShop) {
    t.Inherit<UIB_CashShop>()
        .Field("Category_Character", &UILP_CashShop::Category_Character)
        .Field("Obj_Pages", &UILP_CashShop::Obj_Pages)
        .Method("OnCategoryChanged", &UILP_CashShop::OnCategoryChanged);
}

UILP_CashShop::eCATEGORY UILP_CashShop::_GetCurCategory() const {
    // Without a tab group this falls back to index 0. The cast needs the tabs to stand in
    // eCATEGORY order.
    return static_cast<eCATEGORY>(TGGroup_Category ? TGGroup_Category->GetSelectIndex() : 0);
}

void UILP_CashShop::OnCategoryChanged() {
    const int selected = static_cast<int>(_GetCurCategory());
    for (std::size_t i = 0; i < Obj_Pages.size(); ++i)
        if (Obj_Pages[i]) Obj_Pages[i]->SetActive(static_cast<int>(i) == selected);
    // The goods pages are offers of the template and need no set-up.
    if (_GetCurCategory() == eCATEGORY::Character && Category_Character) Category_Character->SetInfo();
}

void UILP_CashShop::SetSubIndex(int subIndex) {
    // Only stores the id; the page is not set up here.
    if (Category_Character) Category_Character->DisplayCharacterID = subIndex;
}
