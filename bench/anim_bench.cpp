/*
 * Measures the cost of one engine frame while 200 copies of a small object tree play the same
 * looping clip. The controller text is parsed once, and the resulting asset is handed to every
 * animator, so parsing stays out of the timing. Setup builds each tree, attaches the animator and
 * starts it; a few untimed frames follow, and the timed loop does nothing but step the engine.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "engine/anim/AnimationAssets.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace {

// A running model: five curves on four parts over a looping clip.
constexpr const char* kController = R"({
  "parameters": [{"name": "AniID", "type": "int", "default": 301}],
  "states": [{"name": "Run", "clip": {"length": 0.8, "loop": true, "curves": [
    {"path": "Body", "property": "position", "interpolation": "smooth",
     "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.4, "value": [0, 0.1, 0]}, {"time": 0.8, "value": [0, 0, 0]}]},
    {"path": "Body", "property": "rotation",
     "keys": [{"time": 0, "value": [0, 0, -5]}, {"time": 0.4, "value": [0, 0, 5]}, {"time": 0.8, "value": [0, 0, -5]}]},
    {"path": "Body/ArmL", "property": "rotation",
     "keys": [{"time": 0, "value": [30, 0, 0]}, {"time": 0.4, "value": [-30, 0, 0]}, {"time": 0.8, "value": [30, 0, 0]}]},
    {"path": "Body/ArmR", "property": "rotation",
     "keys": [{"time": 0, "value": [-30, 0, 0]}, {"time": 0.4, "value": [30, 0, 0]}, {"time": 0.8, "value": [-30, 0, 0]}]},
    {"path": "Body/Head", "property": "scale",
     "keys": [{"time": 0, "value": [1, 1, 1]}, {"time": 0.4, "value": [1.05, 0.95, 1.05]}, {"time": 0.8, "value": [1, 1, 1]}]}
  ]}}]})";

// One frame of 200 animated models, each posing five curves.
void BM_FrameOf200Animators(benchmark::State& state) {
    qv::Engine engine;
    auto controller = qv::ParseController(kController, "bench").asset;
    for (int i = 0; i < 200; ++i) {
        qv::GameObject* model = qv::GameObject::Create("Model" + std::to_string(i));
        // The part names must match the curve paths in the controller text, such as "Body/ArmL",
        // since the clip finds its targets by path below the model.
        qv::Transform* body = &qv::GameObject::Create("Body", &model->transform())->transform();
        for (const char* part : {"ArmL", "ArmR", "Head"}) qv::GameObject::Create(part, body);
        auto* animator = model->AddComponent<qv::Animator>();
        animator->SetController(controller);
        // The start offset grows by 0.005 per model, so model 0 starts at 0, model 50 at 0.25 and
        // model 199 at 0.995.
        animator->Play("Run", static_cast<float>(i) / 200.0f);  // out of step with each other
    }
    engine.StepFrames(3, 1.0 / 60);  // past the first binding
    for (auto _ : state) engine.Step(1.0 / 60);
    // One item is one animator in one frame, so the reported rate is animators per second.
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_FrameOf200Animators)->Unit(benchmark::kMicrosecond);

}  // namespace
