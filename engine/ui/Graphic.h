#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace qv {

// A drawable UI element: colour (with alpha) and whether it catches pointer input.
class Graphic : public Component {
public:
    Vec4 color{1, 1, 1, 1};
    bool raycastTarget = true;

    float alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }
};

}  // namespace qv
