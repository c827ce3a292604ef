#pragma once
#include "engine/core/ActionList.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"

namespace qv {

// A widget the player can press; tints its target graphic by state (normal, pressed, disabled).
class Selectable : public Component, public PointerHandler {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;  // none: the first graphic on the same object
    Vec4 normalColor{1, 1, 1, 1};
    Vec4 pressedColor{0.78f, 0.78f, 0.78f, 1};
    Vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    void SetInteractable(bool value) { interactable = value; }
    // Interactable itself and not inside a group that blocks interaction.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }

    bool HandlesPress() const override { return true; }
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e, bool inside) override;
    void LateUpdate() override;
    void OnDisable() override;

protected:
    Graphic* Target() const;
    bool pressed_ = false;
};

// Fires onClick when a press is released over it; onDown and onUp on the press itself.
class Button : public Selectable {
public:
    ActionList onClick;
    ActionList onDown;
    ActionList onUp;

    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e, bool inside) override;
    void OnPointerClick(const PointerEvent& e) override;
    // Clicks from code (keyboard shortcuts, tests), as a release over the button would.
    void Click();
};

}  // namespace qv
