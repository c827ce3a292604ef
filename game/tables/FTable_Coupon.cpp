/*
 * Reads the coupon rows into a list and finds a code by walking it, so with a repeated code the
 * earlier row wins.
 */
#include "game/tables/FTable_Coupon.h"

// The pointer aims into Data, so it holds only until Data grows or is replaced.
const FTable_Coupon::INFO* FTable_Coupon::Find(std::string_view str) const {
    for (const INFO& info : Data)
        if (info.Coupon == str) return &info;
    return nullptr;
}

bool FTable_Coupon::_ReadCSV(CSVReader& reader, int row, int start_col) {
    if (!reader.reset_row(row, start_col)) return false;
    INFO info;
    reader.get(row, "TEXT_ID", info.Coupon);
    if (info.Coupon.empty()) return false;
    static constexpr std::array<std::string_view, 3> kGoodsColumns{"GOODS01", "GOODS02", "GOODS03"};
    static constexpr std::array<std::string_view, 3> kValueColumns{"VALUE01", "VALUE02", "VALUE03"};
    // Goods and both column lists run in step: n = 1 reads GOODS02 and VALUE02 into Goods[1].
    for (std::size_t n = 0; n < info.Goods.size(); ++n) {
        info.Goods[n].Type = _ReadEnum<eGOODS_TYPE>(reader, row, kGoodsColumns[n]);
        reader.get(row, kValueColumns[n], info.Goods[n].Amount);
    }
    Data.push_back(std::move(info));
    return true;
}
