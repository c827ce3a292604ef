/*
 * Groups monster IDs with weights and, on request, draws one ID and looks up its row for the stage
 * level.
 */
#include "game/tables/FTable_MonsterGroup.h"

const FTable_Monster::INFO* FTable_MonsterGroup::GetRandomMonster(int monsterGroupID, int stageLevel,
                                                                  const FTable_Monster& monsters,
                                                                  const FWeightedDraw::RandomRange& random) const {
    const std::vector<INFO>* group = DataArray.Find(monsterGroupID);
    if (!group) {
        assert_cs::set(false);
        return nullptr;
    }
    const INFO* drawn = FWeightedDraw::Draw(*group, &INFO::MonsterProp, random);
    if (!drawn) {
        assert_cs::set(false);
        return nullptr;
    }
    // Drawing ID 12 at stage level 5 looks up key 1205; a monster without a row for that level is
    // reported by Get and answers null.
    return monsters.Get(drawn->MonsterID, stageLevel);
}

bool FTable_MonsterGroup::_ReadCSV(CSVReader& reader, int row, int start_col) {
    if (!reader.reset_row(row, start_col)) return false;
    int groupID = 0;
    reader.get(row, "MONSTER_GROUP_ID", groupID);
    if (groupID == 0) return false;
    INFO info;
    reader.get(row, "MONSTER_ID", info.MonsterID);
    reader.get(row, "PROP", info.MonsterProp);
    // Rows of one group need not be adjacent: each is appended to the vector found by its group
    // ID.
    DataArray.GetOrAdd(groupID).push_back(info);
    return true;
}
