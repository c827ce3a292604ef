#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList2D.h"

namespace qv {

// What a graphic needs to draw itself: where, how big a reference pixel is, and the inherited tint.
struct UiDrawContext {
    DrawList2D& list;
    PixelRect rect;
    float scale = 1;
    Vec4 tint{1, 1, 1, 1};
};

// A drawable UI element: colour (with alpha) and whether it catches pointer input.
class Graphic : public Component {
public:
    Vec4 color{1, 1, 1, 1};
    bool raycastTarget = true;

    float alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }

    // The tint of the widget state (pressed, disabled) that a selectable sets on its target graphic.
    Vec4 stateTint{1, 1, 1, 1};
    Vec4 DrawColor(const Vec4& inherited) const { return color * stateTint * inherited; }

    virtual void Populate(UiDrawContext& /*context*/) {}
};

}  // namespace qv
