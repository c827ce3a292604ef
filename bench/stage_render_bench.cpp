#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "bench/StageBench.h"
#include "engine/core/GameObject.h"
#include "engine/platform/WindowPlatform.h"
#include "engine/platform/VirtualDisplay.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "game/account/UGlobalData.h"

namespace {

using Clock = std::chrono::steady_clock;

// The window platform with the time of each Present (the swap) summed.
class FTimedPlatform final : public qv::Platform {
public:
    explicit FTimedPlatform(std::unique_ptr<qv::Platform> inner) : _inner(std::move(inner)) {}
    bool IsHeadless() const override { return _inner->IsHeadless(); }
    bool PollEvents() override { return _inner->PollEvents(); }
    void Present() override {
        const Clock::time_point start = Clock::now();
        _inner->Present();
        presentSeconds += std::chrono::duration<double>(Clock::now() - start).count();
    }
    bool OpenURL(const std::string& url) override { return _inner->OpenURL(url); }

    double presentSeconds = 0;

private:
    std::unique_ptr<qv::Platform> _inner;
};

// The floor of any frame on this device: the window cleared and shown, nothing drawn. Timed between stage
// frames so both see the same load on the machine.
double ClearOnlyFrameSeconds(qv::Platform& platform, int width, int height) {
    const Clock::time_point start = Clock::now();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    platform.Present();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The stage "Bench_Stress" with a number of live monsters of the first waves (20: the design load), their
// projectiles, the player's shots with extra bullets, bounces and trails, the HUD, drawn in a 1280x720 window
// on the private virtual display, i.e. Mesa's software rasteriser where no GPU is present. `vs_clear` is the
// frame's time over a clear-only frame's (`clear_ms`) measured in turns with it: the figure the budgets use.
// split:0: plain frames, the wall time is the frame time. split:1: the device is waited for after every
// pass so the counters split the frame (simulation, scene, world, particles, glow, UI, present); its total is
// above the plain frame's. quality: the player's frame-quality choice (0 and 1, the default: blob shadows;
// 2: shadow maps and glow).
void BM_StageRenderFrame(benchmark::State& state) {
    std::string why;
    if (!qv::EnsureVirtualDisplay(why)) {
        state.SkipWithError(("no display server: " + why).c_str());
        return;
    }
    FStageBench bench;
    qv::Engine& engine = bench.engine();
    qv::WindowOptions options;
    options.vsync = false;
    options.resizable = false;
    auto window = qv::CreateWindowPlatform(engine, options);
    if (!window) {
        state.SkipWithError("no OpenGL window could be opened");
        return;
    }
    auto timed = std::make_unique<FTimedPlatform>(std::move(window));
    FTimedPlatform* platform = timed.get();
    engine.SetPlatform(std::move(timed));
    engine.screen().targetFrameRate = 0;
    bench.Enter(static_cast<int>(state.range(1)));
    engine.screen().targetFrameRate = 0;  // the stage applies the player's frame cap (50 by default): unbounded here
    qv::RenderSystem& render = qv::RenderSystem::Get();
    render.quality = UGlobalData::RenderQualityFor(static_cast<int>(state.range(2)));
    for (int i = 0; i < 120; ++i) bench.Frame();  // the abilities' bullets fill the air

    render.finishEachPass = state.range(0) == 1;
    render.keepFrames = false;  // as the game plays: straight to the window
    qv::RenderTimings sum;
    double frameSeconds = 0;
    platform->presentSeconds = 0;
    FProjectileTally projectiles;
    std::size_t live = 0, meshes = 0, particles = 0, drawCalls = 0;
    double clearSeconds = 0;
    std::size_t clearFrames = 0, frame = 0;
    const std::size_t allocationsBefore = bench.StepAllocations();
    for (auto _ : state) {
        if (frame++ % 4 == 0) {
            state.PauseTiming();
            clearSeconds += ClearOnlyFrameSeconds(*platform, engine.screen().width, engine.screen().height);
            ++clearFrames;
            state.ResumeTiming();
        }
        const Clock::time_point start = Clock::now();
        bench.Frame();
        frameSeconds += std::chrono::duration<double>(Clock::now() - start).count();
        const qv::RenderTimings& t = render.timings;
        sum.scene += t.scene;
        sum.world += t.world;
        sum.particles += t.particles;
        sum.ui += t.ui;
        sum.post += t.post;
        sum.blit += t.blit;
        live += bench.Live();
        projectiles.Sample(state, bench);
        meshes += static_cast<std::size_t>(render.stats.meshes);
        for (const qv::ParticleSystem* ps : render.particleSystems.items())
            particles += static_cast<std::size_t>(ps->particleCount());
        drawCalls += static_cast<std::size_t>(render.stats.drawCalls);
    }
    render.finishEachPass = false;

    const double frames = static_cast<double>(state.iterations());
    const auto ms = [frames](double seconds) { return seconds * 1000 / frames; };
    const double drawn = sum.scene + sum.world + sum.particles + sum.post + sum.ui + sum.blit;
    state.counters["sim_ms"] = ms(frameSeconds - drawn - platform->presentSeconds);
    state.counters["scene_ms"] = ms(sum.scene);
    state.counters["world_ms"] = ms(sum.world);
    state.counters["particles_ms"] = ms(sum.particles);
    state.counters["post_ms"] = ms(sum.post);
    state.counters["ui_ms"] = ms(sum.ui);
    state.counters["present_ms"] = ms(sum.blit + platform->presentSeconds);
    state.counters["blit_ms"] = ms(sum.blit);
    state.counters["fps"] = frames / frameSeconds;
    const double clearFrame = clearSeconds / static_cast<double>(std::max<std::size_t>(1, clearFrames));
    state.counters["clear_ms"] = clearFrame * 1000;
    state.counters["vs_clear"] = frameSeconds / frames / clearFrame;
    state.counters["monsters"] = static_cast<double>(live) / frames;
    projectiles.Report(state);
    state.counters["meshes"] = static_cast<double>(meshes) / frames;
    state.counters["particles"] = static_cast<double>(particles) / frames;
    state.counters["draw_calls"] = static_cast<double>(drawCalls) / frames;
    state.counters["allocs/frame"] = static_cast<double>(bench.StepAllocations() - allocationsBefore) / frames;

    // QV_BENCH_STAGE_SHOT=file.png keeps one more frame for a look.
    if (const char* shot = std::getenv("QV_BENCH_STAGE_SHOT"); shot && *shot && state.range(0) == 0) {
        render.keepFrames = true;
        bench.Frame();
        render.SaveScreenshot(shot);
    }
}
BENCHMARK(BM_StageRenderFrame)
    ->ArgNames({"split", "monsters", "quality"})
    ->ArgsProduct({{0, 1}, {20, 500}, {1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);

}  // namespace
