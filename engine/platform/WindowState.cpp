/*
 * Keeps the window's size and full-screen flag in a small JSON file between runs. Loading checks
 * each value before use and answers none for a file it cannot accept, while saving creates the
 * folder and replaces the file through WriteFileAtomic.
 */
#include "engine/platform/WindowState.h"

#include <nlohmann/json.hpp>

#include <string>

#include "engine/core/Log.h"
#include "engine/persist/AtomicFile.h"

namespace qv {

std::optional<WindowState> LoadWindowState(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return std::nullopt;
    auto bytes = ReadWholeFile(file, 4096);
    if (!bytes) return std::nullopt;
    // Parsing without exceptions: broken text gives a discarded value, which is no object, so the
    // checks below reject it.
    const nlohmann::json json = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
    const auto size = [&](const char* key) {
        // The key is looked up before it is read, and both limits are accepted: 320 passes, 319
        // does not.
        return json.is_object() && json.contains(key) && json[key].is_number_integer() &&
               json[key].get<int>() >= WindowState::kSmallest && json[key].get<int>() <= WindowState::kLargest;
    };
    if (!size("width") || !size("height") || !json.contains("fullscreen") || !json["fullscreen"].is_boolean()) {
        Log::Warning(file.string() + ": not a window state; the window opens at its usual size");
        return std::nullopt;
    }
    return WindowState{json["width"].get<int>(), json["height"].get<int>(), json["fullscreen"].get<bool>()};
}

bool SaveWindowState(const std::filesystem::path& file, const WindowState& state) {
    std::error_code ec;
    // The error is not checked here; a folder that could not be made shows up as a failed write
    // below.
    std::filesystem::create_directories(file.parent_path(), ec);
    const std::string text =
        nlohmann::json{{"width", state.width}, {"height", state.height}, {"fullscreen", state.fullscreen}}.dump(2) +
        "\n";
    const auto written = WriteFileAtomic(file, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    if (written) return true;
    Log::Warning("The window's size is not kept: " + written.error().message);
    return false;
}

}  // namespace qv
