#pragma once
#include <cstdint>
#include <string>

#include "engine/core/ActionList.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

class UToggleGroupControl;

// One entry of a radio group (or a lone check box): fires ToggleOnEvent when it becomes the selection
// and colours its label by selection.
class UToggleControl : public qv::Component {
public:
    bool AddedListener = false;
    qv::Ref<UToggleGroupControl> ToggleGroupControl;
    bool SendEvent = true;
    qv::ActionList ToggleOnEvent;

    qv::Toggle* GetToggle();
    // For ToggleOnEvent bindings: `target` is an object path, looked up from this toggle's parents outwards.
    void OnActiveGameObjectByOn(const std::string& target);
    void OnDeactiveGameObjectByOn(const std::string& target);

    // The widget's value changed (or the group repeats the notification): reads the widget's state.
    void _OnValueChanged();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    qv::Text* _GetColorChangeText();
    void _ApplyLabelColor(bool on);
    qv::GameObject* _FindTarget(const std::string& path) const;

    qv::Ref<qv::Toggle> _Toggle;
    qv::Ref<qv::Text> T_ColorChange;
    bool _bLabelSearched = false;
    std::uint64_t _listenerId = 0;
};
