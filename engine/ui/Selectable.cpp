/*
 * Turns pointer events into a pressed flag, a tint and button callbacks. A press counts only if
 * the widget was interactable when the finger went down; LateUpdate picks the tint from the
 * current state.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace qv {

bool Selectable::IsInteractable() const {
    if (!interactable) return false;
    // Starts at the widget's own object, so a CanvasGroup there blocks it too; disabled groups are
    // passed over.
    for (const Transform* t = &transform(); t; t = t->parent())
        if (const CanvasGroup* g = t->gameObject().GetComponent<CanvasGroup>(); g && g->enabled() && !g->interactable)
            return false;
    return true;
}

Graphic* Selectable::Target() const {
    if (Graphic* g = targetGraphic.get()) return g;
    return gameObject().GetComponent<Graphic>();
}

void Selectable::OnPointerDown(const PointerEvent&) { pressed_ = IsInteractable(); }
void Selectable::OnPointerUp(const PointerEvent&, bool) { pressed_ = false; }
void Selectable::OnDisable() { pressed_ = false; }

void Selectable::LateUpdate() {
    if (Graphic* g = Target()) g->stateTint = !IsInteractable() ? disabledColor : pressed_ ? pressedColor : normalColor;
}

void Button::OnPointerDown(const PointerEvent& e) {
    Selectable::OnPointerDown(e);
    if (pressed_) onDown.Invoke();
}

void Button::OnPointerUp(const PointerEvent& e, bool inside) {
    // Read before the base call clears it. onUp fires wherever the finger is released, but not
    // once OnDisable has reset pressed_.
    const bool was = pressed_;
    Selectable::OnPointerUp(e, inside);
    if (was) onUp.Invoke();
}

void Button::OnPointerClick(const PointerEvent&) { Click(); }

void Button::Click() {
    if (IsInteractable() && isActiveAndEnabled()) onClick.Invoke();
}

}  // namespace qv
