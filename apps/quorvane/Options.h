#pragma once
#include <cstdint>
#include <optional>
#include <string>

// What the command line asks of one run of the game.
struct ProgramOptions {
    bool headless = false;
    bool autoplay = false;
    bool fullscreen = false;
    bool dev = false;
    std::optional<int> frames;
    std::string until;  // "", "result", "lobby" or "frames:N"
    std::optional<std::uint64_t> seed;
    std::string screenshot;
    std::string language = "en";  // "ko" or "en"
    std::string dataDir;
    int windowWidth = 1280;
    int windowHeight = 720;
    // Pixels of the window's edges kept free of controls, as a phone's notch needs: left, top, right, bottom.
    int safeLeft = 0, safeTop = 0, safeRight = 0, safeBottom = 0;
};

// Parses the command line; on a bad option prints the usage and answers the exit code to use.
std::optional<int> ParseOptions(int argc, char** argv, ProgramOptions& out);
