/*
 * Measures an engine frame in which a thousand objects are each turned by one component and moved
 * by another, and reports the heap allocations per frame beside the time.
 */
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace {

class Spinner : public qv::Component {
public:
    void Update() override { transform().SetLocalEulerAngles({0, angle_ += 90.0f * qv::Time::deltaTime(), 0}); }

private:
    float angle_ = 0;
};

class Bobber : public qv::Component {
public:
    void Update() override {
        phase_ += qv::Time::deltaTime();
        // Subtracting the whole part makes a sawtooth: a phase of 2.25 gives a height of 0.25.
        transform().SetLocalPosition({0, phase_ - static_cast<int>(phase_), 0});
    }

private:
    float phase_ = 0;
};

// One frame of a scene with 1,000 objects, each with two updating components.
void BM_FrameOf1000Objects(benchmark::State& state) {
    qv::Engine engine;
    for (int i = 0; i < 1000; ++i) {
        qv::GameObject* go = qv::GameObject::Create("Object" + std::to_string(i));
        go->AddComponent<Spinner>();
        go->AddComponent<Bobber>();
    }
    engine.StepFrames(3, 1.0 / 60);  // past the starts, into the steady state
    // Taken after the warm-up, so creating and starting the objects is not counted.
    const std::size_t before = AllocationCount();
    for (auto _ : state) engine.Step(1.0 / 60);
    // Items are component updates, 1,000 objects times two, not frames.
    state.SetItemsProcessed(state.iterations() * 2000);
    state.counters["allocs/frame"] =
        static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FrameOf1000Objects)->Unit(benchmark::kMicrosecond);

}  // namespace
