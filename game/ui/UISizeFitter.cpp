/*
 * Sets a target's width from whether another object is active, checking every frame but resizing
 * only on a change. Awake records the starting state, so the first resize comes with the first
 * switch.
 */
#include "game/ui/UISizeFitter.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"

QV_COMPONENT(UISizeFitter) {
    t.Field("Tr_Target", &UISizeFitter::Tr_Target)
        .Field("Obj_Check", &UISizeFitter::Obj_Check)
        .Field("Width_OnCheck", &UISizeFitter::Width_OnCheck)
        .Field("Width_OffCheck", &UISizeFitter::Width_OffCheck);
}

// The template's layout is right for the state it starts in.
void UISizeFitter::Awake() {
    if (Obj_Check) bCurCheck = Obj_Check->activeSelf();
}

void UISizeFitter::Update() {
    if (!Tr_Target || !Obj_Check) return;
    const bool check = Obj_Check->activeSelf();
    if (check == bCurCheck) return;
    bCurCheck = check;
    // The height is read back from the target and kept.
    Tr_Target->SetSize({check ? Width_OnCheck : Width_OffCheck, Tr_Target->Size().y});
}
