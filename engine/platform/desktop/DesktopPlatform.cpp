#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/platform/WindowPlatform.h"
#include "engine/platform/WindowState.h"
#include "engine/render/Texture.h"

namespace qv {

namespace {

bool IsInvisibleDriver(const char* driver) {
    return SDL_strcasecmp(driver, "offscreen") == 0 || SDL_strcasecmp(driver, "dummy") == 0;
}

// A desktop window waits out the rest of each frame when the game asks for a frame rate, and keeps its
// size and full-screen state for the next run.
class DesktopPlatform final : public SdlPlatform {
public:
    DesktopPlatform(Engine& engine, SDL_Window* window, SDL_GLContext context, std::filesystem::path stateFile,
                    WindowState state, bool reopenedAtKeptSize)
        : SdlPlatform(engine, window, context),
          frameDeadline_(std::chrono::steady_clock::now()),
          stateFile_(std::move(stateFile)),
          state_(state),
          holdKeptSize_(reopenedAtKeptSize) {}

    ~DesktopPlatform() override {
        if (stateFile_.empty()) return;
        state_.fullscreen = engine().screen().fullScreen;
        SaveWindowState(stateFile_, state_);
    }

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

    void OnResized() override { KeepWindowedSize(); }

    void ApplyScreenRequests() override {
        Screen& screen = engine().screen();
        if (!screen.resolutionRequested) return;
        // The size the game asks for as it starts would undo the one the player left the window at.
        if (std::exchange(holdKeptSize_, false) && !screen.fullScreen) {
            screen.resolutionRequested = false;
            RefreshScreenSize();
            return;
        }
        SdlPlatform::ApplyScreenRequests();
        KeepWindowedSize();
    }

    // The size to reopen at is the one out of full screen.
    void KeepWindowedSize() {
        if (SDL_GetWindowFlags(window()) & SDL_WINDOW_FULLSCREEN) return;
        int w = 0, h = 0;
        SDL_GetWindowSize(window(), &w, &h);
        if (w >= WindowState::kSmallest && h >= WindowState::kSmallest) {
            state_.width = w;
            state_.height = h;
        }
    }

    std::chrono::steady_clock::time_point frameDeadline_;
    std::filesystem::path stateFile_;
    WindowState state_;
    bool holdKeptSize_;
};

// The kept state, held within the display it opens on; `kept` tells whether there was one.
WindowState StartingState(const WindowOptions& options, bool& kept) {
    WindowState state{options.width, options.height, options.fullscreen};
    kept = false;
    if (options.stateFile.empty()) return state;
    if (const std::optional<WindowState> saved = LoadWindowState(options.stateFile)) {
        state = *saved;
        state.fullscreen = saved->fullscreen || options.fullscreen;
        kept = true;
    }
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        state.width = std::min(state.width, usable.w);
        state.height = std::min(state.height, usable.h);
    }
    return state;
}

// The icon on the window's title bar and task switcher, from the game's own picture.
void SetWindowIcon(SDL_Window* window, const std::string& icon) {
    if (icon.empty()) return;
    const std::shared_ptr<Texture> picture = Texture::Load(icon);
    if (!picture || picture->pixels().empty()) return;
    // Pictures are kept bottom row first, the way GL reads them; a window icon is top row first.
    const int w = picture->width(), h = picture->height();
    std::vector<std::uint8_t> rows(picture->pixels().size());
    for (int y = 0; y < h; ++y)
        std::copy_n(picture->pixels().begin() + static_cast<std::ptrdiff_t>(h - 1 - y) * w * 4, w * 4,
                    rows.begin() + static_cast<std::ptrdiff_t>(y) * w * 4);
    if (SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormatFrom(rows.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32)) {
        SDL_SetWindowIcon(window, surface);
        SDL_FreeSurface(surface);
    }
}

}  // namespace

std::unique_ptr<Platform> CreateWindowPlatform(Engine& engine, const WindowOptions& options) {
    SetSdlInputHints();
    if (!options.appId.empty()) {
        // Read by SDL's X11 and Wayland drivers as the window's class and app id, so the desktop matches
        // the window to the menu entry; a value the user set stays.
        setenv("SDL_VIDEO_X11_WMCLASS", options.appId.c_str(), 0);
        setenv("SDL_VIDEO_WAYLAND_WMCLASS", options.appId.c_str(), 0);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Error(std::string("No display could be opened (") + SDL_GetError() +
                   "); run with --headless or start a display server");
        return nullptr;
    }
    // Without a display SDL falls back to drivers that show nothing; a game run there would play unseen.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (driver && IsInvisibleDriver(driver) && !(asked && SDL_strcasecmp(asked, driver) == 0)) {
        Log::Error(std::string("No display could be opened (only SDL's \"") + driver + "\" video driver is available)");
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    bool kept = false;
    const WindowState state = StartingState(options, kept);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (state.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          state.width, state.height, flags);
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
    SetWindowIcon(window, options.icon);
    return std::make_unique<DesktopPlatform>(engine, window, context, options.stateFile, state, kept);
}

}  // namespace qv
