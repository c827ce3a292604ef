#pragma once
#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

namespace qv {

// The on-screen movement stick. A finger put down anywhere in its area centres the stick there; dragging
// gives a direction of length up to 1. Without a finger, WASD, the arrow keys and a controller's left stick
// drive it. x is right, y is up (forward on the ground).
class VirtualJoystick : public Component, public PointerHandler {
public:
    Ref<RectTransform> background;  // the ring, moved to where the finger lands
    Ref<RectTransform> handle;      // the knob inside the ring
    float radius = 100;             // reference pixels of full deflection
    float deadZone = 0.1f;          // touch deflection read as none
    bool useKeyboard = true;
    bool useGamepad = true;

    Vec2 direction() const;
    // Moves the ring's resting place to the mirror side of the screen (a layout for the other hand).
    void MirrorRest();
    bool isTouched() const { return touched_; }

    bool HandlesPress() const override { return true; }
    bool HandlesDrag() const override { return true; }
    float DragThreshold() const override { return 0; }
    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e, bool inside) override;
    void Awake() override;
    void OnDisable() override;

private:
    void Release();
    float Scale() const;

    bool touched_ = false;
    Vec2 origin_{0, 0};
    Vec2 touchDirection_{0, 0};
    Vec2 restPosition_{0, 0};
};

}  // namespace qv
