/*
 * Keeps value within its range and mirrors it in the anchors of the fill and the handle. A drag
 * goes through Follow, which turns the finger's position into a fraction, then SetNormalizedValue
 * and SetValue, which clamps, places and last of all notifies.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace qv {

float Slider::Clamp(float v) const {
    // Sorted because std::clamp needs lo <= hi, and minValue may be the larger one.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
    v = Clamp(v);
    if (v == value) return;
    value = v;
    Place();
    onValueChanged.Invoke();
}

void Slider::SetValueWithoutNotify(float v) {
    value = Clamp(v);
    Place();
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    // Also holds for a reversed range: from 10 to 0, value 4 gives -6 / -10 = 0.6.
    return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::Follow(Vec2 p) {
    if (!IsInteractable()) return;
    // Measured in the fill's area when there is one, else in the slider's own rectangle.
    const RectTransform* area = nullptr;
    // The fill's parent is measured because the fill itself changes size with the value.
    if (RectTransform* f = fillRect.get(); f && f->transform().parent())
        area = f->transform().parent()->gameObject().GetComponent<RectTransform>();
    if (!area) area = GetComponent<RectTransform>();
    if (!area) return;
    const PixelRect r = area->ScreenRect();
    const bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    float t = horizontal ? (r.width > 0 ? (p.x - r.x) / r.width : 0) : (r.height > 0 ? (p.y - r.y) / r.height : 0);
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) t = 1 - t;
    SetNormalizedValue(std::clamp(t, 0.0f, 1.0f));
}

void Slider::Place() {
    const float t = normalizedValue();
    const bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    const int axis = horizontal ? 0 : 1;
    // At t 0.25 a left-to-right fill spans anchors 0 to 0.25; a right-to-left one spans 0.75 to 1,
    // with the handle at 0.75.
    if (RectTransform* f = fillRect.get()) {
        f->anchorMin[axis] = reversed ? 1 - t : 0;
        f->anchorMax[axis] = reversed ? 1 : t;
    }
    if (RectTransform* h = handleRect.get()) {
        const float at = reversed ? 1 - t : t;
        h->anchorMin[axis] = at;
        h->anchorMax[axis] = at;
    }
}

void Slider::LateUpdate() {
    Selectable::LateUpdate();
    // Code may set `value` directly; the fill follows.
    value = Clamp(value);
    // A value written directly is shown without firing onValueChanged.
    Place();
}

}  // namespace qv
