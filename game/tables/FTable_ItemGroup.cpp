/*
 * Collects item rows into groups and draws one entry of a group by weight.
 */
#include "game/tables/FTable_ItemGroup.h"

const FTable_ItemGroup::INFO* FTable_ItemGroup::Get(int groupID, const FWeightedDraw::RandomRange& random) const {
    const std::vector<INFO>* group = _GetReported(Data, groupID, "[Table : ItemGroup] 없는 데이터 접근 ");
    if (!group) return nullptr;
    // With weights 30 and 70, the first entry comes up 30 times in 100 on average.
    const INFO* drawn = FWeightedDraw::Draw(*group, &INFO::Proc, random);
    assert_cs::set(drawn);
    return drawn;
}

bool FTable_ItemGroup::_ReadCSV(CSVReader& reader, int row, int start_col) {
    if (!reader.reset_row(row, start_col)) return false;
    int groupID = 0;
    reader.get(row, "ITEM_GROUPID", groupID);
    if (groupID == 0) return false;
    INFO info;
    reader.get(row, "ITEM_ID", info.LinkID);
    reader.get(row, "RATE", info.Proc);
    // Many rows share a group ID, so a repeated ID extends the group instead of failing as a
    // duplicate.
    Data.GetOrAdd(groupID).push_back(info);
    return true;
}
