#pragma once
#include <gtest/gtest.h>

#include <string_view>

#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

namespace qv::test {

// Boots a fresh headless engine per test; steps exact deltas.
class EngineTest : public ::testing::Test {
protected:
    EngineTest() { Resources::ClearCache(); }

    void Step(double dt = 0.02) { engine.Step(dt); }
    void StepFrames(int frames, double dt = 0.02) { engine.StepFrames(frames, dt); }

    // Instantiates a template given as JSON text; none (with the error in the log) on failure.
    GameObject* InstantiateJson(std::string_view json, Transform* parent = nullptr) {
        std::unique_ptr<Template> parsed;
        if (ParseResult r = ParseTemplate(json, "inline", parsed); !r) {
            Log::Error(r.error);
            return nullptr;
        }
        return Resources::Instantiate(*parsed, parent);
    }
    bool LoadSceneJson(std::string_view name, std::string_view json) {
        return engine.scenes().LoadSceneFromText(name, json);
    }

    Engine engine;
};

}  // namespace qv::test
