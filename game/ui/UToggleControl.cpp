/*
 * Connects one toggle widget to its optional group. Awake subscribes to the widget and registers
 * with the group; from then on a change of the widget lands in _OnValueChanged, which recolours
 * the label, has the group accept the selection and then fires ToggleOnEvent. The group switches
 * widgets from inside that call, so the handler also runs nested, for this toggle and its
 * neighbours.
 */
#include "game/ui/UToggleControl.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/ui/FUISound.h"
#include "game/ui/UToggleGroupControl.h"

QV_COMPONENT(UToggleControl) {
    t.Field("ToggleGroupControl", &UToggleControl::ToggleGroupControl)
        .Field("SendEvent", &UToggleControl::SendEvent)
        .Field("ToggleOnEvent", &UToggleControl::ToggleOnEvent)
        .Method("OnActiveGameObjectByOn", &UToggleControl::OnActiveGameObjectByOn)
        .Method("OnDeactiveGameObjectByOn", &UToggleControl::OnDeactiveGameObjectByOn);
}

qv::Toggle* UToggleControl::GetToggle() {
    if (!_Toggle) _Toggle = qv::Ref<qv::Toggle>(GetComponent<qv::Toggle>());
    return _Toggle.get();
}

// The search runs once, even when it finds nothing: a label added later is not picked up.
qv::Text* UToggleControl::_GetColorChangeText() {
    if (!_bLabelSearched) {
        _bLabelSearched = true;
        T_ColorChange = qv::Ref<qv::Text>(gameObject().GetComponentInChildren<qv::Text>(true));
    }
    return T_ColorChange.get();
}

void UToggleControl::_ApplyLabelColor(bool on) {
    qv::Text* label = _GetColorChangeText();
    UToggleGroupControl* group = ToggleGroupControl.get();
    if (label && group) label->color = on ? group->SelectColor : group->UnselectColor;
}

void UToggleControl::Awake() {
    _ApplyLabelColor(false);
    // AddedListener keeps the subscription single and tells OnDestroy that _listenerId is valid.
    if (!AddedListener) {
        if (qv::Toggle* toggle = GetToggle()) {
            AddedListener = true;
            const qv::Ref<UToggleControl> self(this);
            _listenerId = toggle->onValueChanged.AddListener([self] {
                if (self) self->_OnValueChanged();
            });
        }
    }
    // Registering also overwrites this toggle's SendEvent with the group's current setting.
    if (UToggleGroupControl* group = ToggleGroupControl.get()) group->RegistToggle(this);
}

void UToggleControl::OnDestroy() {
    if (UToggleGroupControl* group = ToggleGroupControl.get()) group->UnregistToggle(this);
    if (qv::Toggle* toggle = _Toggle.get(); toggle && AddedListener) toggle->onValueChanged.RemoveListener(_listenerId);
}

void UToggleControl::_OnValueChanged() {
    qv::Toggle* toggle = GetToggle();
    if (!toggle) return;
    const bool on = toggle->isOn;
    _ApplyLabelColor(on);
    UToggleGroupControl* group = ToggleGroupControl.get();
    if (on) {
        // The group refuses a toggle that already is the selection, so a repeated notification
        // ends here without event or sound.
        if (group && !group->SelectToggle(this)) return;
        if (!SendEvent) return;
        ToggleOnEvent.Invoke();
        // The group's opening selection is silent; with SendEvent off, neither event nor sound
        // gets this far.
        if (group && !group->bInitializeSelect) FUISound::Play2D(group->ToggleChangeSound);
        return;
    }
    // A lone check box reports both changes; a radio group's selection cannot be tapped away.
    if (!group) ToggleOnEvent.Invoke();
    else if (group->GetSelectToggle() == this) toggle->SetIsOn(true);
}

// The climb starts at this toggle's own transform, and the nearest level where the path resolves
// wins over equal paths further out.
qv::GameObject* UToggleControl::_FindTarget(const std::string& path) const {
    for (qv::Transform* t = &transform(); t; t = t->parent())
        if (qv::Transform* found = t->Find(path)) return &found->gameObject();
    return nullptr;
}

// Copies the current state rather than just showing the target: a lone check box, whose event
// fires on both changes, shows and hides it in turn.
void UToggleControl::OnActiveGameObjectByOn(const std::string& target) {
    qv::Toggle* toggle = GetToggle();
    if (qv::GameObject* object = _FindTarget(target); object && toggle) object->SetActive(toggle->isOn);
}

void UToggleControl::OnDeactiveGameObjectByOn(const std::string& target) {
    qv::Toggle* toggle = GetToggle();
    if (qv::GameObject* object = _FindTarget(target); object && toggle) object->SetActive(!toggle->isOn);
}
