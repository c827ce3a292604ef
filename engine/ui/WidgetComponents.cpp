/*
 * Describes the UI widgets to the type registry, pairing a string name with a member pointer for
 * each listed field or method. The compiler checks the pointers but not the strings, so renaming a
 * C++ member leaves its registered name as it was. Widgets built on Selectable name it through
 * Inherit instead of repeating its fields.
 */
#include "engine/assets/TypeRegistry.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VirtualJoystick.h"

using namespace qv;

// The shared base entries. On a Button that is not interactable, WalkUi also multiplies
// disabledColor into the tint of its children.
QV_COMPONENT(Selectable) {
    t.Field("interactable", &Selectable::interactable)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Field("normalColor", &Selectable::normalColor)
        .Field("pressedColor", &Selectable::pressedColor)
        .Field("disabledColor", &Selectable::disabledColor);
}

QV_COMPONENT(Button) {
    // Click is registered as a method, apart from the onClick field, so the two names must stay
    // distinct.
    t.Inherit<Selectable>()
        .Field("onClick", &Button::onClick)
        .Field("onDown", &Button::onDown)
        .Field("onUp", &Button::onUp)
        .Method("Click", &Button::Click);
}

QV_COMPONENT(Toggle) {
    // graphic is Toggle's own field, separate from the targetGraphic listed under Selectable.
    t.Inherit<Selectable>()
        .Field("isOn", &Toggle::isOn)
        .Field("group", &Toggle::group)
        .Field("graphic", &Toggle::graphic)
        .Field("onValueChanged", &Toggle::onValueChanged);
}

QV_COMPONENT(ToggleGroup) { t.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff); }

QV_COMPONENT(Slider) {
    t.Inherit<Selectable>()
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("value", &Slider::value)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("direction", &Slider::direction)
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("onValueChanged", &Slider::onValueChanged);
}

QV_COMPONENT(InputField) {
    t.Inherit<Selectable>()
        .Field("text", &InputField::text)
        .Field("characterLimit", &InputField::characterLimit)
        .Field("textComponent", &InputField::textComponent)
        .Field("placeholder", &InputField::placeholder)
        .Field("onValueChanged", &InputField::onValueChanged)
        .Field("onEndEdit", &InputField::onEndEdit);
}

QV_COMPONENT(ScrollRect) {
    // No Inherit here, so the Selectable entries such as interactable are not part of this list.
    t.Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate)
        .Field("wheelStep", &ScrollRect::wheelStep)
        .Field("verticalThumb", &ScrollRect::verticalThumb);
}

// Only the settings are listed. The touch state and restPosition_ are private and left out; Awake
// takes the resting place from the background's anchoredPosition, so background has to be set by
// then.
QV_COMPONENT(VirtualJoystick) {
    t.Field("background", &VirtualJoystick::background)
        .Field("handle", &VirtualJoystick::handle)
        .Field("radius", &VirtualJoystick::radius)
        .Field("deadZone", &VirtualJoystick::deadZone)
        .Field("useKeyboard", &VirtualJoystick::useKeyboard)
        .Field("useGamepad", &VirtualJoystick::useGamepad);
}
