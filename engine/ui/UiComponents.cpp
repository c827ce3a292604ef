/*
 * Binds the data members of the UI components to the string names that the type registry knows
 * them by. Each block lists one type's fields; Image and Text first take over what Graphic lists,
 * and RectTransform holds a nested PortraitLayout that describes itself.
 */
#include "engine/assets/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace qv;

// PortraitLayout is a plain struct inside RectTransform, not a component, so it lists its fields
// through this function instead of the component macro.
void PortraitLayout::DescribeFields(StructBuilder<PortraitLayout, PortraitLayout>& b) {
    b.Field("anchorMin", &PortraitLayout::anchorMin)
        .Field("anchorMax", &PortraitLayout::anchorMax)
        .Field("pivot", &PortraitLayout::pivot)
        .Field("anchoredPosition", &PortraitLayout::anchoredPosition)
        .Field("sizeDelta", &PortraitLayout::sizeDelta)
        .Field("scale", &PortraitLayout::scale);
}

QV_COMPONENT(RectTransform) {
    t.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta)
        .Field("portrait", &RectTransform::portrait);
}

QV_COMPONENT(Canvas) {
    t.Field("sortOrder", &Canvas::sortOrder)
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("portraitReferenceResolution", &Canvas::portraitReferenceResolution);
}

// These two fields reach Image and Text through Inherit, so a field added here shows up in both.
QV_COMPONENT(Graphic) { t.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget); }

QV_COMPONENT(Image) {
    t.Inherit<Graphic>()
        .Field("sprite", &Image::sprite)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillAmount", &Image::fillAmount)
        .Field("preserveAspect", &Image::preserveAspect)
        .Field("coverRect", &Image::coverRect)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("border", &Image::border)
        .Field("pixelsPerUnit", &Image::pixelsPerUnit);
}

// The caret flag is not listed: it is state that code sets while a field is being edited.
QV_COMPONENT(Text) {
    t.Inherit<Graphic>()
        .Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("wrap", &Text::wrap)
        .Field("bold", &Text::bold)
        .Field("outlineColor", &Text::outlineColor)
        .Field("lineSpacing", &Text::lineSpacing);
}

QV_COMPONENT(CanvasGroup) {
    t.Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

// The mask has no fields to list, but the type still gets its entry.
QV_COMPONENT(RectMask) {}
