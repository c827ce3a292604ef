/*
 * Loads monster rows under a key combining monster ID and stage level, and draws a monster's drop.
 * Both key parts are range-checked before they are combined, so that two different pairs cannot
 * share a key.
 */
#include "game/tables/FTable_Monster.h"

const FTable_ItemGroup::INFO* FTable_Monster::INFO::GetDropItemInfo(const FTable_ItemGroup& itemGroups,
                                                                    const FWeightedDraw::RandomRange& random) const {
    // Group 0 means no drop and returns before the lookup, so it is not treated as a missing
    // group.
    if (DropItemGroupID == 0) return nullptr;
    return itemGroups.Get(DropItemGroupID, random);
}

bool FTable_Monster::_ReadCSV(CSVReader& reader, int row, int start_col) {
    if (!reader.reset_row(row, start_col)) return false;
    INFO info;
    reader.get(row, "MONSTER_ID", info.ID);
    if (info.ID == 0) return false;
    // The limit is 21474835: with level 99 its key is 2147483599, which still fits in 32 bits.
    if (info.ID < 0 || info.ID > (INT32_MAX - 99) / 100)  // the combined key must fit
        throw reader.Error(row, "MONSTER_ID", "monster id " + std::to_string(info.ID) + " is out of range");
    reader.get(row, "LEVEL", info.StageLevel);
    if (info.StageLevel == 0) return false;
    // Level 101 of monster 5 would give 601, the key of monster 6 at level 1.
    if (info.StageLevel < 0 || info.StageLevel >= 100)
        throw reader.Error(row, "LEVEL", "stage level " + std::to_string(info.StageLevel) + " is not 1 to 99");
    // Monster 7 at level 3 is stored under 703; Get and IsData build the same number.
    const std::int32_t key = _GetUniqID(info.ID, info.StageLevel);
    _RequireNewKey(
        !Data.Contains(key),
        "[Table : Monster uniqID] " + std::to_string(info.ID) + " or " + std::to_string(info.StageLevel) + " 중복",
        reader, row, "MONSTER_ID");
    info.MonsterType = _ReadEnum<eMONSTER_TYPE>(reader, row, "MONSTER_TYPE");
    reader.get(row, "TREASUREBOX", info.TreasureBox);
    reader.get(row, "EXP", info.Exp);
    reader.get(row, "PREPEP", info.Prefab);
    reader.get(row, "HP", info.HP);
    reader.get(row, "ATK_DAM", info.AttackPower);
    reader.get(row, "ATK_SPEED", info.AttackSpeed);
    reader.get(row, "ATK_RANGE", info.AttackRange);
    reader.get(row, "MOVE_SPEED", info.MoveSpeedRate);
    reader.get(row, "HIT_MOTION_RATE", info.HitMotionRate);
    reader.get(row, "ATK_SUCCESS_PROB", info.AttackActiveRate);
    reader.get(row, "PROJEC_SPEED", info.RemoteActorSpeedRate);
    // The stored record never holds a speed rate of 0.
    if (info.RemoteActorSpeedRate == 0) info.RemoteActorSpeedRate = 1;
    reader.get(row, "DROP_ITEM_ID", info.DropItemGroupID);
    info.ChangedLevelAction = _ReadEnum<eCHANGED_LEVEL_ACTION>(reader, row, "LVUP_ACTION");
    info.BuffDisplay = _ReadEnum<eITEM_BUFF_DISPLAY>(reader, row, "SLOT_ANIM");
    Data.Add(key, std::move(info));
    return true;
}
