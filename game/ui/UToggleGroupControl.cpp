/*
 * Keeps one toggle of a group selected. Selecting by index switches the widgets, whose
 * notifications come back through UToggleControl::_OnValueChanged to the pointer overload of
 * SelectToggle; that one records the choice in SelectTG and turns the others off. Toggles enter
 * TGList by registering themselves. Loops that switch widgets walk a copy of the list, because
 * listeners run in between and may change it.
 */
#include "game/ui/UToggleGroupControl.h"

#include <algorithm>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/ui/UToggleControl.h"

QV_COMPONENT(UToggleGroupControl) {
    t.Field("SelectColor", &UToggleGroupControl::SelectColor)
        .Field("UnselectColor", &UToggleGroupControl::UnselectColor)
        .Field("ToggleChangeSound", &UToggleGroupControl::ToggleChangeSound)
        .Field("OffGroupList", &UToggleGroupControl::OffGroupList)
        .Field("DefaultSelectIndex", &UToggleGroupControl::DefaultSelectIndex)
        .Field("DefaultSelectSendEvent", &UToggleGroupControl::DefaultSelectSendEvent);
}

void UToggleGroupControl::Start() {
    // Must come first, or SelectToggle would only save the request again.
    bReadyToggle = true;
    bInitializeSelect = true;
    // A request saved before the start wins over the default; a saved negative index counts as no
    // request.
    if (SavedIndex >= 0) SelectToggle(SavedIndex, SavedSendEvent);
    else SelectToggle(DefaultSelectIndex, DefaultSelectSendEvent);
    bInitializeSelect = false;
}

// The toggles keep their states, but the group forgets which one it chose: the next selection by
// index chooses afresh and fires.
void UToggleGroupControl::OnDisable() { SelectTG.reset(); }

// UnselectToggle does not clear further groups, so two groups may list each other without endless
// recursion.
void UToggleGroupControl::_ClearOffGroups() {
    for (const auto& other : std::vector(OffGroupList))
        if (other && other.get() != this) other->UnselectToggle();
}

bool UToggleGroupControl::SelectToggle(UToggleControl* select_tg) {
    if (select_tg == SelectTG.get()) return false;
    _ClearOffGroups();
    const std::vector<qv::Ref<UToggleControl>> list = TGList;
    for (const auto& tg : list)
        if (tg && tg.get() == select_tg) {
            // Recorded before any widget switches: a toggle going off turns itself back on while
            // it still is SelectTG, so the old selection could not be cleared otherwise.
            SelectTG = tg;
            if (qv::Toggle* toggle = tg->GetToggle()) toggle->SetIsOn(true);
        }
    for (const auto& tg : list)
        if (tg && tg.get() != select_tg)
            if (qv::Toggle* toggle = tg->GetToggle()) toggle->SetIsOn(false);
    return true;
}

void UToggleGroupControl::SelectToggle(int index, bool sendEvent) {
    if (!bReadyToggle) {
        SavedIndex = index;
        SavedSendEvent = sendEvent;
        return;
    }
    // A negative index changes nothing here, neither the current selection nor the other groups.
    if (index < 0) return;
    _ClearOffGroups();
    const bool savedSendEvent = SendEvent;
    // The caller's choice holds for this selection only; the previous setting is put back after
    // the loop.
    _SetSendEvent(sendEvent);
    // Moving from sibling 0 to 1: toggle 0 is switched off but, still being SelectTG, turns itself
    // on again; toggle 1 then goes on, becomes SelectTG and switches toggle 0 off for good. An
    // index that matches no toggle thus leaves the old selection standing.
    for (const auto& tg : std::vector(TGList)) {
        if (!tg) continue;
        qv::Toggle* toggle = tg->GetToggle();
        if (!toggle) continue;
        const bool target = tg->transform().GetSiblingIndex() == index;
        // A widget already in the wanted state notifies again, so the group's rules run either way.
        if (toggle->isOn == target) tg->_OnValueChanged();
        else toggle->SetIsOn(target);
    }
    _SetSendEvent(savedSendEvent);
}

void UToggleGroupControl::UnselectToggle() {
    // Forgotten first, or the selected toggle would answer its off notification by switching on
    // again.
    SelectTG.reset();
    for (const auto& tg : std::vector(TGList))
        if (tg)
            if (qv::Toggle* toggle = tg->GetToggle()) toggle->SetIsOn(false);
}

int UToggleGroupControl::GetSelectIndex() const {
    if (!bReadyToggle) return SavedIndex;
    return SelectTG ? SelectTG->transform().GetSiblingIndex() : -1;
}

void UToggleGroupControl::SetInteractable(bool enable) {
    for (const auto& tg : TGList)
        if (tg)
            if (qv::Toggle* toggle = tg->GetToggle()) toggle->SetInteractable(enable);
}

void UToggleGroupControl::SetEnableSendEvent(bool enable) {
    if (enable != SendEvent) _SetSendEvent(enable);
}

void UToggleGroupControl::_SetSendEvent(bool enable) {
    SendEvent = enable;
    for (const auto& tg : TGList)
        if (tg) tg->SendEvent = enable;
}

void UToggleGroupControl::RegistToggle(UToggleControl* tg) {
    if (!tg) return;
    TGList.emplace_back(tg);
    tg->SendEvent = SendEvent;
}

void UToggleGroupControl::UnregistToggle(UToggleControl* tg) {
    // Entries whose toggle is already gone are swept out along with `tg`.
    std::erase_if(TGList, [tg](const qv::Ref<UToggleControl>& entry) { return !entry || entry.get() == tg; });
}

UToggleControl* UToggleGroupControl::_FindBySiblingIndex(int index) const {
    for (const auto& tg : TGList)
        if (tg && tg->transform().GetSiblingIndex() == index) return tg.get();
    return nullptr;
}
