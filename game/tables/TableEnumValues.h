#pragma once
#include <algorithm>
#include <array>
#include <cstdint>

#include "game/tables/BuffEnums.h"
#include "game/tables/CharacterStatEnums.h"
#include "game/tables/EffectEnums.h"
#include "game/tables/FGoods.h"
#include "game/tables/MonsterEnums.h"

// Every value a table cell of each enumeration may hold, for the table check. A value added to an
// enumeration is added here too.

template <class E>
struct TableEnumValues;

#define QV_TABLE_ENUM_VALUES(E, ...)                                                             \
    template <>                                                                                  \
    struct TableEnumValues<E> {                                                                  \
        static constexpr std::array<std::int32_t, std::size({__VA_ARGS__})> Values{__VA_ARGS__}; \
    }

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
QV_TABLE_ENUM_VALUES(eGOODS_TYPE, 0, 10000, 11000, 12000);
QV_TABLE_ENUM_VALUES(eGOODS_GROUP, 1, 2);

#undef QV_TABLE_ENUM_VALUES

// Whether a table cell's number is one of the enumeration's values.
template <class E>
constexpr bool IsTableEnumValue(std::int32_t value) {
    const auto& values = TableEnumValues<E>::Values;
    return std::find(values.begin(), values.end(), value) != values.end();
}
