#pragma once
#include <cstdint>

// Where an effect or projectile of the tables is attached, and at which height of its character.
enum class eATTACH_TO : std::int32_t { World = 0, Root = 1, Owner = 2, Socket = 3, Target = 4 };
enum class eLOCATION : std::int32_t { None = 0, Top = 1, Center = 2, Bottom = 3 };
