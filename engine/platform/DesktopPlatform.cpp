/*
 * Runs the game's desktop window on SDL2: a factory opens the window and an OpenGL 3.3 core
 * context, and the platform object it returns owns both until destruction. Each poll first applies
 * what the game asked for (a new resolution, text entry on or off), then drains SDL's queue into
 * the engine's input queues. The engine's screen record is shared both ways: the game's wishes are
 * read from it, and the real drawable size and full-screen state are written back. Mouse and
 * fingers both end up as touches in drawable pixels with the origin at the bottom left. Presenting
 * swaps the buffers and then sleeps if a frame rate is set. The windowed size is tracked along the
 * way so that it can be saved on shutdown and used for the next start.
 */
#include "engine/platform/DesktopPlatform.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <optional>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/SdlInputMap.h"
#include "engine/platform/TextInput.h"
#include "engine/platform/WindowState.h"
#include "engine/render/Texture.h"

namespace qv {

namespace {

// The left mouse button is reported as touch 0, so real fingers are numbered from 1 and the two
// never collide.
constexpr int kMouseFinger = 0;

// These SDL drivers run without showing anything. The name must not be null; the caller tests that
// first.
bool IsInvisibleDriver(const char* driver) {
    return SDL_strcasecmp(driver, "offscreen") == 0 || SDL_strcasecmp(driver, "dummy") == 0;
}

class DesktopPlatform final : public Platform {
public:
    // Takes over the window and the context, which must already be created; the engine is borrowed
    // and must outlive this object.
    DesktopPlatform(Engine& engine, SDL_Window* window, SDL_GLContext context, std::filesystem::path stateFile,
                    WindowState state)
        : engine_(engine), window_(window), context_(context), stateFile_(std::move(stateFile)), state_(state) {
        // SDL can start with text input already on, so it is switched off to agree with
        // textInputOn_ starting as false.
        SDL_StopTextInput();
        RefreshScreenSize();
        // Read from the window rather than from the options, so the record matches what was really
        // opened.
        engine_.screen().fullScreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
        float dpi = 0;
        // The engine's own dpi value stays when SDL cannot tell or reports zero.
        if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_), &dpi, nullptr, nullptr) == 0 && dpi > 0)
            engine_.screen().dpi = dpi;
        frameDeadline_ = std::chrono::steady_clock::now();
    }

    // Saves the state first, then releases in dependency order: controllers, context, window, and
    // last the subsystems they all rely on. The saved width and height come from KeepWindowedSize,
    // so quitting in full screen still stores the windowed size.
    ~DesktopPlatform() override {
        if (!stateFile_.empty()) {
            state_.fullscreen = engine_.screen().fullScreen;
            SaveWindowState(stateFile_, state_);
        }
        for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
        SDL_GL_DeleteContext(context_);
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
    }

    bool IsHeadless() const override { return false; }

    // Requests are applied before the queue is read, so resize events they have already caused can
    // be handled in the same call. A quit event makes the result false, but the loop goes on until
    // the queue is empty.
    bool PollEvents() override {
        ApplyScreenRequests();
        SyncTextInput();
        bool open = true;
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (!Handle(e)) open = false;
        }
        return open;
    }

    // The wait comes after the swap, so a finished picture is handed over before the thread
    // sleeps.
    void Present() override {
        SDL_GL_SwapWindow(window_);
        LimitFrameRate();
    }

    bool OpenURL(const std::string& url) override {
        if (SDL_OpenURL(url.c_str()) == 0) return true;
        Log::Error("Cannot open " + url + ": " + SDL_GetError());
        return false;
    }

