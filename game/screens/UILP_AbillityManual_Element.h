#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/tables/FTable_Ability.h"

// One ability of the manual: icon, name and description.
class UILP_AbillityManual_Element : public qv::Component {
public:
    qv::Ref<qv::Image> Img_Icon;
    qv::Ref<qv::Text> T_Title;
    qv::Ref<qv::Text> T_Description;

    void SetInfo(const FTable_Ability::INFO& info);
};
