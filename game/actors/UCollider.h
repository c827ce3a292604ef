#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/actors/ActorEnums.h"

class UObject;

// The trigger behind melee attacks, projectiles and item boxes: filters contacts by layer, remembers
// whom it hit during one activation and forwards accepted contacts to its owning actor.
class UCollider : public qv::Component {
public:
    bool StartEnable = true;
    eCOLL_TARGET_MEMORY_TYPE TargetMemoryType = eCOLL_TARGET_MEMORY_TYPE::SingleTarget;
    // The owning actor; when not set, the nearest actor above, looked up on first use.
    qv::Ref<UObject> Parent;

    void Awake() override;
    void OnDisable() override;
    void OnTriggerEnter(qv::Collider& other) override;

    void SetEnableAttackCollider(float duration);
    void SetDisableAttackCollider(bool byCoroutine);
    UObject* _GetParent();
    // Whether a contact is forwarded to the owner.
    bool _IsTriggerEnter(qv::Collider& other);

protected:
    qv::Routine CO_DisableAttackCollider(float duration);

private:
    qv::Ref<UObject> LastHitObject;
    std::unique_ptr<std::vector<qv::Ref<UObject>>> LastHitObjectList;
    qv::RoutineHandle _DisableRoutine;
};
