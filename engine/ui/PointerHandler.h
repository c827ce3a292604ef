#pragma once
#include "engine/core/Math.h"

namespace qv {

struct PointerEvent {
    int fingerId = 0;
    Vec2 position{0, 0};       // screen pixels, origin bottom left
    Vec2 delta{0, 0};          // since the last event
    Vec2 pressPosition{0, 0};  // where the finger went down
};

// A widget that takes presses or drags. The event system finds the first handler above the graphic hit.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual bool HandlesPress() const { return false; }
    virtual bool HandlesDrag() const { return false; }
    // Pixels a finger must travel before a drag begins (and a press on another widget is cancelled).
    virtual float DragThreshold() const { return 10; }
    virtual void OnPointerDown(const PointerEvent&) {}
    // After every down; `inside` tells whether the finger was still over the widget.
    virtual void OnPointerUp(const PointerEvent&, bool /*inside*/) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
    // Keyboard focus (text fields) moves away.
    virtual void OnDeselect() {}
};

}  // namespace qv
