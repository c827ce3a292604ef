#pragma once
#include <cstdint>

#include "engine/core/Object.h"
#include "game/ui/UIB_Popup.h"
#include "game/ui/UToggleGroupControl.h"

// What the UI manager needs of the cash shop: its category tabs and the character it shows first.
// The lobby's shop popup derives from it.
class UIB_CashShop : public UIB_Popup {
public:
    // The tab's sibling index is the category.
    enum class eCATEGORY : std::int32_t { Character = 0, Gold = 1, Cristal = 2 };

    qv::Ref<UToggleGroupControl> TGGroup_Category;

    // The character page shows this character (0 or less: the first one not owned).
    virtual void SetSubIndex(int /*subIndex*/) {}
};
