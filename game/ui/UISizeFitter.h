#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

// Switches a rectangle's width while another object is shown or hidden (a badge beside a label).
class UISizeFitter : public qv::Component {
public:
    qv::Ref<qv::RectTransform> Tr_Target;
    qv::Ref<qv::GameObject> Obj_Check;
    float Width_OnCheck = 320;
    float Width_OffCheck = 420;

protected:
    void Awake() override;
    void Update() override;

private:
    bool bCurCheck = true;
};
