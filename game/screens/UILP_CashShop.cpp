#include "game/screens/UILP_CashShop.h"

#include "engine/assets/TypeRegistry.h"

QV_COMPONENT(UILP_CashShop) {
    t.Inherit<UIB_CashShop>()
        .Field("Category_Character", &UILP_CashShop::Category_Character)
        .Method("OnCategoryChanged", &UILP_CashShop::OnCategoryChanged);
}

UILP_CashShop::eCATEGORY UILP_CashShop::_GetCurCategory() const {
    return static_cast<eCATEGORY>(TGGroup_Category ? TGGroup_Category->GetSelectIndex() : 0);
}

void UILP_CashShop::OnCategoryChanged() {
    // The goods pages are offers of the template and need no set-up.
    if (_GetCurCategory() == eCATEGORY::Character && Category_Character) Category_Character->SetInfo();
}

void UILP_CashShop::SetSubIndex(int subIndex) {
    if (Category_Character) Category_Character->DisplayCharacterID = subIndex;
}
