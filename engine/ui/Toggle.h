#pragma once
#include <vector>

#include "engine/ui/Selectable.h"

namespace qv {

class ToggleGroup;

// An on/off switch; in a group only one toggle is on. onValueChanged fires on every change (read isOn).
class Toggle : public Selectable {
public:
    bool isOn = false;
    Ref<ToggleGroup> group;
    Ref<Graphic> graphic;  // the check mark, shown while on
    ActionList onValueChanged;

    // Changes the state and notifies when it differs.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void OnPointerClick(const PointerEvent& e) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void Apply(bool on, bool notify);
    Ref<ToggleGroup> registeredGroup_;
};

// Keeps at most one of its toggles on (exactly one unless switching off is allowed).
class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    void NotifyToggleOn(Toggle& toggle);
    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    bool AnyTogglesOn() const;
    Toggle* ActiveToggle() const;
    void SetAllTogglesOff();
    const std::vector<Toggle*>& toggles() const { return toggles_; }

private:
    std::vector<Toggle*> toggles_;
};

}  // namespace qv