private:
    // Translates one SDL event; the result is false for a quit request and true for everything
    // else, including ignored events.
    bool Handle(const SDL_Event& e) {
        Input& input = engine_.input();
        switch (e.type) {
            case SDL_QUIT: engine_.RequestQuit(); return false;
            case SDL_WINDOWEVENT: HandleWindow(e.window); break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                const bool down = e.type == SDL_KEYDOWN;
                // The system's auto-repeat is dropped, so a held key gives the game a single
                // press.
                if (down && e.key.repeat) break;
                // F11 is not swallowed: after the toggle it still goes through the key map like
                // other keys.
                if (down && e.key.keysym.scancode == SDL_SCANCODE_F11) ToggleFullscreen();
                if (Key k = KeyFromScancode(e.key.keysym.scancode); k != Key::Unknown) input.QueueKey(k, down);
                break;
            }
            case SDL_TEXTINPUT: input.QueueText(e.text.text); break;
            case SDL_TEXTEDITING: input.QueueComposition(e.edit.text); break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Mouse events that SDL makes up from touches are skipped, since the finger events
                // already report them. Buttons other than the left one are ignored.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                mouseDown_ = e.type == SDL_MOUSEBUTTONDOWN;
                input.QueueTouch(kMouseFinger, MousePosition(e.button.x, e.button.y),
                                 mouseDown_ ? TouchPhase::Began : TouchPhase::Ended);
                break;
            case SDL_MOUSEWHEEL: {
                if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
                // With flipped ("natural") scrolling SDL reports reversed amounts; multiplying by
                // -1 gives the same sign for both settings.
                const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                int x = 0, y = 0;
                // The pointer position is asked for separately, so the wheel event can be tied to
                // the place under the pointer.
                SDL_GetMouseState(&x, &y);
                input.QueueWheel(Vec2{static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)} * flip, MousePosition(x, y));
                break;
            }
            case SDL_MOUSEMOTION:
                // Touches have no hovering, so motion counts only while the left button is held.
                if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
                input.QueueTouch(kMouseFinger, MousePosition(e.motion.x, e.motion.y), TouchPhase::Moved);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: HandleFinger(e.tfinger); break;
            case SDL_CONTROLLERDEVICEADDED:
                // Here `which` is a device index, while removal events carry an instance id. The
                // pad is therefore stored under its instance id, or the lookup on removal would
                // not find it.
                if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which))
                    pads_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                if (auto it = pads_.find(e.cdevice.which); it != pads_.end()) {
                    SDL_GameControllerClose(it->second);
                    pads_.erase(it);
                }
                break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
                // Buttons without an engine counterpart map to nothing and are dropped; axes below
                // work the same way.
                if (auto b = PadButtonFromSdl(e.cbutton.button))
                    input.QueuePadButton(*b, e.type == SDL_CONTROLLERBUTTONDOWN);
                break;
            case SDL_CONTROLLERAXISMOTION:
                if (auto a = PadAxisFromSdl(e.caxis.axis)) input.QueuePadAxis(*a, NormalizePadAxis(*a, e.caxis.value));
                break;
            default: break;
        }
        return true;
    }

    void HandleWindow(const SDL_WindowEvent& w) {
        switch (w.event) {
            case SDL_WINDOWEVENT_FOCUS_GAINED: engine_.NotifyFocus(true); break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                // Keys and touches held while the window loses focus never report their release.
                engine_.input().ReleaseAll();
                // Cleared along with the released input, so motion after focus returns does not
                // continue the old drag until a new press.
                mouseDown_ = false;
                engine_.NotifyFocus(false);
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_RESIZED:
                RefreshScreenSize();
                KeepWindowedSize();
                break;
            default: break;
        }
    }

    // Follows a finger from down to up under one small id. The id is freed after the end is
    // queued, because the queue call still reads it from the map entry.
    void HandleFinger(const SDL_TouchFingerEvent& f) {
        // SDL finger ids are large and per device; the game sees small ids after the mouse's.
        const auto key = std::make_pair(f.touchId, f.fingerId);
        auto it = fingers_.find(key);
        if (it == fingers_.end()) {
            // A move or lift of a finger whose press was never seen is dropped, so no touch starts
            // without a Began.
            if (f.type != SDL_FINGERDOWN) return;
            it = fingers_.emplace(key, NextFingerId()).first;
        }
        const Screen& s = engine_.screen();
        // SDL gives finger positions as 0..1 from the top left. On a screen 800 high, f.y = 0.25
        // becomes 0.75 * 800 = 600 from the bottom.
        const Vec2 pos{f.x * static_cast<float>(s.width), (1.0f - f.y) * static_cast<float>(s.height)};
        const TouchPhase phase = f.type == SDL_FINGERDOWN ? TouchPhase::Began
                                 : f.type == SDL_FINGERUP ? TouchPhase::Ended
                                                          : TouchPhase::Moved;
        engine_.input().QueueTouch(it->second, pos, phase);
        if (phase == TouchPhase::Ended) fingers_.erase(it);
    }

    // Finds the lowest id not in use. With fingers 1 and 2 down, lifting 1 makes the next finger 1
    // again while 2 keeps its id.
    int NextFingerId() const {
        for (int id = kMouseFinger + 1;; ++id) {
            bool used = false;
            for (const auto& [k, v] : fingers_) used = used || v == id;
            if (!used) return id;
        }
    }

    Vec2 MousePosition(int x, int y) const {
        // Window points to drawable pixels (high-DPI), origin moved to the bottom left.
        int ww = 1, wh = 1;
        SDL_GetWindowSize(window_, &ww, &wh);
        const Screen& s = engine_.screen();
        const float sx = static_cast<float>(s.width) / static_cast<float>(ww > 0 ? ww : 1);
        const float sy = static_cast<float>(s.height) / static_cast<float>(wh > 0 ? wh : 1);
        // The half moves to the centre of the window point before scaling. For an 800x600 window
        // with a 1600x1200 drawable, (10, 20) gives x = 10.5 * 2 = 21 and y = 1200 - 20.5 * 2 =
        // 1159.
        return {(static_cast<float>(x) + 0.5f) * sx, static_cast<float>(s.height) - (static_cast<float>(y) + 0.5f) * sy};
    }

    // The screen size is in drawable pixels, which can exceed the window's size on high-DPI
    // displays. A zero size is ignored and the last good one stays, so later divisions and
    // projections keep usable numbers.
    void RefreshScreenSize() {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window_, &w, &h);
        if (w > 0 && h > 0) {
            engine_.screen().width = w;
            engine_.screen().height = h;
        }
    }

    // The size to reopen at is the one out of full screen.
    void KeepWindowedSize() {
        if (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) return;
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        // Sizes below the smallest allowed one are not remembered, so the next start does not
        // reopen a tiny window.
        if (w >= WindowState::kSmallest && h >= WindowState::kSmallest) {
            state_.width = w;
            state_.height = h;
        }
    }

    void ToggleFullscreen() {
        Screen& s = engine_.screen();
        SetFullscreen(!s.fullScreen);
    }

    // Uses the desktop's own resolution instead of switching the display mode, then reads back the
    // drawable size that results.
    void SetFullscreen(bool full) {
        SDL_SetWindowFullscreen(window_, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        engine_.screen().fullScreen = full;
        RefreshScreenSize();
    }

    // Carries out a resolution request once, clearing the flag before the work. In full screen the
    // requested width and height give way to the real drawable size, which SetFullscreen reads
    // back.
    void ApplyScreenRequests() {
        Screen& s = engine_.screen();
        if (!s.resolutionRequested) return;
        s.resolutionRequested = false;
        const bool full = s.fullScreen;
        if (!full) {
            // Full screen is left before resizing; KeepWindowedSize ignores a window that still
            // has the full-screen flag.
            SDL_SetWindowFullscreen(window_, 0);
            SDL_SetWindowSize(window_, s.width, s.height);
            KeepWindowedSize();
        }
        SetFullscreen(full);
    }

    // Compares the game's wish with the last known state, so SDL is called only when text entry
    // starts or stops.
    void SyncTextInput() {
        const bool wanted = TextInput::active();
        if (wanted && !textInputOn_) {
            const TextInput::Area& a = TextInput::area();
            // SDL wants the area's top edge measured from the top. With a screen 720 high, an area
            // at y = 100 and 40 high starts at 720 - 100 - 40 = 580.
            SDL_Rect r{static_cast<int>(a.x), static_cast<int>(engine_.screen().height - a.y - a.height),
                       static_cast<int>(a.width), static_cast<int>(a.height)};
            SDL_SetTextInputRect(&r);
            SDL_StartTextInput();
        } else if (!wanted && textInputOn_) {
            SDL_StopTextInput();
        }
        textInputOn_ = wanted;
    }

    // Moves a running deadline on by one period per frame instead of sleeping a fixed time, so
    // small delays even out. At 50 frames a second the period is 20 ms; a frame 5 ms late does not
    // sleep, and the next one is due 15 ms later. A target of zero or less means no limit.
    void LimitFrameRate() {
        const int target = engine_.screen().targetFrameRate;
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

    Engine& engine_;
    SDL_Window* window_;
    SDL_GLContext context_;
    // Opened controllers by SDL instance id; each is closed on removal or in the destructor.
    std::map<SDL_JoystickID, SDL_GameController*> pads_;
    // Fingers now down, by device and SDL finger id, with the small id the game sees.
    std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> fingers_;
    bool mouseDown_ = false;
    bool textInputOn_ = false;
    std::chrono::steady_clock::time_point frameDeadline_;
    std::filesystem::path stateFile_;
    // What is written to the state file: the last windowed size, with the full-screen flag filled
    // in just before saving.
    WindowState state_;
};

// The kept state, held within the display it opens on.
WindowState StartingState(const DesktopOptions& options) {
    WindowState state{options.width, options.height, options.fullscreen};
    // Without a state file the options are used as they are, with no fitting to the display.
    if (options.stateFile.empty()) return state;
    if (const std::optional<WindowState> kept = LoadWindowState(options.stateFile)) {
        state = *kept;
        // Either source can ask for full screen, so the option still works when the last run ended
        // in a window.
        state.fullscreen = kept->fullscreen || options.fullscreen;
    }
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        // A kept size of 2560x1400 on a display with 1920x1040 usable opens at 1920x1040.
        state.width = std::min(state.width, usable.w);
        state.height = std::min(state.height, usable.h);
    }
    return state;
}

