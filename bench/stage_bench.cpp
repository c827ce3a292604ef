#include <benchmark/benchmark.h>

#include <array>
#include <map>
#include <string>
#include <string_view>

#include "bench/StageBench.h"
#include "engine/core/FrameProfile.h"

namespace {

void RunStage(benchmark::State& state) {
    FStageBench bench(static_cast<int>(state.range(0)));
    FProjectileTally projectiles;
    std::size_t live = 0;
    for (auto _ : state) {
        bench.Frame();
        live += bench.Live();
        projectiles.Sample(state, bench);
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["live_monsters"] = static_cast<double>(live) / frames;
    state.counters["allocs/frame"] = static_cast<double>(bench.StepAllocations()) / frames;
    projectiles.Report(state);
}

// The design load: 20 live monsters, the player firing at them, the mushrooms firing back.
void BM_StageFrame_DesignLoad(benchmark::State& state) { RunStage(state); }
BENCHMARK(BM_StageFrame_DesignLoad)->Arg(20)->Unit(benchmark::kMicrosecond);

// The cap raised far past the design load.
void BM_StageFrame_Stress(benchmark::State& state) { RunStage(state); }
BENCHMARK(BM_StageFrame_Stress)
    ->ArgName("monsters")
    ->Arg(100)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(300);

// Which subsystem a profiled system or component type belongs to; by type name, first match wins.
// The rest (game components, starts, routines, destroys) counts as "other".
struct FSubsystem {
    std::string_view counter;
    std::array<std::string_view, 6> names;
};
constexpr std::array<FSubsystem, 7> kSubsystems{{
    {"collision", {"qv::PhysicsWorld", "qv::CharacterController", "Collider"}},
    {"navigation", {"qv::NavWorld", "qv::NavMeshAgent"}},
    {"state_machines", {"qv::StateMachine"}},
    {"animation", {"qv::AnimationSystem", "qv::Animator", "UAniEvent"}},
    {"projectiles", {"URemoteActor"}},
    {"ui", {"qv::UiSystem", "qv::Canvas", "qv::Text", "qv::Image", "UI_", "UIB_"}},
    {"rendering",
     {"qv::RenderSystem", "qv::MeshRenderer", "qv::BlobShadow", "qv::ParticleSystem", "qv::Camera", "qv::WorldText"}},
}};

std::string_view SubsystemOf(std::string_view typeName) {
    for (const FSubsystem& s : kSubsystems)
        for (std::string_view name : s.names)
            if (!name.empty() && typeName.find(name) != std::string_view::npos) return s.counter;
    return "other";
}

// The share of a stage frame each subsystem takes, from the engine's frame profile. Timing every call
// adds its own cost, so the frame time here is above the plain benchmarks'; the shares are what counts.
void BM_StageFrame_Subsystems(benchmark::State& state) {
    FStageBench bench(static_cast<int>(state.range(0)));
    qv::FrameProfile& profile = bench.engine().profile();
    profile.SetEnabled(true);
    profile.Reset();
    for (auto _ : state) bench.Frame();
    profile.SetEnabled(false);

    std::map<std::string_view, double> seconds{{"other", 0}};
    for (const FSubsystem& s : kSubsystems) seconds[s.counter] = 0;  // every subsystem reported, idle ones as 0
    double total = 0;
    for (const qv::FrameProfile::Entry& e : profile.entries()) {
        seconds[SubsystemOf(e.name)] += e.seconds;
        total += e.seconds;
    }
    const double frames = static_cast<double>(profile.frames());
    state.counters["profiled_ms"] = total * 1000 / frames;
    for (const auto& [name, s] : seconds) {
        state.counters[std::string(name) + "_ms"] = s * 1000 / frames;
        state.counters[std::string(name) + "_pct"] = total > 0 ? 100 * s / total : 0;
    }
}
BENCHMARK(BM_StageFrame_Subsystems)
    ->ArgName("monsters")
    ->Arg(20)
    ->Arg(500)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(300);

}  // namespace
