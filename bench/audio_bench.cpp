/*
 * Measures an engine frame in which a listener and 200 looping sources all change position, and
 * reports time and heap allocations per frame. Every source shares one clip made in memory. The
 * moves happen inside the timed loop, just before the step, so their cost is included.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace {

// One frame of the audio system keeping 200 moving positional sources (and a moving listener) in step.
void BM_AudioFrameOf200MovingSources(benchmark::State& state) {
    qv::Engine engine;
    const auto clip = qv::AudioClip::Create("Bench/Tone", 1, 22050, std::vector<std::int16_t>(22050 * 2, 1000));
    qv::GameObject* camera = qv::GameObject::Create("Camera");
    camera->AddComponent<qv::AudioListener>();
    std::vector<qv::Transform*> movers;
    for (int i = 0; i < 200; ++i) {
        qv::GameObject* go = qv::GameObject::Create("Speaker");
        auto* source = go->AddComponent<qv::AudioSource>();
        source->clip = clip;
        // Looping keeps the sources playing for however many iterations the benchmark chooses;
        // otherwise later frames would have fewer playing sources to serve.
        source->loop = true;
        source->spatialBlend = 1;
        source->Play();
        movers.push_back(&go->transform());
    }
    engine.StepFrames(3, 1.0 / 60);
    // Read after the untimed frames, so set-up allocations do not count towards the average.
    const std::size_t before = AllocationCount();
    float t = 0;
    for (auto _ : state) {
        t += 0.01f;
        camera->transform().SetPosition({t, 0, 0});
        // Each source keeps its own x and shares z with the rest, so no position repeats that of
        // the frame before.
        for (std::size_t i = 0; i < movers.size(); ++i) movers[i]->SetPosition({static_cast<float>(i), 0, t});
        engine.Step(1.0 / 60);
    }
    state.SetItemsProcessed(state.iterations() * 200);
    state.counters["allocs/frame"] =
        static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_AudioFrameOf200MovingSources)->Unit(benchmark::kMicrosecond);

}  // namespace
