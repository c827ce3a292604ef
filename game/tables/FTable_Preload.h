#pragma once
#include <string>
#include <vector>

#include "game/tables/_Table_Base.h"

// Templates loaded before every stage ("PRELOAD"): full resource paths in table order.
class FTable_Preload : public _Table_Base {
public:
    struct INFO {
        std::string Prefab;
    };

    std::vector<INFO> Data;

    const std::vector<INFO>& GetList() const { return Data; }

protected:
    bool _ReadCSV(CSVReader& reader, int row, int start_col) override;
};
