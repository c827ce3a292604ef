#pragma once
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace qv {

// A value between a minimum and a maximum shown by a fill and a handle; dragging sets it.
class Slider : public Selectable {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float minValue = 0;
    float maxValue = 1;
    float value = 0;
    bool wholeNumbers = false;
    Direction direction = Direction::LeftToRight;
    Ref<RectTransform> fillRect;    // stretched from the start to the value
    Ref<RectTransform> handleRect;  // placed at the value
    ActionList onValueChanged;

    // Clamps (and rounds for whole numbers); notifies when the value changes.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * t); }

    bool HandlesDrag() const override { return true; }
    float DragThreshold() const override { return 0; }
    void OnBeginDrag(const PointerEvent& e) override { Follow(e.position); }
    void OnDrag(const PointerEvent& e) override { Follow(e.position); }
    void LateUpdate() override;

private:
    float Clamp(float v) const;
    void Follow(Vec2 screenPoint);
    void Place();
};

}  // namespace qv
