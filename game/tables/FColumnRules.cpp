/*
 * Holds one constant array of column rules and two ways to read it: the whole list as a span, or a
 * single rule by table and column name. Three small builders fill the entries, so each line shows
 * only what its kind needs. The data check takes the list, keeps the rules whose table and column
 * it finds in a parsed text, and tests the cells of each row against them. The array is built at
 * compile time and never changes, so spans and pointers into it stay valid for the whole run.
 */
#include "game/tables/FColumnRules.h"

#include <algorithm>

namespace {

using eKIND = FColumnRule::eKIND;

// Both bounds are inclusive: the data check reports a value only when it is below min or above
// max, so a VOLUME of exactly 1 passes its range of 0 to 1.
constexpr FColumnRule Number(std::string_view table, std::string_view column, double min, double max) {
    return {table, column, eKIND::Number, min, max};
}
// Min and Max stay 0 here and mean nothing. The general cell check has no branch for this kind, so
// a new enumeration column also needs its own value test in the checker.
constexpr FColumnRule Enumeration(std::string_view table, std::string_view column) {
    return {table, column, eKIND::Enumeration};
}
// Min and Max are unused here too. An empty text passes this rule, and columns that must be filled
// are tested separately.
constexpr FColumnRule Text(std::string_view table, std::string_view column) { return {table, column, eKIND::Text}; }

// Keys and references stay far below the int range (monster rows are keyed MONSTER_ID × 100 + LEVEL).
constexpr double kId = 99999;
// With LEVEL up to 99 the largest row key is 9999999 × 100 + 99 = 999999999, under the int limit
// of 2147483647. A limit with one more digit would overflow that key.
constexpr double kMonsterId = 9999999;
constexpr double kAmount = 100000000;  // prices, rewards and coupon values
constexpr double kWeight = 1000000;    // draw weights
constexpr double kRate = 20;           // speed rates (1 = normal)
constexpr double kSeconds = 3600;

// Names are matched exactly, letter case included, so they must be spelled as in the table header,
// odd spellings such as SPWAN_COUNT too. A column without an entry gets no range or UTF-8 check.
// The order of entries matters only if a pair were listed twice, as the first one wins in a
// lookup.
constexpr FColumnRule kRules[] = {
    Text("string", "STRING_ID"),
    Text("string", "KR"),
    Text("string", "EN"),

    Number("RemoteActor", "ID", 1, kId),
    Text("RemoteActor", "Prefab"),
    Text("RemoteActor", "SocketName"),
    Number("RemoteActor", "SocketOwner", 0, 2),
    Enumeration("RemoteActor", "Position"),
    Enumeration("RemoteActor", "Position_Location"),
    Enumeration("RemoteActor", "Rotation"),

    Number("buff", "BUFF_ID", 1, kId),
    Text("buff", "STRING"),
    Text("buff", "BUFF_ICON"),
    Enumeration("buff", "BUFF_CLASS"),
    Text("buff", "EFF_START"),
    Text("buff", "EFF_END"),
    Enumeration("buff", "BUFF_TYPE"),
    Enumeration("buff", "OVERLAP"),
    // Fractions, signed (900 hurts with a negative value), gold amounts (5000) or an ability id (9000).
    Number("buff", "BUFF_VALUE01", -kWeight, kWeight),
    Number("buff", "BUFF_VALUE02", -kWeight, kWeight),
    Number("buff", "TIME", 0, kSeconds),
    Number("buff", "CYCLE", 0, kSeconds),
    Enumeration("buff", "SKILL_ABLE"),

    Number("Ability", "ID", 1, kId),
    Text("Ability", "PREFAB"),
    Text("Ability", "ICON"),
    Text("Ability", "STRING"),
    Number("Ability", "PROP", 0, kWeight),
    Number("Ability", "ITEM_MAX_COUNT", 0, 999),
    Text("Ability", "STRING_SUB"),
    Number("Ability", "SHOW", 0, 1),

    Number("item_group", "ITEM_GROUPID", 1, kId),
    Number("item_group", "ITEM_ID", 1, kId),
    Number("item_group", "RATE", 0, kWeight),

    Number("monster_id", "MONSTER_ID", 1, kMonsterId),
    Number("monster_id", "LEVEL", 1, 99),
    Enumeration("monster_id", "MONSTER_TYPE"),
    Number("monster_id", "TREASUREBOX", 0, 1),
    Number("monster_id", "EXP", 0, 1000000),
    Text("monster_id", "PREPEP"),
    Number("monster_id", "HP", 1, 10000000),
    Number("monster_id", "ATK_DAM", 0, 1000000),
    Number("monster_id", "ATK_SPEED", 0, kRate),
    Number("monster_id", "ATK_RANGE", 0, 100),
    Number("monster_id", "MOVE_SPEED", 0, kRate),
    Number("monster_id", "HIT_MOTION_RATE", 0, 1),
    Number("monster_id", "ATK_SUCCESS_PROB", 0, 1),
    Number("monster_id", "PROJEC_SPEED", 0, kRate),
    Number("monster_id", "DROP_ITEM_ID", 0, kId),
    Enumeration("monster_id", "LVUP_ACTION"),
    Enumeration("monster_id", "SLOT_ANIM"),

    Number("monster_group", "MONSTER_GROUP_ID", 1, kId),
    Number("monster_group", "MONSTER_ID", 1, kMonsterId),
    Number("monster_group", "PROP", 0, kWeight),

    Number("spawn", "LEVEL", 1, 99),
    Number("spawn", "SPAWN_TYPE", 0, 99),
    Number("spawn", "SPWAN_COUNT", 0, 100),
    Number("spawn", "MONSTER_GROUP_ID1", 0, kId),
    Number("spawn", "MONSTER_COUNT1", 0, 100),
    Number("spawn", "MONSTER_GROUP_ID2", 0, kId),
    Number("spawn", "MONSTER_COUNT2", 0, 100),
    Number("spawn", "MONSTER_GROUP_ID3", 0, kId),
    Number("spawn", "MONSTER_COUNT3", 0, 100),

    Number("character_exp", "LEVEL", 1, 999),
    Number("character_exp", "EXP", 0, 10000000),

    Number("character_id", "CHARACTER_ID", 1, 9999),
    Number("character_id", "LOCK", 0, 1),
    Enumeration("character_id", "GOODS_TYPE"),
    Number("character_id", "GOODS_VALUE", 0, kAmount),
    Text("character_id", "CHARACTER_PREPEP"),
    Text("character_id", "CHARACTER_IMG"),
    Text("character_id", "NAME"),
    Text("character_id", "SKILL_ICON"),
    Text("character_id", "SKILL_NAME"),
    Text("character_id", "SKILL_DESC"),
    Text("character_id", "PURCHASE_STRING"),
    Number("character_id", "INCREASE_HP", 0, 10),
    Number("character_id", "INCREASE_ATK", 0, 10),
    Number("character_id", "INCREASE_SKILL", 0, 10),
    Number("character_id", "INCREASE_GOLD", 0, 10),

    // VALUE has a further range per stat type (the data check).
    Number("character_stat", "CHARACTER_ID", 1, 9999),
    Number("character_stat", "STAT_TYPE", 1, 5),
    Number("character_stat", "LV", 1, 10),
    Number("character_stat", "VALUE", 0, 1000000),
    Number("character_stat", "GOLD", 0, kAmount),

    Text("PRELOAD", "PREPEP"),
    Number("CHAR_PRELOAD", "CHAR_ID", 1, 9999),
    Text("CHAR_PRELOAD", "PREPEP"),
    Text("sound", "PREPEP"),
    Number("sound", "VOLUME", 0, 1),

    Enumeration("reward", "GROUP_ID"),
    Enumeration("reward", "GOODS_TYPE"),
    Number("reward", "COUNT_MIN", 0, kAmount),
    Number("reward", "COUNT_MAX", 0, kAmount),
    Number("reward", "RATE", 0, kWeight),

    Text("COUPON", "TEXT_ID"),
    Enumeration("COUPON", "GOODS01"),
    Number("COUPON", "VALUE01", 0, kAmount),
    Enumeration("COUPON", "GOODS02"),
    Number("COUPON", "VALUE02", 0, kAmount),
    Enumeration("COUPON", "GOODS03"),
    Number("COUPON", "VALUE03", 0, kAmount),
};

}  // namespace

// The span views the constant array itself, so nothing is copied and callers may keep pointers to
// its elements.
std::span<const FColumnRule> FColumnRule::All() { return kRules; }

// A linear search over both names: "sound" with "VOLUME" gives the rule 0 to 1, while "sound" with
// "volume" gives nullptr.
const FColumnRule* FColumnRule::Find(std::string_view table, std::string_view column) {
    const auto* found = std::find_if(std::begin(kRules), std::end(kRules),
                                     [&](const FColumnRule& r) { return r.Table == table && r.Column == column; });
    // The end position is turned into nullptr, so a caller needs only a null test before using the
    // rule.
    return found == std::end(kRules) ? nullptr : found;
}
