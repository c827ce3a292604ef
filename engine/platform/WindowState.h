#pragma once
#include <filesystem>
#include <optional>

namespace qv {

// What the window was like when the game last closed: its size out of full screen, and whether it was
// in full screen.
struct WindowState {
    static constexpr int kSmallest = 320;
    static constexpr int kLargest = 16384;

    int width = 1280;
    int height = 720;
    bool fullscreen = false;
};

// The state kept in a file; none when there is no file or it does not hold a sane state (a damaged file
// only costs the remembered size).
std::optional<WindowState> LoadWindowState(const std::filesystem::path& file);
// Keeps the state for the next start; false (after a warning) when it cannot be written.
bool SaveWindowState(const std::filesystem::path& file, const WindowState& state);

}  // namespace qv
