#pragma once
#include "engine/core/Object.h"
#include "engine/fsm/FsmAction.h"
#include "engine/fsm/FsmValue.h"

namespace qv {
class NavMeshAgent;
}
class UCharacter;
class UMonster;

// Base of the game's behaviour-graph actions: finds the character the graph runs on (or the one an
// owner setting names) and keeps it for the action's lifetime.
class PM_FsmStateAction : public qv::FsmAction {
public:
    // The character found on the owner object; none until first asked.
    qv::Ref<UCharacter> Character;

    void OnReset() override { Character = nullptr; }

protected:
    // The cached character, or the character on `owner`'s object (reported when there is none).
    UCharacter* _GetOwner(const qv::FsmOwner& owner);
    // The same, reported unless the character is a monster.
    UMonster* _GetOwnerMonster(const qv::FsmOwner& owner);
    // The cached character's navigation agent.
    qv::NavMeshAgent* _GetNavAgent();
};

// A game action that works once on entering and finishes, or with `_EveryFrame` keeps working
// every frame.
class PM_FsmEveryFrameAction : public PM_FsmStateAction {
public:
    bool _EveryFrame = false;

    void OnReset() override {
        PM_FsmStateAction::OnReset();
        _EveryFrame = false;
    }
    void OnEnter() override {
        _Run();
        if (!_EveryFrame) Finish();
    }
    void OnUpdate() override { _Run(); }

protected:
    virtual void _Run() = 0;
};
