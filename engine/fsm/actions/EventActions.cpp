// Built-in actions that branch by sending events.
#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/fsm/FsmActionRegistry.h"

namespace qv {
namespace {

// Sends `event` on the frame after the state was entered, then finishes.
class NextFrameEventAction : public FsmAction {
public:
    FsmEvent event;

    void OnEnter() override { enteredFrame_ = Time::frameCount(); }
    void OnUpdate() override {
        if (Time::frameCount() == enteredFrame_) return;
        Finish();
        SendEvent(event);
    }

private:
    std::uint64_t enteredFrame_ = 0;
};

// Sends one of `events`, drawn by `weights` (all equal when left out), then finishes.
class RandomEventAction : public FsmAction {
public:
    std::vector<FsmEvent> events;
    std::vector<FsmFloat> weights;

    std::string CheckSettings() const override {
        if (!weights.empty() && weights.size() != events.size())
            return "\"weights\" needs one entry per event (" + std::to_string(events.size()) + ")";
        return {};
    }
    void OnEnter() override {
        Finish();
        float total = 0;
        std::size_t chosen = events.size();
        for (std::size_t i = 0; i < events.size(); ++i)
            if (Weight(i) > 0) {
                total += Weight(i);
                chosen = i;  // the last weighted event also takes a draw that lands exactly on the total
            }
        if (chosen == events.size()) return;
        float r = Random::Range(0.0f, total);
        for (std::size_t i = 0; i < events.size(); ++i) {
            if (Weight(i) <= 0) continue;
            if (r < Weight(i)) {
                chosen = i;
                break;
            }
            r -= Weight(i);
        }
        SendEvent(events[chosen]);
    }

private:
    float Weight(std::size_t i) const { return weights.empty() ? 1.0f : std::max(0.0f, weights[i].Value()); }
};

}  // namespace

QV_FSM_ACTION_AS(NextFrameEventAction, "NextFrameEvent") { a.Setting("event", &NextFrameEventAction::event); }

QV_FSM_ACTION_AS(RandomEventAction, "RandomEvent") {
    a.Setting("events", &RandomEventAction::events).Setting("weights", &RandomEventAction::weights);
}

}  // namespace qv
