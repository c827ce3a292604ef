/*
 * Works out where UI elements lie, in two ways. Screen rectangles come from the top down:
 * CanvasRootState gives the state of a root canvas and LayoutChild derives each child's state from
 * its parent's, with Resolve doing the anchor arithmetic. Sizes in reference pixels come from the
 * bottom up, with Size and ParentSize calling each other until they reach the root canvas or the
 * screen. Both read the screen's current size and insets, so results follow a resize or a turn to
 * portrait.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTree.h"

namespace qv {

namespace {

Vec2 ScreenSize() {
    const Screen& s = Engine::Get().screen();
    return {static_cast<float>(s.width), static_cast<float>(s.height)};
}

// The reference-pixel size of the rectangle an element lays itself out in.
Vec2 ParentSize(const GameObject& object) {
    const Transform* parent = object.transform().parent();
    if (!parent) return ScreenSize();
    // Only the root canvas sets the scale; a nested canvas is measured by its RectTransform like
    // other elements. A safe area of 1280x720 with a 1920x1080 reference has scale 2/3 and gives
    // 1920x1080 here.
    if (const Canvas* c = parent->gameObject().GetComponent<Canvas>(); c && Canvas::RootOf(parent->gameObject()) == c) {
        const PixelRect safe = SafeArea(ScreenSize());
        return Vec2{safe.width, safe.height} / c->scaleFactor();
    }
    if (const RectTransform* rt = parent->gameObject().GetComponent<RectTransform>()) return rt->Size();
    // A parent without a RectTransform adds no rectangle of its own, so the search goes on above
    // it.
    return ParentSize(parent->gameObject());
}

}  // namespace

std::optional<PixelRect> Intersect(const std::optional<PixelRect>& a, const PixelRect& b) {
    if (!a) return b;
    const float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
    const float x1 = std::min(a->x + a->width, b.x + b.width), y1 = std::min(a->y + a->height, b.y + b.height);
    // Rectangles that don't overlap give a size of zero, never a negative one; no value in `a`
    // means no limit so far.
    return PixelRect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

PixelRect SafeArea(Vec2 screen) {
    const Screen::Insets& in = Engine::Get().screen().safeInsets;
    // With each inset capped at 45 percent, two opposite ones still leave a tenth of the screen,
    // so the safe area of a real screen can't vanish or invert.
    const auto share = [](float f) { return std::clamp(f, 0.0f, 0.45f); };
    const float left = share(in.left) * screen.x, right = share(in.right) * screen.x;
    const float bottom = share(in.bottom) * screen.y, top = share(in.top) * screen.y;
    return {left, bottom, screen.x - left - right, screen.y - bottom - top};
}

UiNodeState CanvasRootState(const Canvas& canvas, Vec2 screen) {
    UiNodeState s;
    // The root keeps two rectangles: `rect` covers the whole screen, while `content`, which
    // children are anchored in, stops at the insets.
    s.rect = {0, 0, screen.x, screen.y};
    s.content = SafeArea(screen);
    s.scale = canvas.ScaleFor({s.content.width, s.content.height});
    return s;
}

UiNodeState LayoutChild(const GameObject& object, const UiNodeState& parent) {
    UiNodeState state = parent;
    const RectTransform* rt = object.GetComponent<RectTransform>();
    if (!rt || !rt->enabled()) return state;
    const RectTransform::Layout l = rt->current();
    // An element that fills its parent exactly keeps both parent rectangles. Directly under the
    // canvas it therefore covers the whole screen, while its children are still laid out in the
    // safe area.
    const bool backdrop = l.anchorMin == Vec2{0, 0} && l.anchorMax == Vec2{1, 1} && l.sizeDelta == Vec2{0, 0} &&
                          l.anchoredPosition == Vec2{0, 0} && l.scale == 1 &&
                          object.transform().localScale() == Vec3{1, 1, 1};
    if (backdrop) return state;
    state.rect = state.content = rt->Resolve(parent.content, parent.scale);
    state.scale *= object.transform().localScale().x * l.scale;
    // Only a turn in the screen's plane shows; the angle of the element's own x axis.
    const Vec3 axis = object.transform().localRotation() * Vec3{1, 0, 0};
    if (const float angle = std::atan2(axis.y, axis.x); std::fabs(angle) > 1e-4f) {
        const Vec2 pivot{state.rect.x + state.rect.width * rt->pivot.x, state.rect.y + state.rect.height * rt->pivot.y};
        // The rectangle itself stays unturned; the turn is carried beside it and combined with the
        // parent's, so drawing and hit tests must apply it.
        state.turn = parent.turn.Then(Turn2D::Around(pivot, angle));
    }
    return state;
}

float Canvas::ScaleFor(Vec2 screen) const {
    const bool portrait = screen.y > screen.x && portraitReferenceResolution.x > 0 && portraitReferenceResolution.y > 0;
    const Vec2 reference = portrait ? portraitReferenceResolution : referenceResolution;
    if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    // The smaller ratio makes the whole reference area fit: 1280x1080 against 1920x1080 gives 2/3,
    // not 1.
    return std::min(screen.x / reference.x, screen.y / reference.y);
}

bool PortraitScreen() {
    const PixelRect safe = SafeArea(ScreenSize());
    return safe.height > safe.width;
}

RectTransform::Layout RectTransform::current() const {
    Layout l{anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta, 1};
    if (!PortraitScreen()) return l;
    // NaN in x marks a portrait value that isn't set, and the base value then stays.
    const auto take = [](Vec2& field, Vec2 over) {
        if (!std::isnan(over.x)) field = over;
    };
    take(l.anchorMin, portrait.anchorMin);
    take(l.anchorMax, portrait.anchorMax);
    take(l.pivot, portrait.pivot);
    take(l.anchoredPosition, portrait.anchoredPosition);
    take(l.sizeDelta, portrait.sizeDelta);
    if (!std::isnan(portrait.scale)) l.scale = portrait.scale;
    return l;
}

float Canvas::scaleFactor() const {
    const PixelRect safe = SafeArea(ScreenSize());
    return ScaleFor({safe.width, safe.height});
}

// The climb goes on to the top and overwrites the result each time, so the outermost canvas wins.
Canvas* Canvas::RootOf(const GameObject& object) {
    Canvas* root = nullptr;
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (Canvas* c = t->gameObject().GetComponent<Canvas>()) root = c;
    return root;
}

void Canvas::OnEnable() { UiSystem::Get().canvases.Add(this); }
void Canvas::OnDisable() { UiSystem::Get().canvases.Remove(this); }

PixelRect RectTransform::Resolve(const PixelRect& parent, float scale) const {
    const Layout l = current();
    const Vec2 pMin{parent.x, parent.y}, pSize{parent.width, parent.height};
    const Vec2 aMin = pMin + pSize * l.anchorMin, aMax = pMin + pSize * l.anchorMax;
    const Vec3 ls = transform().localScale();
    // Scaling comes before the pivot offset, so the element grows around its pivot. On one axis,
    // with a parent from 0 to 1000, both anchors and the pivot at 0.5, sizeDelta 200, position 10
    // and scale 2: size 400, pivot at 520, left edge at 320.
    const Vec2 size = ((aMax - aMin) + l.sizeDelta * scale) * Vec2{ls.x, ls.y} * l.scale;
    const Vec2 pivotPos = aMin + (aMax - aMin) * l.pivot + l.anchoredPosition * scale;
    const Vec2 min = pivotPos - size * l.pivot;
    return {min.x, min.y, size.x, size.y};
}

namespace {

// The element's layout on the screen now, walking down from its canvas; the whole screen outside any canvas.
UiNodeState ScreenState(const RectTransform& rt) {
    const Canvas* canvas = Canvas::RootOf(rt.gameObject());
    if (!canvas) {
        UiNodeState whole;
        whole.rect = whole.content = {0, 0, ScreenSize().x, ScreenSize().y};
        return whole;
    }
    std::vector<const GameObject*> chain;
    for (const Transform* t = &rt.transform(); t && &t->gameObject() != &canvas->gameObject(); t = t->parent())
        chain.push_back(&t->gameObject());
    UiNodeState state = CanvasRootState(*canvas, ScreenSize());
    // The chain was gathered from the element upwards, so it is read backwards: each step needs
    // its parent's finished state.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) state = LayoutChild(**it, state);
    return state;
}

}  // namespace

PixelRect RectTransform::ScreenRect() const { return ScreenState(*this).rect; }

float RectTransform::ScreenScale() const { return ScreenState(*this).scale; }

Vec2 RectTransform::Size() const {
    const Vec2 parent = ParentSize(gameObject());
    const Layout l = current();
    // Neither the local scale nor the portrait scale is included. A parent 800 wide, anchors 0 to
    // 1 and sizeDelta -40 give 760.
    return parent * (l.anchorMax - l.anchorMin) + l.sizeDelta;
}

void RectTransform::SetSize(Vec2 size) { sizeDelta = size - ParentSize(gameObject()) * (anchorMax - anchorMin); }

void RectTransform::SetOffsets(Vec2 offMin, Vec2 offMax) {
    // For a stretched element the offsets are the distances from the parent's corners. Offsets 10
    // and -20 with pivot 0.5 give sizeDelta -30 and position -5, which puts the edges at 10 and 20
    // inside.
    sizeDelta = offMax - offMin;
    anchoredPosition = offMin + sizeDelta * pivot;
}

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    SetOffsets({0, 0}, {0, 0});
}

}  // namespace qv
