#pragma once
#include <string>

#include "engine/core/Object.h"
#include "game/ui/UIB_Popup.h"

// The ability manual: every ability the table marks for it, in table order.
class UILP_AbillityManual : public UIB_Popup {
public:
    qv::Ref<qv::GameObject> Tr_RootElement;
    // Template of one entry (a UILP_AbillityManual_Element).
    std::string ElementPrefab;
    // Entries fill rows of this many, each entry as large as its template, left to right and down.
    int ColumnCount = 2;
    float Spacing = 12;

protected:
    void Awake() override;
};
