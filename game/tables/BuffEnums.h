#pragma once
#include <cstdint>

// The columns of the buff table: what a buff is shown as, what it does, how it stacks and grows.

enum class eBUFF_KIND : std::int32_t { NoDisplay = 0, Buff = 1, Debuff = 2 };

enum class eBUFF_TYPE : std::int32_t {
    Ice = 100,
    Fire = 110,
    Position = 120,
    Invisible = 200,
    MoveSpeedRate = 300,
    Global_MoveSpeedRate = 301,
    AttackSpeedRate = 400,
    Global_AttackSpeedRate = 401,
    Player_HPDrain = 500,
    AttackPowerRate = 600,
    Global_AttackPowerRate = 601,
    StageTimeChange = 700,
    SkillCoolTimeReduceRate = 800,
    HPRateChange = 900,
    AbilitySelect = 1000,
    MapHP = 1100,
    Skill_AttackPowerRate = 1200,
    ReleaseDebuff = 1300,
    GetGold = 5000,
    GoldIncreaseRate = 5001,
    AbilityAdd = 9000,
};

enum class eBUFF_OVERLAP : std::int32_t { Pass = 0, Override = 1, Overlap = 2 };
enum class eBUFF_CALCULATE : std::int32_t { Percentage = 1 };
enum class eBUFF_SKILLPOWER : std::int32_t { None = 0, EffectBuildUp = 1, TimeBuildUp = 2 };
