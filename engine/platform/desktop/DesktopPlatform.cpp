#include <SDL.h>

#include <chrono>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/platform/WindowPlatform.h"

namespace qv {

namespace {

// A desktop window waits out the rest of each frame when the game asks for a frame rate.
class DesktopPlatform final : public SdlPlatform {
public:
    DesktopPlatform(Engine& engine, SDL_Window* window, SDL_GLContext context)
        : SdlPlatform(engine, window, context), frameDeadline_(std::chrono::steady_clock::now()) {}

private:
    void PaceFrame() override {
        const int target = engine().screen().targetFrameRate;
        if (target <= 0) return;
        using namespace std::chrono;
        const auto period = duration_cast<steady_clock::duration>(duration<double>(1.0 / target));
        frameDeadline_ += period;
        const auto now = steady_clock::now();
        if (frameDeadline_ > now) {
            std::this_thread::sleep_until(frameDeadline_);
        } else if (now - frameDeadline_ > period) {
            frameDeadline_ = now;  // fell behind (a load or a breakpoint): do not rush to catch up
        }
    }

    std::chrono::steady_clock::time_point frameDeadline_;
};

}  // namespace

std::unique_ptr<Platform> CreateWindowPlatform(Engine& engine, const WindowOptions& options) {
    SetSdlInputHints();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Error(std::string("No display could be opened (") + SDL_GetError() +
                   "); run with --headless or start a display server");
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          options.width, options.height, flags);
    if (!window) {
        Log::Error(std::string("The game window could not be opened: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        Log::Error(std::string("OpenGL 3.3 is not available: ") + SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
        return nullptr;
    }
    SDL_GL_MakeCurrent(window, context);
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    return std::make_unique<DesktopPlatform>(engine, window, context);
}

}  // namespace qv
