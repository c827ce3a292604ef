#pragma once
#include <vector>

#include "engine/core/Object.h"
#include "game/screens/UIE_CashShop_Character.h"
#include "game/ui/UIB_CashShop.h"

// The lobby's cash shop: category tabs over the character page and the goods pages.
class UILP_CashShop : public UIB_CashShop {
public:
    qv::Ref<UIE_CashShop_Character> Category_Character;
    // The page of each category, in tab order; only the selected tab's page shows.
    std::vector<qv::Ref<qv::GameObject>> Obj_Pages;

    void OnCategoryChanged();
    eCATEGORY _GetCurCategory() const;
    void SetSubIndex(int subIndex) override;
};
