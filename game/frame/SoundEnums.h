#pragma once
#include <cstdint>
#include <string>

// How an effect is heard: flat, or from a position (the frequent positional ones have a pool of their own).
enum class eSOUND_TYPE : std::int32_t { Sound2D = 0, Sound3D = 1, FSound3D = 2 };

// The music of a screen; None is silence.
enum class eSOUND_BGM_TYPE : std::int32_t {
    None = 0,
    Lobby = 1,
    InGame_Normal = 2,
    InGame_Boss = 3,
    InGame_Result = 4
};

// The value's name for reports; the number for a value without a name.
std::string ToString(eSOUND_BGM_TYPE type);
