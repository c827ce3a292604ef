#pragma once
#include <filesystem>
#include <string>

#include "engine/core/Math.h"

// Build-wide values and the folder of the local save files.
class Constant {
public:
    static inline const std::string GuestID = "00000000";
    static inline const std::string GlobalVersion = "1.1.0";
    static inline const std::string AccountVersion = "1.1.0";
    static inline const std::string Extra01Version = "1.0.1";
    static constexpr float FLOAT_SMALL_NUMBER = 0.001f;
    static constexpr qv::Vec2 TileSize{1.2f, 1.2f};
    static constexpr qv::Vec2 EdgeSize{0.3f, 1.5f};

    // The folder of the local save files: the one the program was given (--data-dir), else the
    // XDG data folder of the game ($XDG_DATA_HOME/quorvane, ~/.local/share/quorvane).
    static std::string GetRelativeAssetPath();
    // Empty: back to the XDG default.
    static void SetDataFolder(std::filesystem::path folder);
    // The XDG default alone, whatever folder was set.
    static std::filesystem::path DefaultDataFolder();

private:
    static inline std::filesystem::path _dataFolder;
};
