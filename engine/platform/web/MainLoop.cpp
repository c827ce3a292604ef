#include "engine/platform/MainLoop.h"

#include <emscripten.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace qv {

namespace {

struct WebLoop {
    Engine* engine = nullptr;
    LoopOptions options;
    std::uint64_t frames = 0;
    double lastMs = 0;
    int sceneHandle = 0;
};

// The page reads the running scene's name from Module.sceneName (tools that time or drive the page
// wait for a scene by it).
void PublishScene(WebLoop& loop) {
    const Scene& scene = loop.engine->scenes().activeScene();
    if (scene.handle() == loop.sceneHandle) return;
    loop.sceneHandle = scene.handle();
    EM_ASM({ Module.sceneName = UTF8ToString($0); }, scene.name().c_str());
}

void RunFrame(void* state) {
    WebLoop& loop = *static_cast<WebLoop*>(state);
    const double nowMs = emscripten_get_now();
    const double delta = loop.options.fixedDelta > 0 ? loop.options.fixedDelta
                         : loop.frames == 0          ? 1.0 / 60.0
                                                     : (nowMs - loop.lastMs) / 1000.0;
    loop.lastMs = nowMs;
    loop.engine->Step(delta);
    ++loop.frames;
    PublishScene(loop);
    if (loop.engine->quitRequested() || (loop.options.maxFrames != 0 && loop.frames >= loop.options.maxFrames)) {
        emscripten_cancel_main_loop();
        loop.engine->NotifyQuit();
    }
}

}  // namespace

// The browser calls the game once per display refresh; main() never returns, so the engine and
// everything on main's stack stay alive for the page's whole life.
std::uint64_t RunMainLoop(Engine& engine, const LoopOptions& options) {
    static WebLoop loop;
    loop.engine = &engine;
    loop.options = options;
    emscripten_set_main_loop_arg(RunFrame, &loop, 0, 1);
    return loop.frames;
}

}  // namespace qv
