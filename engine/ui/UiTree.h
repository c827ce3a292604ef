#pragma once
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace qv {

// What an element inherits from the elements above it.
struct UiNodeState {
    PixelRect rect;     // where the element draws, before its turn
    PixelRect content;  // where its children lay out: the rectangle, or the safe area of a backdrop over it
    Turn2D turn;        // the rotations of the element and those above it
    float scale = 1;
    float alpha = 1;
    Vec4 tint{1, 1, 1, 1};  // a disabled button greys what it holds
    bool interactable = true;
    bool blocksRaycasts = true;
    std::optional<PixelRect> clip;
};

std::optional<PixelRect> Intersect(const std::optional<PixelRect>& a, const PixelRect& b);

// The layout of one element inside its parent's state: an element stretched over all of its parent
// (a backdrop, a dimmer, a full-screen container) draws over the whole of it, notch included; any other
// lays out inside the parent's safe area and turns with its rotation.
UiNodeState LayoutChild(const GameObject& object, const UiNodeState& parent);

// Visits an active subtree depth first in drawing order (parents before children, siblings in order).
// A root canvas covers the screen whatever its own rectangle says.
template <class Fn>
void WalkUi(GameObject& object, const UiNodeState& parent, Fn& visit, bool isCanvasRoot = false) {
    if (!object.activeInHierarchy()) return;
    UiNodeState state = isCanvasRoot ? parent : LayoutChild(object, parent);
    if (const CanvasGroup* g = object.GetComponent<CanvasGroup>(); g && g->enabled()) {
        state.alpha *= g->alpha;
        state.interactable = state.interactable && g->interactable;
        state.blocksRaycasts = state.blocksRaycasts && g->blocksRaycasts;
    }
    visit(object, state);
    if (const RectMask* m = object.GetComponent<RectMask>(); m && m->enabled())
        state.clip = Intersect(state.clip, state.rect);
    // The button's own picture takes its state colour itself; its icons and labels grey with it.
    if (const Button* b = object.GetComponent<Button>(); b && b->enabled() && !b->IsInteractable())
        state.tint *= b->disabledColor;
    for (Transform* child : object.transform().children()) WalkUi(child->gameObject(), state, visit);
}

// The state at a canvas root for a screen of the given size (and the screen's safe insets).
UiNodeState CanvasRootState(const Canvas& canvas, Vec2 screen);
// The part of a screen of this size outside its safe insets.
PixelRect SafeArea(Vec2 screen);

}  // namespace qv
