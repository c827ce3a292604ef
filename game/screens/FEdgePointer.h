#pragma once
#include <string_view>

#include "engine/core/Math.h"

// Where a pointer to something off the screen sits: on a rectangle inset from the screen's edges, on the
// line from the player to the target, with an arrow of eight directions that points along that line.
struct FEdgePointer {
    qv::Vec2 Anchor;         // fractions of the screen, origin bottom left
    std::string_view Arrow;  // one of eight arrow glyphs
};

// `from` and `to` are screen pixels (origin bottom left); `to` may lie outside the screen. `margin` is the
// inset as a fraction of each side. `from` is taken as inside the inset rectangle (clamped when not).
FEdgePointer PlaceEdgePointer(qv::Vec2 screenSize, qv::Vec2 from, qv::Vec2 to, float margin);

// True when a screen point (pixels, with its distance in front of the camera in z) is on the screen.
bool IsOnScreen(qv::Vec2 screenSize, const qv::Vec3& screenPoint);
