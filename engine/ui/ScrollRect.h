#pragma once
#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

namespace qv {

// A list that the finger drags (or the mouse wheel turns) inside a viewport; the content stays within the
// viewport's edges and glides on after a flick. A scroll bar's thumb shows the share in view and where.
class ScrollRect : public Component, public PointerHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // none: this object's rectangle
    bool horizontal = false;
    bool vertical = true;
    bool inertia = true;
    float decelerationRate = 0.135f;   // the share of speed kept after one second
    float wheelStep = 60;              // reference pixels per notch of the mouse wheel
    Ref<RectTransform> verticalThumb;  // inside its track, stretched across it; hidden with its track when all fits

    // 0 at the bottom or left end, 1 at the top or right end.
    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);
    void StopMovement() { velocity_ = {0, 0}; }

    bool HandlesDrag() const override { return true; }
    void OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent& e) override;
    void LateUpdate() override;

private:
    void ScrollByWheel();
    void PlaceThumb();
    PixelRect ViewRect() const;
    void MoveBy(Vec2 pixels);
    void ClampContent();
    float Scale() const;

    bool dragging_ = false;
    Vec2 velocity_{0, 0};  // reference pixels per second
    Vec2 dragVelocity_{0, 0};
};

}  // namespace qv
