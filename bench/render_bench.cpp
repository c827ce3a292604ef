/*
 * Times whole frames drawn through a real OpenGL window, from a fixed scene of meshes, particles
 * and UI. The display must exist before the window, and the engine before the platform that is
 * handed to it. The scene is then stepped untimed until its particle count is steady, and only
 * after that are frames measured. Without a display or window the benchmark is skipped with an
 * error.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/WindowPlatform.h"
#include "engine/platform/VirtualDisplay.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using namespace qv;

// A stage-like frame: 300 primitive meshes, 2,000 live particles, 100 UI elements (images and texts).
void BuildScene() {
    GameObject* cam = GameObject::Create("Camera");
    cam->transform().SetPosition({0, 18, -18});
    cam->transform().SetEulerAngles({45, 0, 0});
    cam->AddComponent<Camera>();
    GameObject::Create("Sun")->AddComponent<Light>()->transform().SetEulerAngles({50, 30, 0});

    const auto material = std::make_shared<Material>();
    material->color = {0.8f, 0.4f, 0.2f, 1};
    for (int i = 0; i < 300; ++i) {
        GameObject* go = GameObject::Create("Mesh");
        // Twenty columns by fifteen rows, one unit apart: mesh 299 lands at x 9, z 7.
        go->transform().SetPosition({static_cast<float>(i % 20) - 10, 0.5f, static_cast<float>(i / 20) - 7});
        auto* mr = go->AddComponent<MeshRenderer>();
        mr->mesh = static_cast<PrimitiveMesh>(i % 5);
        mr->sharedMaterial = material;
        go->AddComponent<BlobShadow>();
    }
    for (int i = 0; i < 4; ++i) {
        auto* ps = GameObject::Create("Fx")->AddComponent<ParticleSystem>();
        ps->transform().SetPosition({static_cast<float>(i) * 4 - 6, 1, 0});
        // 500 a second living one second gives 500 live particles, just the maximum, so the four
        // systems hold 2,000.
        ps->emissionRate = 500;
        ps->startLifetime = 1;
        ps->maxParticles = 500;
    }
    GameObject* canvas = GameObject::Create("UI");
    canvas->AddComponent<Canvas>();
    for (int i = 0; i < 100; ++i) {
        GameObject* go = GameObject::Create("Widget", &canvas->transform());
        auto* rt = go->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = {0, 0};
        // Steps of 120 by 70 leave 10 units between widgets of 110 by 60; widget 37 sits at 900,
        // 250.
        rt->anchoredPosition = {60.0f + static_cast<float>(i % 10) * 120, 40.0f + static_cast<float>(i / 10) * 70};
        rt->sizeDelta = {110, 60};
        if (i % 2 == 0) {
            auto* img = go->AddComponent<Image>();
            img->color = {0.2f, 0.3f, 0.6f, 0.8f};
            // Of the 50 images, the 25 whose index divides by four use the radial fill.
            img->fillMethod = i % 4 == 0 ? Image::FillMethod::Radial360 : Image::FillMethod::None;
            img->fillAmount = 0.7f;
        } else {
            go->AddComponent<Text>()->text = "HP 1,234 / 체력";
        }
    }
}

void BM_RenderFrame(benchmark::State& state) {
    std::string why;
    if (!EnsureVirtualDisplay(why)) {
        state.SkipWithError(("no display server: " + why).c_str());
        return;
    }
    Engine engine;
    WindowOptions options;
    // With vsync on, the swap would wait for the display and hide the frame's own cost.
    options.vsync = false;
    auto platform = CreateWindowPlatform(engine, options);
    if (!platform) {
        state.SkipWithError("no OpenGL window could be opened");
        return;
    }
    engine.SetPlatform(std::move(platform));
    engine.screen().targetFrameRate = 0;
    BuildScene();
    // 70 frames are about 1.17 seconds, longer than the one-second particle lifetime.
    engine.StepFrames(70, 1.0 / 60);  // particle systems fill up
    for (auto _ : state) engine.Step(1.0 / 60);
    // Read after the loop, so the counters are not averaged over the frames.
    const RenderStats& s = engine.GetSystem<RenderSystem>().stats;
    state.counters["draw_calls"] = s.drawCalls;
    state.counters["meshes"] = s.meshes;
}
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
