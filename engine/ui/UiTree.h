#pragma once
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace qv {

// What an element inherits from the elements above it.
struct UiNodeState {
    PixelRect rect;
    float scale = 1;
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    std::optional<PixelRect> clip;
};

std::optional<PixelRect> Intersect(const std::optional<PixelRect>& a, const PixelRect& b);

// Visits an active subtree depth first in drawing order (parents before children, siblings in order).
// A root canvas covers the screen whatever its own rectangle says.
template <class Fn>
void WalkUi(GameObject& object, const UiNodeState& parent, Fn& visit, bool isCanvasRoot = false) {
    if (!object.activeInHierarchy()) return;
    UiNodeState state = parent;
    if (const RectTransform* rt = object.GetComponent<RectTransform>(); rt && rt->enabled() && !isCanvasRoot) {
        state.rect = rt->Resolve(parent.rect, parent.scale);
        state.scale *= object.transform().localScale().x;
    }
    if (const CanvasGroup* g = object.GetComponent<CanvasGroup>(); g && g->enabled()) {
        state.alpha *= g->alpha;
        state.interactable = state.interactable && g->interactable;
        state.blocksRaycasts = state.blocksRaycasts && g->blocksRaycasts;
    }
    visit(object, state);
    if (const RectMask* m = object.GetComponent<RectMask>(); m && m->enabled()) state.clip = Intersect(state.clip, state.rect);
    for (Transform* child : object.transform().children()) WalkUi(child->gameObject(), state, visit);
}

// The state at a canvas root for a screen of the given size.
UiNodeState CanvasRootState(const Canvas& canvas, Vec2 screen);

}  // namespace qv
