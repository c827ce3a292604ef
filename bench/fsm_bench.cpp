#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/fsm/StateMachine.h"

namespace {

// A chase loop as monsters run it: measure the distance to the target, compare it with the attack
// distance, and wait; the state never finishes, so every frame ticks all three actions.
constexpr const char* kChaseGraph = R"({"name": "Phase0", "events": ["Near", "Rest"],
    "variables": [{"name": "Target", "type": "object"}, {"name": "Distance", "type": "float"},
                  {"name": "AttackDistance", "type": "float", "value": 0.5}],
    "states": [
      {"name": "Chase", "actions": [
         {"type": "GetDistance", "to": {"var": "Target"}, "store": {"var": "Distance"}, "everyFrame": true},
         {"type": "CompareFloat", "a": {"var": "Distance"}, "b": {"var": "AttackDistance"}, "less": "Near",
          "everyFrame": true},
         {"type": "Wait", "time": 1000, "finishEvent": "Rest"}],
       "transitions": {"Near": "Attack", "Rest": "Attack"}},
      {"name": "Attack"}]})";

// One frame of 500 objects, each running a graph whose active state has three actions.
void BM_FrameOf500Graphs(benchmark::State& state) {
    qv::Engine engine;
    qv::GameObject* player = qv::GameObject::Create("Player");
    player->transform().SetPosition({0, 0, 50});
    auto graph = qv::ParseGraph(kChaseGraph, "bench").graph;
    for (int i = 0; i < 500; ++i) {
        qv::GameObject* go = qv::GameObject::Create("Monster" + std::to_string(i));
        go->transform().SetPosition({static_cast<float>(i % 25), 0, static_cast<float>(i / 25)});
        auto* machine = go->AddComponent<qv::StateMachine>();
        machine->SetGraph(graph);
        machine->variables().SetObject("Target", player);
    }
    engine.StepFrames(3, 1.0 / 60);  // past the starts, into the steady state
    for (auto _ : state) engine.Step(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_FrameOf500Graphs)->Unit(benchmark::kMicrosecond);

}  // namespace
