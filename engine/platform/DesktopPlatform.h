#pragma once
#include <memory>
#include <string>

#include "engine/core/EngineSystem.h"

namespace qv {

class Engine;

struct DesktopOptions {
    std::string title = "Quorvane";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool resizable = true;
    bool vsync = true;
    // A window that is never shown (screenshots, benchmarks); it still renders.
    bool hidden = false;
};

// Opens an SDL2 window with an OpenGL 3.3 core context feeding the engine's input and screen;
// none (after an error log naming the cause) when no display can be opened.
std::unique_ptr<Platform> CreateDesktopPlatform(Engine& engine, const DesktopOptions& options = {});

}  // namespace qv