// The icon on the window's title bar and task switcher, from the game's own picture.
void SetWindowIcon(SDL_Window* window, const std::string& icon) {
    if (icon.empty()) return;
    const std::shared_ptr<Texture> picture = Texture::Load(icon);
    // A missing picture, or one without pixels in memory, leaves the window's default icon.
    if (!picture || picture->pixels().empty()) return;
    // Pictures are kept bottom row first, the way GL reads them; a window icon is top row first.
    const int w = picture->width(), h = picture->height();
    std::vector<std::uint8_t> rows(picture->pixels().size());
    // Copies whole rows of 4 bytes per pixel in reverse: with 4 rows, output row 0 comes from
    // picture row 3.
    for (int y = 0; y < h; ++y)
        std::copy_n(picture->pixels().begin() + static_cast<std::ptrdiff_t>(h - 1 - y) * w * 4, w * 4,
                    rows.begin() + static_cast<std::ptrdiff_t>(y) * w * 4);
    // The surface borrows the memory of `rows` without copying it, so `rows` must live until the
    // surface is freed. SDL keeps its own copy of the icon.
    if (SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(rows.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32)) {
        SDL_SetWindowIcon(window, surface);
        SDL_FreeSurface(surface);
    }
}

}  // namespace

// Returns null after logging when a step fails, undoing the steps already taken; on success the
// returned object does the releasing.
std::unique_ptr<Platform> CreateDesktopPlatform(Engine& engine, const DesktopOptions& options) {
    // Stops SDL from turning touches into mouse events, and with the next hint the reverse, so one
    // gesture is not reported twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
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
    // An invisible driver is accepted when SDL_VIDEODRIVER names it, such as "dummy" for an
    // automated run; otherwise the start fails.
    if (driver && IsInvisibleDriver(driver) && !(asked && SDL_strcasecmp(asked, driver) == 0)) {
        Log::Error(std::string("No display could be opened (only SDL's \"") + driver + "\" video driver is available)");
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
        return nullptr;
    }
    // These attributes must be set before the window is created, since SDL chooses the window's
    // pixel format from them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    const WindowState state = StartingState(options);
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
    // With an interval of 1 the buffer swap waits for the display's refresh; 0 swaps at once and
    // leaves pacing to LimitFrameRate.
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    SetWindowIcon(window, options.icon);
    return std::make_unique<DesktopPlatform>(engine, window, context, options.stateFile, state);
}

}  // namespace qv
