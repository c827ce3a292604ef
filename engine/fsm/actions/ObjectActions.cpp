// Built-in actions on scene objects, and logging.
#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/fsm/FsmActionRegistry.h"
#include "engine/fsm/StateMachine.h"

namespace qv {
namespace {

// Stores the distance between two objects' world positions; nothing while either is missing.
class GetDistanceAction : public FsmEveryFrameAction {
public:
    FsmOwner from;
    FsmObject to;
    FsmFloat store;

protected:
    void Run() override {
        GameObject* a = from.Get();
        GameObject* b = to.Value().get();
        if (a && b) store.Set(glm::distance(a->transform().position(), b->transform().position()));
    }
};

// Switches an object on or off; with `resetOnExit` the opposite happens when the state is left.
class ActivateObjectAction : public FsmAction {
public:
    FsmOwner object;
    FsmBool activate = true;
    bool resetOnExit = false;

    void OnEnter() override {
        target_ = object.Get();
        applied_ = activate.Value();
        if (target_) target_->SetActive(applied_);
        Finish();
    }
    void OnExit() override {
        if (resetOnExit && target_) target_->SetActive(!applied_);
    }

private:
    Ref<GameObject> target_;
    bool applied_ = true;
};

// Writes `text` to the engine log, prefixed with the object, graph and state.
class LogAction : public FsmAction {
public:
    FsmString text;
    std::string level = "info";

    std::string CheckSettings() const override {
        if (level != "info" && level != "warning" && level != "error")
            return "\"level\" is \"info\", \"warning\" or \"error\", not \"" + level + "\"";
        return {};
    }
    void OnEnter() override {
        const LogLevel l = level == "error" ? LogLevel::Error : level == "warning" ? LogLevel::Warning : LogLevel::Info;
        Log::Write(l, owner().name() + "/" + fsm().graphName() + "/" + stateName() + ": " + text.Value());
        Finish();
    }
};

}  // namespace

QV_FSM_ACTION_AS(GetDistanceAction, "GetDistance") {
    a.Setting("from", &GetDistanceAction::from)
        .Setting("to", &GetDistanceAction::to)
        .VariableSetting("store", &GetDistanceAction::store)
        .Setting("everyFrame", &GetDistanceAction::everyFrame);
}

QV_FSM_ACTION_AS(ActivateObjectAction, "ActivateObject") {
    a.Setting("object", &ActivateObjectAction::object)
        .Setting("activate", &ActivateObjectAction::activate)
        .Setting("resetOnExit", &ActivateObjectAction::resetOnExit);
}

QV_FSM_ACTION_AS(LogAction, "Log") { a.Setting("text", &LogAction::text).Setting("level", &LogAction::level); }

}  // namespace qv
