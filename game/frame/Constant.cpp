/*
 * Works out the save folder as text: the folder that was set, else the user data folder, else one
 * under the current directory.
 */
#include "game/frame/Constant.h"

#include "engine/persist/UserFolders.h"

namespace {
constexpr const char* kGameFolder = "quorvane";
}  // namespace

std::filesystem::path Constant::DefaultDataFolder() {
    if (auto folder = qv::UserFolder("XDG_DATA_HOME", ".local/share"); !folder.empty()) return folder / kGameFolder;
    return std::filesystem::current_path() / kGameFolder;
}

void Constant::SetDataFolder(std::filesystem::path folder) { _dataFolder = std::move(folder); }

std::string Constant::GetRelativeAssetPath() {
    std::filesystem::path folder = _dataFolder.empty() ? DefaultDataFolder() : _dataFolder;
    // Forward slashes are used throughout; trailing ones are cut, but a lone root slash stays.
    std::string text = folder.generic_string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}
