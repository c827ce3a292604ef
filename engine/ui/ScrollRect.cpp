/*
 * Moves a content rectangle behind a view by drag, by the glide after it and by mouse wheel,
 * keeping the content over the view. Movement goes through MoveBy, which takes screen pixels,
 * writes reference pixels to the content's anchored position and then clamps. LateUpdate handles
 * the wheel first, then the glide, and places the scrollbar thumb last so that it matches the
 * final position.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"

namespace qv {

// Outside any canvas the factor is 1, so screen and reference pixels coincide.
float ScrollRect::Scale() const {
    const Canvas* c = Canvas::RootOf(gameObject());
    return c ? c->scaleFactor() : 1.0f;
}

PixelRect ScrollRect::ViewRect() const {
    if (const RectTransform* v = viewport.get()) return v->ScreenRect();
    if (const RectTransform* own = GetComponent<RectTransform>()) return own->ScreenRect();
    return {};
}

void ScrollRect::MoveBy(Vec2 pixels) {
    RectTransform* c = content.get();
    if (!c) return;
    const float scale = Scale();
    if (horizontal) c->anchoredPosition.x += pixels.x / scale;
    if (vertical) c->anchoredPosition.y += pixels.y / scale;
    ClampContent();
}

// Measures the content where it now stands and adds the shift that brings it back, so it can run
// after any change. With a view from 0 to 100 and content 300 long, a start at 20 gives -20; a
// start at -250 ends at 50 and gives +50.
void ScrollRect::ClampContent() {
    RectTransform* c = content.get();
    if (!c) return;
    const PixelRect view = ViewRect(), r = c->ScreenRect();
    const float scale = Scale();
    const auto clampAxis = [&](float viewMin, float viewSize, float min, float size, bool startAtMax) {
        // Content smaller than the view sits at its start (top or left); larger content covers the view.
        if (size <= viewSize) return startAtMax ? (viewMin + viewSize) - (min + size) : viewMin - min;
        if (min > viewMin) return viewMin - min;
        if (min + size < viewMin + viewSize) return (viewMin + viewSize) - (min + size);
        return 0.0f;
    };
    if (horizontal) c->anchoredPosition.x += clampAxis(view.x, view.width, r.x, r.width, false) / scale;
    // Screen y grows upward, so a short list starts at the maximum edge, the top.
    if (vertical) c->anchoredPosition.y += clampAxis(view.y, view.height, r.y, r.height, true) / scale;
}

Vec2 ScrollRect::normalizedPosition() const {
    const RectTransform* c = content.get();
    if (!c) return {0, 0};
    const PixelRect view = ViewRect(), r = c->ScreenRect();
    const float spareX = r.width - view.width, spareY = r.height - view.height;
    // 0 is the left or bottom end, 1 the right or top. Content that fits reports its start: 0
    // across, 1 down. A view of 100 over content of 300 that begins 200 below it gives 200 / 200 =
    // 1, the top.
    return {spareX > 0 ? (view.x - r.x) / spareX : 0, spareY > 0 ? (view.y - r.y) / spareY : 1};
}

void ScrollRect::SetNormalizedPosition(Vec2 p) {
    RectTransform* c = content.get();
    if (!c) return;
    const PixelRect view = ViewRect(), r = c->ScreenRect();
    const float scale = Scale();
    // The inverse of normalizedPosition; an axis without spare length is left to ClampContent.
    if (horizontal && r.width > view.width)
        c->anchoredPosition.x += ((view.x - p.x * (r.width - view.width)) - r.x) / scale;
    if (vertical && r.height > view.height)
        c->anchoredPosition.y += ((view.y - p.y * (r.height - view.height)) - r.y) / scale;
    ClampContent();
}

void ScrollRect::OnBeginDrag(const PointerEvent&) {
    dragging_ = true;
    velocity_ = dragVelocity_ = {0, 0};
}

void ScrollRect::OnDrag(const PointerEvent& e) {
    MoveBy(e.delta);
    const float dt = std::max(1e-4f, Time::unscaledDeltaTime());
    // Averages in the newest speed by half to smooth uneven events. It is kept in reference pixels
    // per second: 10 pixels at scale 2 in 0.02 s is 250, and from rest 125 is recorded. The floor
    // on dt prevents a division by zero.
    dragVelocity_ = dragVelocity_ * 0.5f + (e.delta / Scale() / dt) * 0.5f;
}

void ScrollRect::OnEndDrag(const PointerEvent&) {
    dragging_ = false;
    velocity_ = inertia ? dragVelocity_ : Vec2{0, 0};
}

void ScrollRect::LateUpdate() {
    ScrollByWheel();
    if (!dragging_ && (velocity_.x != 0 || velocity_.y != 0)) {
        const float dt = Time::unscaledDeltaTime();
        MoveBy(velocity_ * Scale() * dt);
        // The rate is the share of speed left after one second, whatever the frame rate: at 0.25,
        // half remains after 0.5 s. Decay alone would not reach zero, hence the cut-off below.
        velocity_ *= std::pow(decelerationRate, dt);
        if (glm::length(velocity_) < 1) velocity_ = {0, 0};
    }
    PlaceThumb();
}

void ScrollRect::ScrollByWheel() {
    const Input& input = Engine::Get().input();
    const Vec2 notches = input.wheelDelta();
    if ((notches.x == 0 && notches.y == 0) || !ViewRect().Contains(input.wheelPosition())) return;
    // Only the list the pointer is over: not one under a popup on top of it.
    const Graphic* hit = UiSystem::Get().Raycast(input.wheelPosition());
    // Climbs from the graphic hit towards the root; reaching the end without meeting this object
    // means the pointer is over something else.
    const Transform* at = hit ? &hit->transform() : nullptr;
    while (at && at != &transform()) at = at->parent();
    if (!at) return;
    // A wheel turn stops any glide, which would otherwise carry on against it.
    velocity_ = {0, 0};
    // Turning the wheel away from the player shows what lies above: the content moves down.
    const Vec2 along = vertical ? Vec2{0, -notches.y} : Vec2{notches.y, 0};
    MoveBy((along + Vec2{-notches.x, 0}) * wheelStep * Scale());
}

void ScrollRect::PlaceThumb() {
    RectTransform* thumb = verticalThumb.get();
    const RectTransform* c = content.get();
    if (!thumb || !c) return;
    const PixelRect view = ViewRect(), r = c->ScreenRect();
    // Half a pixel of tolerance keeps rounding from showing a bar for content that just fits.
    const bool fits = r.height <= view.height + 0.5f;
    // Hides the thumb's parent, so the whole bar goes, not just the thumb.
    if (Transform* track = thumb->transform().parent()) track->gameObject().SetActive(!fits);
    if (fits) return;
    // A view of 200 over content of 800 gives a thumb a quarter of the track long; at the top,
    // bottom = 0.75 and it spans 0.75 to 1.
    const float shown = view.height / r.height;
    const float bottom = (1 - shown) * normalizedPosition().y;
    thumb->anchorMin = {0, bottom};
    thumb->anchorMax = {1, bottom + shown};
    // With no size or offset of its own, the thumb fills exactly the span between its anchors.
    thumb->sizeDelta = {0, 0};
    thumb->anchoredPosition = {0, 0};
}

}  // namespace qv
