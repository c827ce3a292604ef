#pragma once
#include <memory>
#include <string>

#include "engine/core/EngineSystem.h"

namespace qv {

class Engine;

struct WindowOptions {
    std::string title = "Quorvane";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool resizable = true;
    bool vsync = true;
    // A window that is never shown (screenshots, benchmarks); it still renders.
    bool hidden = false;
};

// The game's window feeding the engine's input and screen: on the desktop an SDL2 window with an OpenGL 3.3
// core context, in the browser the page's canvas with WebGL2 (there the size follows the page and the
// title is the page's). None (after an error log naming the cause) when no display can be opened.
std::unique_ptr<Platform> CreateWindowPlatform(Engine& engine, const WindowOptions& options = {});

}  // namespace qv
