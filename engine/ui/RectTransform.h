#pragma once
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList2D.h"

namespace qv {

template <class S, class Base>
class StructBuilder;

// The layout an element takes on a screen taller than wide, over its landscape one: each field given
// replaces the landscape's, the others (NaN) keep it; `scale` grows or shrinks the element and all it
// holds. Code and animations that move an element write the landscape fields, so an element they move
// should leave those fields out here.
struct PortraitLayout {
    static constexpr float kUnset = std::numeric_limits<float>::quiet_NaN();
    Vec2 anchorMin{kUnset}, anchorMax{kUnset}, pivot{kUnset}, anchoredPosition{kUnset}, sizeDelta{kUnset};
    float scale = kUnset;

    static void DescribeFields(StructBuilder<PortraitLayout, PortraitLayout>& b);
};

// Whether the UI lays out for portrait now: the screen's safe area is taller than wide.
bool PortraitScreen();

// Layout of a UI element inside its parent rectangle, in reference pixels (1280x720 canvas).
// Anchors are fractions of the parent; offsets are pixels from the anchored corners.
class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};
    PortraitLayout portrait;

    // The fields in force on the screen as it is now (the portrait ones where given and the screen is portrait).
    struct Layout {
        Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        float scale = 1;
    };
    Layout current() const;

    // This element's rectangle inside a parent rectangle, both in screen pixels; `scale` is the canvas's
    // pixels per reference pixel. The transform's local scale shrinks or grows it around the pivot.
    PixelRect Resolve(const PixelRect& parent, float scale) const;
    // The rectangle on the screen now (walks up to the canvas); the screen itself outside any canvas.
    PixelRect ScreenRect() const;
    // Screen pixels per reference pixel here now: the canvas's scale and every scale on the way down.
    float ScreenScale() const;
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
