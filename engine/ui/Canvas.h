#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace qv {

// Root of a UI tree drawn over the 3D scene, scaled from a reference resolution to the screen.
class Canvas : public Component {
public:
    int sortOrder = 0;
    Vec2 referenceResolution{1280, 720};
    float matchWidthOrHeight = 0.5f;  // 0: scale by width, 1: by height
};

}  // namespace qv
