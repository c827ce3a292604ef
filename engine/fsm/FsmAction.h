#pragma once
#include <string>
#include <string_view>

#include "engine/fsm/FsmValue.h"

namespace qv {

class GameObject;
class StateMachine;

// Base of every state action, built-in or the game's. A state's actions enter in order when the
// state becomes active, tick while they have not finished, and all exit when the state is left.
// When every action of a state has finished, the state sends "FINISHED".
class FsmAction {
public:
    virtual ~FsmAction() = default;

    // Settings' defaults; runs once when the action is made, before the graph's settings apply.
    virtual void OnReset() {}
    virtual void OnEnter() {}
    // Every frame, every fixed step and after every frame, until the action finishes.
    virtual void OnUpdate() {}
    virtual void OnFixedUpdate() {}
    virtual void OnLateUpdate() {}
    // When the state is left or the graph stops, finished or not.
    virtual void OnExit() {}

    // Checks settings against each other once they are read; a message makes the graph fail to load.
    virtual std::string CheckSettings() const { return {}; }

    bool finished() const { return finished_; }

    GameObject& owner() const;
    StateMachine& fsm() const { return *machine_; }
    FsmVariables& variables() const;
    const std::string& stateName() const;

protected:
    void Finish() { finished_ = true; }
    // Events go to this action's own graph; they are handled after the current pass over the
    // state's actions, and only while this action's state is still active.
    void SendEvent(const FsmEvent& event);
    void SendEvent(std::string_view eventName);
    // After a delay in scaled time; cancelled when the state is left.
    void SendEventAfter(const FsmEvent& event, float seconds);

private:
    friend class StateMachine;
    StateMachine* machine_ = nullptr;
    int state_ = -1;
    bool finished_ = false;
};

// An action that does its work on entering and, when `everyFrame` is set, again every frame;
// otherwise it finishes at once.
class FsmEveryFrameAction : public FsmAction {
public:
    bool everyFrame = false;

    void OnEnter() override {
        Run();
        if (!everyFrame) Finish();
    }
    void OnUpdate() override { Run(); }

protected:
    virtual void Run() = 0;
};

}  // namespace qv
