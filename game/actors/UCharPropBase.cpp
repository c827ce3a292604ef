/*
 * Finds the character above the prop and registers the prop for its notifications.
 */
#include "game/actors/UCharPropBase.h"

#include "engine/core/GameObject.h"
#include "game/actors/UCharacter.h"
#include "game/frame/assert_cs.h"

void UCharPropBase::Awake() {
    Parent = gameObject().GetComponentInParent<UCharacter>();
    assert_cs::set(Parent);
    if (Parent) Parent->RegistCharProp(this);
}
