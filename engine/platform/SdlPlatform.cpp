/*
 * Turns SDL's events into the engine's queued input and keeps the engine's Screen in step with the
 * real window. Each PollEvents call first applies a pending screen request and the text input
 * state, then drains SDL's queue through Handle, which passes window and finger events on to their
 * own helpers. Mouse and touch positions are converted to drawable pixels with the origin at the
 * bottom left, using the size RefreshScreenSize last stored in Screen. Present swaps the buffers,
 * then lets the subclass pace the frame.
 */
#include "engine/platform/SdlPlatform.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/SdlInputMap.h"
#include "engine/platform/TextInput.h"

namespace qv {

namespace {

// Touch ids start one above this (NextFingerId), so a finger never shares an id with the mouse.
constexpr int kMouseFinger = 0;

}  // namespace

SdlPlatform::SdlPlatform(Engine& engine, SDL_Window* window, SDL_GLContext context)
    : engine_(engine), window_(window), context_(context) {
    // SDL can start with text input already on; stopping it matches textInputOn_, which begins
    // false, so SyncTextInput acts on the first real change.
    SDL_StopTextInput();
    RefreshScreenSize();
    // SDL's desktop full-screen flag includes the SDL_WINDOW_FULLSCREEN bit, so this one mask
    // detects both kinds.
    engine_.screen().fullScreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    float dpi = 0;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_), &dpi, nullptr, nullptr) == 0 && dpi > 0)
        engine_.screen().dpi = dpi;
}

SdlPlatform::~SdlPlatform() {
    // Controllers, context and window must go while SDL's subsystems still run, and the context
    // before its window.
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
}

bool SdlPlatform::PollEvents() {
    ApplyScreenRequests();
    SyncTextInput();
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // A quit does not stop the drain: events queued behind it are still handled, and the
        // answer stays false.
        if (!Handle(e)) open = false;
    }
    return open;
}

void SdlPlatform::Present() {
    SDL_GL_SwapWindow(window_);
    PaceFrame();
}

bool SdlPlatform::OpenURL(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    Log::Error("Cannot open " + url + ": " + SDL_GetError());
    return false;
}

bool SdlPlatform::Handle(const SDL_Event& e) {
    Input& input = engine_.input();
    switch (e.type) {
        case SDL_QUIT: engine_.RequestQuit(); return false;
        case SDL_WINDOWEVENT: HandleWindow(e.window); break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = e.type == SDL_KEYDOWN;
            // Auto-repeat is dropped, so a held key queues one press and a held Ctrl+V pastes
            // once.
            if (down && e.key.repeat) break;
            if (down && e.key.keysym.scancode == SDL_SCANCODE_F11) SetFullscreen(!engine_.screen().fullScreen);
            if (down && textInputOn_ && IsPaste(e.key.keysym)) PasteClipboard();
            if (Key k = KeyFromScancode(e.key.keysym.scancode); k != Key::Unknown) input.QueueKey(k, down);
            break;
        }
        case SDL_TEXTINPUT: input.QueueText(e.text.text); break;
        case SDL_TEXTEDITING: input.QueueComposition(e.edit.text); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Mouse events that SDL makes from a touch are skipped, as the contact already arrives
            // as a finger event.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            mouseDown_ = e.type == SDL_MOUSEBUTTONDOWN;
            input.QueueTouch(kMouseFinger, MousePosition(e.button.x, e.button.y),
                             mouseDown_ ? TouchPhase::Began : TouchPhase::Ended);
            break;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            // A flipped wheel reports the opposite sign; the factor turns y = -1 back into 1.
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            int x = 0, y = 0;
            SDL_GetMouseState(&x, &y);
            input.QueueWheel(Vec2{static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)} * flip,
                             MousePosition(x, y));
            break;
        }
        case SDL_MOUSEMOTION:
            // Motion counts just while the left button is held, so hovering queues nothing.
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            input.QueueTouch(kMouseFinger, MousePosition(e.motion.x, e.motion.y), TouchPhase::Moved);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: HandleFinger(e.tfinger); break;
        case SDL_CONTROLLERDEVICEADDED:
            // Here `which` is a device index, but the removal event carries an instance id, so the
            // map is keyed by instance id.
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

