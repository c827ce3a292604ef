#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/fsm/FsmActionRegistry.h"
#include "engine/fsm/StateMachine.h"
#include "tests/support/EngineTest.h"

namespace qv::test {

// What probe actions saw, in order: "label:enter", "label:update", "label:exit".
std::vector<std::string>& ProbeJournal();
// The value of each probe's "value" setting, read on every update.
std::vector<float>& ProbeValues();

// A test action that records its calls; it finishes after `finishAfter` updates (0: on entering,
// -1: never), sends `send` while entering and `later` after `delay` seconds. With `allTicks` it
// also records fixed steps ("fixed") and after-frame ticks ("late").
class Probe : public FsmAction {
public:
    std::string label = "p";
    int finishAfter = -1;
    std::vector<FsmEvent> send;
    FsmEvent later;
    float delay = 0;
    bool allTicks = false;
    FsmFloat value = 0.0f;

    void OnEnter() override;
    void OnUpdate() override;
    void OnFixedUpdate() override;
    void OnLateUpdate() override;
    void OnExit() override;

private:
    int updates_ = 0;
};

class GraphTest : public EngineTest {
protected:
    GraphTest() {
        ProbeJournal().clear();
        ProbeValues().clear();
    }
    // A graph from JSON text on a new object (or the given one); it starts with the next frame.
    StateMachine* AddGraph(std::string_view json, GameObject* object = nullptr) {
        if (!object) object = GameObject::Create("Slime");
        auto* machine = object->AddComponent<StateMachine>();
        machine->SetGraphText(json, "test.json");
        return machine;
    }
    std::vector<std::string> TakeJournal() { return std::exchange(ProbeJournal(), {}); }
};

}  // namespace qv::test
