/*
 * Keeps an on/off state, its check mark and its group in step. Taps and setter calls reach Apply,
 * which stores the state, lets the group switch the others off and only then fires onValueChanged.
 * Toggles are registered with their group while enabled, so the group neither switches off nor
 * reports a disabled one.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

namespace qv {

void Toggle::Awake() {
    if (Graphic* g = graphic.get()) g->SetEnabled(isOn);
}

void Toggle::OnEnable() {
    if (ToggleGroup* g = group.get()) {
        g->Register(*this);
        // Remembered so that OnDisable leaves the group that was joined, even if `group` has been
        // reassigned since.
        registeredGroup_ = Ref<ToggleGroup>(g);
        if (isOn) g->NotifyToggleOn(*this);
    }
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (ToggleGroup* g = registeredGroup_.get()) g->Unregister(*this);
    registeredGroup_.reset();
}

void Toggle::LateUpdate() {
    Selectable::LateUpdate();
    if (Graphic* g = graphic.get(); g && g->enabled() != isOn) g->SetEnabled(isOn);
}

void Toggle::SetIsOn(bool on) { Apply(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Apply(on, false); }

void Toggle::Apply(bool on, bool notify) {
    if (isOn == on) return;
    isOn = on;
    if (Graphic* g = graphic.get()) g->SetEnabled(on);
    ToggleGroup* g = group.get();
    // Only switching on tells the group, so the SetIsOn(false) calls it makes on the others don't
    // loop back here.
    if (g && on && isActiveAndEnabled()) g->NotifyToggleOn(*this);
    if (notify) onValueChanged.Invoke();
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (!IsInteractable() || !isActiveAndEnabled()) return;
    // The lit entry of a radio group stays lit when tapped again.
    if (isOn && group && !group->allowSwitchOff) return;
    SetIsOn(!isOn);
}

void ToggleGroup::Register(Toggle& toggle) {
    if (std::find(toggles_.begin(), toggles_.end(), &toggle) == toggles_.end()) toggles_.push_back(&toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) { std::erase(toggles_, &toggle); }

void ToggleGroup::NotifyToggleOn(Toggle& toggle) {
    // Callbacks run by SetIsOn may enable or disable toggles and so change toggles_, which would
    // invalidate the iterators of a loop over it.
    const std::vector<Toggle*> copy = toggles_;
    for (Toggle* t : copy)
        if (t != &toggle) t->SetIsOn(false);
}

bool ToggleGroup::AnyTogglesOn() const { return ActiveToggle() != nullptr; }

Toggle* ToggleGroup::ActiveToggle() const {
    for (Toggle* t : toggles_)
        if (t->isOn) return t;
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff() {
    const std::vector<Toggle*> copy = toggles_;
    for (Toggle* t : copy) t->SetIsOn(false);
}

}  // namespace qv