void SdlPlatform::HandleWindow(const SDL_WindowEvent& w) {
    switch (w.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: engine_.NotifyFocus(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Keys and touches held while the window loses focus never report their release.
            engine_.input().ReleaseAll();
            // Otherwise motion after the focus returns would queue Moved for a touch already
            // released.
            mouseDown_ = false;
            engine_.NotifyFocus(false);
            break;
        // One resize by the user can raise both events; the second pass just reads the current
        // size again.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            RefreshScreenSize();
            OnResized();
            break;
        default: break;
    }
}

void SdlPlatform::HandleFinger(const SDL_TouchFingerEvent& f) {
    // SDL finger ids are large and per device; the game sees small ids after the mouse's.
    const auto key = std::make_pair(f.touchId, f.fingerId);
    auto it = fingers_.find(key);
    if (it == fingers_.end()) {
        // A motion or release without a known start has no id to report under and is dropped.
        if (f.type != SDL_FINGERDOWN) return;
        it = fingers_.emplace(key, NextFingerId()).first;
    }
    const Screen& s = engine_.screen();
    // SDL gives touches as fractions of the window from the top left: (0.25, 0.25) on a 1280x720
    // screen becomes (320, 540).
    const Vec2 pos{f.x * static_cast<float>(s.width), (1.0f - f.y) * static_cast<float>(s.height)};
    const TouchPhase phase = f.type == SDL_FINGERDOWN ? TouchPhase::Began
                             : f.type == SDL_FINGERUP ? TouchPhase::Ended
                                                      : TouchPhase::Moved;
    engine_.input().QueueTouch(it->second, pos, phase);
    // Erased after queuing, since the id is read through `it`; from then on NextFingerId can hand
    // it out again.
    if (phase == TouchPhase::Ended) fingers_.erase(it);
}

// Picks the lowest id not in use: with 1 and 3 taken it answers 2.
int SdlPlatform::NextFingerId() const {
    for (int id = kMouseFinger + 1;; ++id) {
        bool used = false;
        for (const auto& [k, v] : fingers_) used = used || v == id;
        if (!used) return id;
    }
}

Vec2 SdlPlatform::MousePosition(int x, int y) const {
    // Window points to drawable pixels (high-DPI), origin moved to the bottom left.
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    const Screen& s = engine_.screen();
    const float sx = static_cast<float>(s.width) / static_cast<float>(ww > 0 ? ww : 1);
    const float sy = static_cast<float>(s.height) / static_cast<float>(wh > 0 ? wh : 1);
    // The half moves the point to the pixel's centre. In a 640x360 window with a 1280x720 drawable
    // both scales are 2, so (10, 20) becomes (21, 679).
    return {(static_cast<float>(x) + 0.5f) * sx, static_cast<float>(s.height) - (static_cast<float>(y) + 0.5f) * sy};
}

void SdlPlatform::RefreshScreenSize() {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    // An empty drawable leaves the last known size in place.
    if (w > 0 && h > 0) {
        engine_.screen().width = w;
        engine_.screen().height = h;
    }
}

void SdlPlatform::SetFullscreen(bool full) {
    SDL_SetWindowFullscreen(window_, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    engine_.screen().fullScreen = full;
    RefreshScreenSize();
}

void SdlPlatform::ApplyScreenRequests() {
    Screen& s = engine_.screen();
    if (!s.resolutionRequested) return;
    s.resolutionRequested = false;
    const bool full = s.fullScreen;
    // Full screen is left first, so the new size applies to the ordinary window. The size must be
    // read here, before SetFullscreen refreshes Screen with what the window really got.
    if (!full) {
        SDL_SetWindowFullscreen(window_, 0);
        SDL_SetWindowSize(window_, s.width, s.height);
    }
    SetFullscreen(full);
}

bool SdlPlatform::IsPaste(const SDL_Keysym& key) {
    // V goes by the layout's symbol, Insert by its physical position.
    return (key.sym == SDLK_v && (key.mod & KMOD_CTRL)) ||
           (key.scancode == SDL_SCANCODE_INSERT && (key.mod & KMOD_SHIFT));
}

// A paste reaches the field being edited as typed text.
void SdlPlatform::PasteClipboard() {
    if (!SDL_HasClipboardText()) return;
    if (char* text = SDL_GetClipboardText()) {
        engine_.input().QueueText(text);
        SDL_free(text);
    }
}

void SdlPlatform::SyncTextInput() {
    const bool wanted = TextInput::active();
    if (wanted && !textInputOn_) {
        const TextInput::Area& a = TextInput::area();
        // SDL measures from the top left, so the area's top edge is flipped: y = 100 with height
        // 40 on a 720 high screen gives 580.
        SDL_Rect r{static_cast<int>(a.x), static_cast<int>(engine_.screen().height - a.y - a.height),
                   static_cast<int>(a.width), static_cast<int>(a.height)};
        SDL_SetTextInputRect(&r);
        SDL_StartTextInput();
    } else if (!wanted && textInputOn_) {
        SDL_StopTextInput();
    }
    textInputOn_ = wanted;
}

void SetSdlInputHints() {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
}

}  // namespace qv
