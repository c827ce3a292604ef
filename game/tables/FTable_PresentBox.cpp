/*
 * Collects reward rows by group and draws one of them with Rate as its weight.
 */
#include "game/tables/FTable_PresentBox.h"

const FTable_PresentBox::INFO* FTable_PresentBox::GetRandom(eGOODS_GROUP group,
                                                            const FWeightedDraw::RandomRange& random) const {
    const std::vector<INFO>* rows = Data.Find(group);
    if (!rows) {
        assert_cs::set(false);
        return nullptr;
    }
    const INFO* drawn = FWeightedDraw::Draw(*rows, &INFO::Rate, random);
    // Reports a draw that found nothing; the null still goes back to the caller, who must check
    // it.
    assert_cs::set(drawn);
    return drawn;
}

bool FTable_PresentBox::_ReadCSV(CSVReader& reader, int row, int start_col) {
    if (!reader.reset_row(row, start_col)) return false;
    const auto group = _ReadEnum<eGOODS_GROUP>(reader, row, "GROUP_ID");
    if (static_cast<int>(group) == 0) return false;
    INFO info;
    info.GoodsType = _ReadEnum<eGOODS_TYPE>(reader, row, "GOODS_TYPE");
    reader.get(row, "COUNT_MIN", info.CountMin);
    reader.get(row, "COUNT_MAX", info.CountMax);
    reader.get(row, "RATE", info.Rate);
    // The first row of a group creates its list, so table order is kept within each group.
    Data.GetOrAdd(group).push_back(info);
    return true;
}
