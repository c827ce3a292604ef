#pragma once
#include <string>

#include "engine/ui/Graphic.h"

namespace qv {

// A UI picture: a sprite (resource path, none for a plain colour), optionally filled partially.
class Image : public Graphic {
public:
    enum class FillMethod { None, Horizontal, Vertical, Radial360 };

    std::string sprite;
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1.0f;
    bool preserveAspect = false;
};

}  // namespace qv
