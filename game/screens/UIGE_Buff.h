#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"

class FBuffElement;

// One running buff's icon in the top-left panel; its mask grows as the buff runs out.
class UIGE_Buff : public qv::Component {
public:
    qv::Ref<qv::Image> Img_Icon;
    qv::Ref<qv::Image> Img_Mask;
    qv::Ref<qv::Image> Img_BG;
    const FBuffElement* BuffElement = nullptr;  // owned by the character; the panel drops the icon first

    void SetInfo(const FBuffElement* buff);
    void Update() override;
};
