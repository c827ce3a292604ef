#include <SDL.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/platform/WindowPlatform.h"

namespace qv {

namespace {

// The page's canvas. The page sizes it (it fills the window); SDL gives it the page's size times the
// device's pixel ratio and reports each resize and rotation. The browser paces frames itself (one per
// display refresh), so nothing waits here.
class WebPlatform final : public SdlPlatform {
public:
    using SdlPlatform::SdlPlatform;

private:
    // A page has no window size of its own to choose: only full screen is the game's to ask for.
    void ApplyScreenRequests() override {
        Screen& s = engine().screen();
        if (!s.resolutionRequested) return;
        s.resolutionRequested = false;
        SetFullscreen(s.fullScreen);
    }
};

}  // namespace

std::unique_ptr<Platform> CreateWindowPlatform(Engine& engine, const WindowOptions& options) {
    SetSdlInputHints();
    // Keys go to the game only while the canvas has the focus, so the rest of the page keeps its own.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Error(std::string("The page's canvas could not be used: ") + SDL_GetError());
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                          options.width, options.height, flags);
    if (!window) {
        Log::Error(std::string("The page's canvas could not be used: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        Log::Error(std::string("WebGL2 is not available in this browser: ") + SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
        return nullptr;
    }
    SDL_GL_MakeCurrent(window, context);
    return std::make_unique<WebPlatform>(engine, window, context);
}

}  // namespace qv
