/*
 * Defines the numeric codes of table cells and, for the table check, a compile-time list of the
 * codes accepted per enumeration. The enumerator numbers are what the cells contain, so
 * renumbering one changes the meaning of existing tables. The lists are kept by hand: a new
 * enumerator is rejected by IsTableEnumValue until its number is added to the list as well.
 */
#pragma once
#include <algorithm>
#include <array>
#include <cstdint>

#include "game/tables/FGoods.h"

// The enumerations that table rows carry, with every value a row may hold.

enum class eCHARACTER_STAT : std::int32_t { HP = 1, AttackPower = 2, AttackSpeedRate = 3, MoveSpeedRate = 4, SkillCoolTime = 5 };

enum class eBUFF_KIND : std::int32_t { NoDisplay = 0, Buff = 1, Debuff = 2 };

// The codes are sparse, so a range test from 100 to 9000 would let through numbers such as 130
// that have no enumerator.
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

// ItemBox lies far from the other values, so the number does not serve as an index into a small
// array.
enum class eMONSTER_TYPE : std::int32_t { None = 0, Normal = 1, Elite = 2, MiniBoss = 3, FinalBoss = 4, ItemBox = 99 };
enum class eCHANGED_LEVEL_ACTION : std::int32_t { LevelUp = 0, Die = 1 };
enum class eITEM_BUFF_DISPLAY : std::int32_t { SingleDisplay = 0, RandomDisplay = 1, RandomDisplayNoDebuff = 2 };
enum class eSPAWN_GROUP_TYPE : std::int32_t { RandomSpawn = 0, CenterSpawn = 1 };

enum class eATTACH_TO : std::int32_t { World = 0, Root = 1, Owner = 2, Socket = 3, Target = 4 };
enum class eLOCATION : std::int32_t { None = 0, Top = 1, Center = 2, Bottom = 3 };

enum class eLANGUAGE : std::int32_t { Korea = 0, English = 1 };

// Declared without a body, so asking IsTableEnumValue about an enumeration that has no list, such
// as eLANGUAGE, fails to compile instead of accepting anything.
template <class E>
struct TableEnumValues;

// The values are expanded twice, once to count them for the array size and once to fill the array,
// so the size follows the list by itself.
#define QV_TABLE_ENUM_VALUES(E, ...)                                   \
    template <>                                                        \
    struct TableEnumValues<E> {                                        \
        static constexpr std::array<std::int32_t, std::size({__VA_ARGS__})> Values{__VA_ARGS__}; \
    }

// Starts at 1, so a cell holding 0 is not a valid stat.
QV_TABLE_ENUM_VALUES(eCHARACTER_STAT, 1, 2, 3, 4, 5);
QV_TABLE_ENUM_VALUES(eBUFF_KIND, 0, 1, 2);
QV_TABLE_ENUM_VALUES(eBUFF_TYPE, 100, 110, 120, 200, 300, 301, 400, 401, 500, 600, 601, 700, 800, 900, 1000, 1100, 1200,
                     1300, 5000, 5001, 9000);
QV_TABLE_ENUM_VALUES(eBUFF_OVERLAP, 0, 1, 2);
QV_TABLE_ENUM_VALUES(eBUFF_SKILLPOWER, 0, 1, 2);
QV_TABLE_ENUM_VALUES(eMONSTER_TYPE, 0, 1, 2, 3, 4, 99);
QV_TABLE_ENUM_VALUES(eCHANGED_LEVEL_ACTION, 0, 1);
QV_TABLE_ENUM_VALUES(eITEM_BUFF_DISPLAY, 0, 1, 2);
QV_TABLE_ENUM_VALUES(eSPAWN_GROUP_TYPE, 0, 1);
QV_TABLE_ENUM_VALUES(eATTACH_TO, 0, 1, 2, 3, 4);
QV_TABLE_ENUM_VALUES(eLOCATION, 0, 1, 2, 3);
// The two goods enumerations are not declared in this header, so a change to them has to be
// carried over here by hand.
QV_TABLE_ENUM_VALUES(eGOODS_TYPE, 0, 10000, 11000, 12000);
QV_TABLE_ENUM_VALUES(eGOODS_GROUP, 1, 2);

#undef QV_TABLE_ENUM_VALUES

// Whether a table cell's number is one of the enumeration's values.
template <class E>
constexpr bool IsTableEnumValue(std::int32_t value) {
    // _ReadEnum casts whatever number a cell holds, so a bad code gets through the cast and is
    // found only by a test like this one: for eMONSTER_TYPE 99 passes and 5 does not.
    const auto& values = TableEnumValues<E>::Values;
    return std::find(values.begin(), values.end(), value) != values.end();
}
