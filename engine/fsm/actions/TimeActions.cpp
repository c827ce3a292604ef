// Built-in actions that wait.
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/fsm/FsmActionRegistry.h"

namespace qv {
namespace {

// Waits `time` seconds of scaled time (real time with `realTime`), then sends `finishEvent` and finishes.
class WaitAction : public FsmAction {
public:
    FsmFloat time = 1.0f;
    FsmEvent finishEvent;
    bool realTime = false;

    void OnEnter() override {
        duration_ = Duration();
        start_ = Now();
        if (duration_ <= 0) Done();
    }
    void OnUpdate() override {
        // The tolerance absorbs the rounding of summed frame times.
        if (Now() - start_ + 1e-6 >= duration_) Done();
    }

protected:
    virtual double Duration() const { return time.Value(); }

private:
    double Now() const {
        const Clock& clock = Engine::Get().clock();
        return realTime ? clock.unscaledTime : clock.time;
    }
    void Done() {
        Finish();
        SendEvent(finishEvent);
    }

    double duration_ = 0;
    double start_ = 0;
};

// Waits a time drawn between `min` and `max` each time the state is entered.
class RandomWaitAction : public WaitAction {
public:
    FsmFloat min = 0.0f;
    FsmFloat max = 1.0f;

protected:
    double Duration() const override { return Random::Range(min.Value(), max.Value()); }
};

// Sends `event` to its own graph, after `delay` seconds of scaled time; finishes once it has sent it.
class SendEventAction : public WaitAction {
public:
    SendEventAction() { time = 0.0f; }
};

}  // namespace

QV_FSM_ACTION_AS(WaitAction, "Wait") {
    a.Setting("time", &WaitAction::time)
        .Setting("finishEvent", &WaitAction::finishEvent)
        .Setting("realTime", &WaitAction::realTime);
}

QV_FSM_ACTION_AS(RandomWaitAction, "RandomWait") {
    a.Setting("min", &RandomWaitAction::min)
        .Setting("max", &RandomWaitAction::max)
        .Setting("finishEvent", &RandomWaitAction::finishEvent)
        .Setting("realTime", &RandomWaitAction::realTime);
}

QV_FSM_ACTION_AS(SendEventAction, "SendEvent") {
    a.Setting("event", &SendEventAction::finishEvent)
        .Setting("delay", &SendEventAction::time)
        .Setting("realTime", &SendEventAction::realTime);
}

}  // namespace qv
