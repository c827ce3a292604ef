/*
 * Passes an action's requests on to its state machine, adding the action's state index to events
 * so the machine knows which state sent them. machine_ must be set before any call. None events
 * are dropped here.
 */
#include "engine/fsm/FsmAction.h"

#include "engine/fsm/StateMachine.h"

namespace qv {

GameObject& FsmAction::owner() const { return machine_->gameObject(); }
FsmVariables& FsmAction::variables() const { return machine_->variables(); }
const std::string& FsmAction::stateName() const { return machine_->StateName(state_); }

void FsmAction::SendEvent(const FsmEvent& event) {
    if (!event.IsNone()) machine_->SendFromAction(event.index(), state_);
}

void FsmAction::SendEvent(std::string_view eventName) {
    machine_->SendFromAction(machine_->FindEvent(eventName), state_);
}

void FsmAction::SendEventAfter(const FsmEvent& event, float seconds) {
    if (!event.IsNone()) machine_->SendFromActionAfter(event.index(), state_, seconds);
}

}  // namespace qv
