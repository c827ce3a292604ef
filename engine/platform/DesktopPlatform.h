#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/EngineSystem.h"

namespace qv {

class Engine;

struct DesktopOptions {
    std::string title = "Quorvane";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;  // full screen whatever the kept state says
    bool resizable = true;
    bool vsync = true;
    // A window that is never shown (screenshots, benchmarks); it still renders.
    bool hidden = false;
    // The name the desktop knows the program by (its menu entry's), for the window's class and app id.
    std::string appId;
    // Resource path of the window's icon picture; empty: the system's default.
    std::string icon;
    // Where the window's size and full-screen state are kept from one run to the next; empty: not kept.
    std::filesystem::path stateFile;
};

// Opens an SDL2 window with an OpenGL 3.3 core context feeding the engine's input and screen;
// none (after an error log naming the cause) when no display can be opened.
std::unique_ptr<Platform> CreateDesktopPlatform(Engine& engine, const DesktopOptions& options = {});

}  // namespace qv
