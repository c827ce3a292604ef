#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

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
};

}  // namespace qv
