/*
 * Finds the character that a graph action works on and caches it in Character. Derived actions go
 * through _GetOwner or _GetOwnerMonster first; _GetNavAgent relies on the character they cached.
 */
#include "game/actors/fsm/PM_FsmStateAction.h"

#include "engine/core/GameObject.h"
#include "game/actors/UCharacter.h"
#include "game/actors/UMonster.h"
#include "game/frame/assert_cs.h"

UCharacter* PM_FsmStateAction::_GetOwner(const qv::FsmOwner& owner) {
    // Once a character is cached, the owner argument is ignored until OnReset clears it. A failed
    // search is not remembered, so the next call searches and reports again.
    if (Character) return Character.get();
    qv::GameObject* object = owner.Get();
    Character = object ? object->GetComponent<UCharacter>() : nullptr;
    // The report's text is only made when it is needed: state actions ask on every state change.
    if (!Character)
        assert_cs::set(false, "PM_FsmStateAction : " + (object ? object->name() : std::string("none")) +
                                  " 에 UCharacter 가 없습니다.");
    return Character.get();
}

UMonster* PM_FsmStateAction::_GetOwnerMonster(const qv::FsmOwner& owner) {
    UCharacter* character = _GetOwner(owner);
    if (!character) return nullptr;
    const bool isMonster = character->GetRTTI() == eRTTI::Monster;
    if (!isMonster)
        assert_cs::set(false, "PM_FsmStateAction : " + character->gameObject().name() +
                                  " 은(는) Monster 가 아닙니다. " + EnumName(character->GetRTTI()));
    // The static_cast is valid only because the RTTI check came first.
    return isMonster ? static_cast<UMonster*>(character) : nullptr;
}

qv::NavMeshAgent* PM_FsmStateAction::_GetNavAgent() {
    // Takes no owner and does not search, so calling it before _GetOwner reports and returns null.
    assert_cs::set(Character, "PM_FsmStateAction : _GetNavAgent 전에 캐릭터가 없습니다.");
    return Character ? Character->GetNavMeshAgent() : nullptr;
}
