#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/EngineSystem.h"

namespace qv {

class Engine;

struct WindowOptions {
    std::string title = "Quorvane";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;  // full screen whatever the kept state says
    bool resizable = true;
    bool vsync = true;
    // A window that is never shown (screenshots, benchmarks); it still renders.
    bool hidden = false;
    // Desktop only (a page has its own name, icon and size):
    // the name the desktop knows the program by (its menu entry's), for the window's class and app id;
    std::string appId;
    // resource path of the window's icon picture (empty: the system's default);
    std::string icon;
    // where the window's size and full-screen state are kept from one run to the next (empty: not kept).
    std::filesystem::path stateFile;
};

// The game's window feeding the engine's input and screen: on the desktop an SDL2 window with an OpenGL 3.3
// core context, in the browser the page's canvas with WebGL2 (there the size follows the page and the
// title is the page's). None (after an error log naming the cause) when no display can be opened.
std::unique_ptr<Platform> CreateWindowPlatform(Engine& engine, const WindowOptions& options = {});

}  // namespace qv
