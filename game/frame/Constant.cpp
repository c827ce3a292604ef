/*
 * Picks the save folder, either the one set by the program or one built from environment
 * variables, and hands it out as text.
 */
#include "game/frame/Constant.h"

#include <cstdlib>

namespace {
constexpr const char* kGameFolder = "quorvane";

std::filesystem::path EnvPath(const char* name) {
    const char* value = std::getenv(name);
    // An unset or empty variable gives an empty path, which fails both checks in the caller.
    return value && *value ? std::filesystem::path(value) : std::filesystem::path();
}
}  // namespace

std::filesystem::path Constant::DefaultDataFolder() {
    // The XDG rules ignore relative values.
    if (auto xdg = EnvPath("XDG_DATA_HOME"); xdg.is_absolute()) return xdg / kGameFolder;
    if (auto home = EnvPath("HOME"); !home.empty()) return home / ".local" / "share" / kGameFolder;
    return std::filesystem::current_path() / kGameFolder;
}

void Constant::SetDataFolder(std::filesystem::path folder) { _dataFolder = std::move(folder); }

std::string Constant::GetRelativeAssetPath() {
    std::filesystem::path folder = _dataFolder.empty() ? DefaultDataFolder() : _dataFolder;
    // The caller adds a slash and a name, so trailing slashes are cut; a lone root slash stays.
    std::string text = folder.generic_string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}
