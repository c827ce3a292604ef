/*
 * Turns trigger contacts into hits on the owning actor: OnTriggerEnter lets _IsTriggerEnter filter
 * a contact and passes accepted ones on. Timed activation switches the whole game object on and a
 * routine switches it off again. OnDisable then forgets the targets already hit, so the next
 * activation can hit them anew.
 */
#include "game/actors/UCollider.h"

#include <algorithm>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/actors/UCharacter.h"
#include "game/actors/UObject.h"
#include "game/frame/PhysicsLayer.h"
#include "game/frame/assert_cs.h"

QV_COMPONENT(UCollider) {
    t.Field("StartEnable", &UCollider::StartEnable)
        .Field("TargetMemoryType", &UCollider::TargetMemoryType)
        .Field("Parent", &UCollider::Parent);
}

void UCollider::Awake() {
    if (!StartEnable) gameObject().SetActive(false);
}

UObject* UCollider::_GetParent() {
    if (!Parent) Parent = qv::Ref<UObject>(gameObject().GetComponentInParent<UObject>());
    return Parent.get();
}

void UCollider::OnTriggerEnter(qv::Collider& other) {
    if (_IsTriggerEnter(other)) _GetParent()->OnAttackTriggerEnter(other);
}

bool UCollider::_IsTriggerEnter(qv::Collider& other) {
    UObject* owner = _GetParent();
    if (!owner || !owner->IsLive()) return false;
    // Touching a collider on this layer kills its owner as eaten; the contact is used up here and
    // not forwarded.
    if (gameObject().layer() == PhysicsLayer::ItemHit) {
        owner->OnDie(eCAUSE_DIE::EatenByPlayer);
        return false;
    }
    const int otherLayer = other.gameObject().layer();
    // Contacts with other layers pass unremembered, so the same object can be forwarded again
    // within one activation.
    if (otherLayer != PhysicsLayer::PlayerHit && otherLayer != PhysicsLayer::EnemyHit) return true;

    auto* actor = other.gameObject().GetComponentInParent<UObject>();
    assert_cs::set(actor);
    auto* character = dynamic_cast<UCharacter*>(actor);
    assert_cs::set(character);
    if (!character || !character->IsLive()) return false;

    if (TargetMemoryType == eCOLL_TARGET_MEMORY_TYPE::MultyTarget) {
        if (!LastHitObjectList) LastHitObjectList = std::make_unique<std::vector<qv::Ref<UObject>>>();
        if (std::find(LastHitObjectList->begin(), LastHitObjectList->end(), qv::Ref<UObject>(actor)) !=
            LastHitObjectList->end())
            return false;
        LastHitObjectList->push_back(qv::Ref<UObject>(actor));
    } else {
        // Just the latest target is kept: contacts A, B, A forward three hits here, but two with
        // the list above.
        if (LastHitObject == actor) return false;
        LastHitObject = qv::Ref<UObject>(actor);
    }
    return true;
}

void UCollider::SetEnableAttackCollider(float duration) {
    gameObject().SetActive(true);
    // Restarts the countdown: enabling for 0.5 s again after 0.3 s ends at 0.8 s, where the old
    // timer would have cut it off at 0.5 s.
    StopRoutine(_DisableRoutine);
    _DisableRoutine = StartRoutine(CO_DisableAttackCollider(duration));
}

qv::Routine UCollider::CO_DisableAttackCollider(float duration) {
    co_await qv::WaitSeconds{duration};
    SetDisableAttackCollider(true);
}

void UCollider::SetDisableAttackCollider(bool byCoroutine) {
    // When the routine itself calls, it is already finishing and must not be stopped, so its
    // handle is just dropped.
    if (!byCoroutine) StopRoutine(_DisableRoutine);
    _DisableRoutine = {};
    gameObject().SetActive(false);
}

void UCollider::OnDisable() {
    if (TargetMemoryType == eCOLL_TARGET_MEMORY_TYPE::MultyTarget) {
        if (LastHitObjectList) LastHitObjectList->clear();
    } else {
        LastHitObject.reset();
    }
}
