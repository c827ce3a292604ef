#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/RenderList.h"

namespace qv {

// Root of a UI tree drawn over the 3D scene, scaled from a reference resolution to the screen so that the
// whole reference rectangle fits: a wider or taller screen gains room along its longer side, never loses it
// (a 20:9 phone, a portrait window).
class Canvas : public Component, public RenderListed {
public:
    int sortOrder = 0;
    Vec2 referenceResolution{1280, 720};
    // The reference on a screen taller than wide; none (0, 0): the landscape one, whole, as on any screen.
    Vec2 portraitReferenceResolution{0, 0};

    // Screen pixels per reference pixel for a screen of this size.
    float ScaleFor(Vec2 screen) const;
    float scaleFactor() const;
    // The outermost canvas above (or on) an object; none outside any canvas.
    static Canvas* RootOf(const GameObject& object);

    void OnEnable() override;
    void OnDisable() override;
};

// Fades and disables a whole subtree of the UI.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

// Clips everything below it to its rectangle (scroll views).
class RectMask : public Component {};

}  // namespace qv
