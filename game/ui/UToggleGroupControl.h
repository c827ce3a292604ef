#pragma once
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class UToggleControl;

// A radio group over individual toggles, indexed by the toggles' sibling order. Selections asked for
// before the group starts wait for the start; the first selection is silent.
class UToggleGroupControl : public qv::Component {
public:
    qv::Vec4 SelectColor{1, 1, 1, 1};
    qv::Vec4 UnselectColor{129 / 255.0f, 189 / 255.0f, 1, 1};
    qv::AudioClipPtr ToggleChangeSound;
    std::vector<qv::Ref<UToggleGroupControl>> OffGroupList;
    int DefaultSelectIndex = -1;
    bool DefaultSelectSendEvent = true;
    bool bInitializeSelect = true;

    void SelectToggle(int index, bool sendEvent);
    // False when `select_tg` already was the selection.
    bool SelectToggle(UToggleControl* select_tg);
    void UnselectToggle();
    UToggleControl* GetSelectToggle() const { return SelectTG.get(); }
    // The selection's sibling index; -1 without one; the saved index before the start.
    int GetSelectIndex() const;
    void SetInteractable(bool enable);
    void SetEnableSendEvent(bool enable);
    bool GetSendEvent() const { return SendEvent; }
    bool IsReady() const { return bReadyToggle; }

    void RegistToggle(UToggleControl* tg);
    void UnregistToggle(UToggleControl* tg);
    UToggleControl* _FindBySiblingIndex(int index) const;

protected:
    void Start() override;
    void OnDisable() override;

private:
    void _ClearOffGroups();
    void _SetSendEvent(bool enable);

    std::vector<qv::Ref<UToggleControl>> TGList;
    bool SendEvent = true;
    qv::Ref<UToggleControl> SelectTG;
    bool bReadyToggle = false;
    int SavedIndex = -1;
    bool SavedSendEvent = true;
};
