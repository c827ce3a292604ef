#pragma once
#include <filesystem>

// A fresh temporary folder the game's save files go to while it lives, never the player's own saves.
// Declare it before the engine it serves, so the engine's last saves still land in it.
class FTempDataFolder {
public:
    FTempDataFolder();
    ~FTempDataFolder();
    FTempDataFolder(const FTempDataFolder&) = delete;
    FTempDataFolder& operator=(const FTempDataFolder&) = delete;
    const std::filesystem::path& path() const { return _path; }

private:
    std::filesystem::path _path;
};
