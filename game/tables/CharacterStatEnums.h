#pragma once
#include <cstdint>

// The five stats of a character, as the character table names them.
enum class eCHARACTER_STAT : std::int32_t {
    HP = 1,
    AttackPower = 2,
    AttackSpeedRate = 3,
    MoveSpeedRate = 4,
    SkillCoolTime = 5
};
