#pragma once
#include <cstdint>

// The columns of the monster and spawn-group tables: the kind of monster, what its level change does,
// how the buff of an item box is shown, and how a group spawns.
enum class eMONSTER_TYPE : std::int32_t { None = 0, Normal = 1, Elite = 2, MiniBoss = 3, FinalBoss = 4, ItemBox = 99 };
enum class eCHANGED_LEVEL_ACTION : std::int32_t { LevelUp = 0, Die = 1 };
enum class eITEM_BUFF_DISPLAY : std::int32_t { SingleDisplay = 0, RandomDisplay = 1, RandomDisplayNoDebuff = 2 };
enum class eSPAWN_GROUP_TYPE : std::int32_t { RandomSpawn = 0, CenterSpawn = 1 };
