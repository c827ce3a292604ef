#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList2D.h"

namespace qv {

// Layout of a UI element inside its parent rectangle, in reference pixels (1280x720 canvas).
// Anchors are fractions of the parent; offsets are pixels from the anchored corners.
class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};

    // This element's rectangle inside a parent rectangle, both in screen pixels; `scale` is the canvas's
    // pixels per reference pixel. The transform's local scale shrinks or grows it around the pivot.
    PixelRect Resolve(const PixelRect& parent, float scale) const;
    // The rectangle on the screen now (walks up to the canvas); the screen itself outside any canvas.
    PixelRect ScreenRect() const;
    // The size in reference pixels.
    Vec2 Size() const;
    void SetSize(Vec2 size);  // keeps the anchors; changes sizeDelta
    Vec2 offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    Vec2 offsetMax() const { return anchoredPosition + sizeDelta * (Vec2{1, 1} - pivot); }
    void SetOffsets(Vec2 offsetMin, Vec2 offsetMax);
    // Stretches over the whole parent.
    void Stretch();
};

}  // namespace qv
