// The state-machine graph loader on any text, and a graph that loads run for a few frames on an object
// of a headless engine, with every event it declares sent once.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/fsm/GraphAsset.h"
#include "engine/fsm/StateMachine.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qv::fuzz::QuietProcess();
    qv::GraphLoadResult loaded = qv::ParseGraph(qv::fuzz::Text(data, size), "fuzz");
    qv::fuzz::Require(static_cast<bool>(loaded.graph) == loaded.errors.empty());
    if (!loaded.graph) return 0;

    qv::Engine engine;
    qv::GameObject* object = qv::GameObject::Create("Fuzz");
    auto* machine = object->AddComponent<qv::StateMachine>();
    if (!machine->SetGraph(loaded.graph)) return 0;
    engine.StepFrames(2, 0.02);
    for (const std::string& event : loaded.graph->events) {
        machine->SendEvent(event);
        engine.Step(0.02);
    }
    engine.StepFrames(2, 0.5);
    return 0;
}
