#pragma once
#include <cstdint>
#include <string>

#include "game/tables/FOrderedMap.h"
#include "game/tables/_Table_Base.h"

// The abilities offered on level-up ("Ability"); the kind of each is chosen by its template.
class FTable_Ability : public _Table_Base {
public:
    struct INFO {
        std::int32_t ID = 0;
        std::string AbilityPrefab;  // under "InGame/Ability/Prefab/"
        std::string AbilityIcon;    // under "InGame/Ability/Icon/"
        std::int32_t NameHash = 0;
        std::int32_t ShuffleProp = 0;   // offer weight; 0 keeps it out of the draw
        std::int32_t MaxHaveCount = 0;  // picks per run; 0 keeps it out of the draw
        std::int32_t DescriptionHash = 0;
        bool ShowManual = false;
    };

    FOrderedMap<std::int32_t, INFO> Data;

    const INFO* Get(int id) const { return _GetReported(Data, id, "[Table : Ability] 없는 데이터 접근 "); }
    bool IsData(int id) const { return Data.Contains(id); }

protected:
    bool _ReadCSV(CSVReader& reader, int row, int start_col) override;
};
