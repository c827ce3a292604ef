#pragma once
#include <SDL.h>

#include <map>
#include <string>
#include <utility>

#include "engine/core/EngineSystem.h"
#include "engine/core/Input.h"

namespace qv {

class Engine;

// A window of SDL2 with a GL context, feeding the engine's input and screen: keys, text, the mouse as
// finger 0, touches as the following fingers, game controllers, focus and size. The desktop and the
// browser build open it their own way and pace frames their own way.
class SdlPlatform : public Platform {
public:
    SdlPlatform(Engine& engine, SDL_Window* window, SDL_GLContext context);
    ~SdlPlatform() override;

    bool IsHeadless() const override { return false; }
    bool PollEvents() override;
    void Present() override;
    bool OpenURL(const std::string& url) override;

protected:
    // Called after each presented frame: where a platform waits for its next frame, if it must.
    virtual void PaceFrame() {}
    // Called after the window took a new size (the user's or the game's).
    virtual void OnResized() {}
    // Carries out the game's request for a window size or full screen, once per request.
    virtual void ApplyScreenRequests();
    void SetFullscreen(bool full);
    void RefreshScreenSize();
    Engine& engine() { return engine_; }
    SDL_Window* window() const { return window_; }

private:
    bool Handle(const SDL_Event& e);
    void HandleWindow(const SDL_WindowEvent& w);
    void HandleFinger(const SDL_TouchFingerEvent& f);
    int NextFingerId() const;
    Vec2 MousePosition(int x, int y) const;
    void SyncTextInput();
    static bool IsPaste(const SDL_Keysym& key);
    void PasteClipboard();

    Engine& engine_;
    SDL_Window* window_;
    SDL_GLContext context_;
    std::map<SDL_JoystickID, SDL_GameController*> pads_;
    std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> fingers_;
    bool mouseDown_ = false;
    bool textInputOn_ = false;
};

// The hints both builds set before SDL starts: touches stay touches and the mouse stays the mouse.
void SetSdlInputHints();

}  // namespace qv
