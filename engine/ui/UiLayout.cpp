/*
 * Computes where UI elements lie on the screen. The root canvas covers the whole screen and sets
 * the pixels per reference pixel; ScreenRect then resolves RectTransforms from the canvas down,
 * each result serving as the next one's parent. Size instead climbs through ParentSize and stays
 * in reference pixels, leaving local scale out.
 */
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
    // Only the root canvas stands for the whole screen; a nested one counts through its
    // RectTransform, like other parents.
    if (const Canvas* c = parent->gameObject().GetComponent<Canvas>(); c && Canvas::RootOf(parent->gameObject()) == c)
        return ScreenSize() / c->scaleFactor();
    if (const RectTransform* rt = parent->gameObject().GetComponent<RectTransform>()) return rt->Size();
    return ParentSize(parent->gameObject());
}

}  // namespace

// No value in `a` means no clip yet. Rectangles that don't overlap give a zero-sized result, not
// an empty optional, which would lift the clip.
std::optional<PixelRect> Intersect(const std::optional<PixelRect>& a, const PixelRect& b) {
    if (!a) return b;
    const float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
    const float x1 = std::min(a->x + a->width, b.x + b.width), y1 = std::min(a->y + a->height, b.y + b.height);
    return PixelRect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

UiNodeState CanvasRootState(const Canvas& canvas, Vec2 screen) {
    UiNodeState s;
    s.rect = {0, 0, screen.x, screen.y};
    s.scale = canvas.ScaleFor(screen);
    return s;
}

float Canvas::ScaleFor(Vec2 screen) const {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    const float logW = std::log2(screen.x / referenceResolution.x);
    const float logH = std::log2(screen.y / referenceResolution.y);
    const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Blending logarithms lets doubling and halving cancel out: a width ratio of 2 and a height
    // ratio of 0.5 at match 0.5 give 1, where a plain average would give 1.25.
    return std::exp2(logW + (logH - logW) * m);
}

float Canvas::scaleFactor() const { return ScaleFor(ScreenSize()); }

Canvas* Canvas::RootOf(const GameObject& object) {
    Canvas* root = nullptr;
    // Doesn't stop at the first canvas found: the topmost one wins.
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (Canvas* c = t->gameObject().GetComponent<Canvas>()) root = c;
    return root;
}

void Canvas::OnEnable() { UiSystem::Get().canvases.Add(this); }
void Canvas::OnDisable() { UiSystem::Get().canvases.Remove(this); }

PixelRect RectTransform::Resolve(const PixelRect& parent, float scale) const {
    const Vec2 pMin{parent.x, parent.y}, pSize{parent.width, parent.height};
    const Vec2 aMin = pMin + pSize * anchorMin, aMax = pMin + pSize * anchorMax;
    const Vec3 ls = transform().localScale();
    const Vec2 size = ((aMax - aMin) + sizeDelta * scale) * Vec2{ls.x, ls.y};
    // With a 2560x1440 parent at the origin, scale 2, local scale 1 and the default fields, the
    // pivot lands on (1280, 720), the size is 200x200 and min is (1180, 620).
    const Vec2 pivotPos = aMin + (aMax - aMin) * pivot + anchoredPosition * scale;
    const Vec2 min = pivotPos - size * pivot;
    return {min.x, min.y, size.x, size.y};
}

PixelRect RectTransform::ScreenRect() const {
    const Canvas* canvas = Canvas::RootOf(gameObject());
    if (!canvas) return {0, 0, ScreenSize().x, ScreenSize().y};
    std::vector<const GameObject*> chain;
    for (const Transform* t = &transform(); t && &t->gameObject() != &canvas->gameObject(); t = t->parent())
        chain.push_back(&t->gameObject());
    UiNodeState state = CanvasRootState(*canvas, ScreenSize());
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if (const RectTransform* rt = (*it)->GetComponent<RectTransform>()) {
            state.rect = rt->Resolve(state.rect, state.scale);
            // Passes this element's local scale on to its descendants' offsets and sizes; the x
            // axis stands for both.
            state.scale *= rt->transform().localScale().x;
        }
    return state.rect;
}

Vec2 RectTransform::Size() const {
    const Vec2 parent = ParentSize(gameObject());
    return parent * (anchorMax - anchorMin) + sizeDelta;
}

// Solves Size() for sizeDelta, so the part that comes from stretched anchors is taken off first.
void RectTransform::SetSize(Vec2 size) { sizeDelta = size - ParentSize(gameObject()) * (anchorMax - anchorMin); }

void RectTransform::SetOffsets(Vec2 offMin, Vec2 offMax) {
    sizeDelta = offMax - offMin;
    // Undoes offsetMin(), which subtracts sizeDelta * pivot; sizeDelta must therefore be set
    // first.
    anchoredPosition = offMin + sizeDelta * pivot;
}

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    SetOffsets({0, 0}, {0, 0});
}

}  // namespace qv
