#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "game/tables/FGoods.h"
#include "game/tables/_Table_Base.h"

// The coupon codes and their three rewards ("COUPON"), in table order.
class FTable_Coupon : public _Table_Base {
public:
    struct INFO {
        std::string Coupon;             // the code the player types
        std::array<FGoods, 3> Goods{};  // empty entries hold type None and pay nothing
    };

    std::vector<INFO> Data;

    // The first row whose code equals `str` exactly (case-sensitive); none when no row does.
    const INFO* Find(std::string_view str) const;

protected:
    bool _ReadCSV(CSVReader& reader, int row, int start_col) override;
};
