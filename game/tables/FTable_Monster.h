#pragma once
#include <cstdint>
#include <string>

#include "game/tables/FOrderedMap.h"
#include "game/tables/FTable_ItemGroup.h"
#include "game/tables/MonsterEnums.h"
#include "game/tables/_Table_Base.h"

// Monster statistics per stage level ("monster_id"), keyed by monster ID × 100 + stage level.
class FTable_Monster : public _Table_Base {
public:
    struct INFO {
        std::int32_t ID = 0;
        std::int32_t StageLevel = 0;
        eMONSTER_TYPE MonsterType = eMONSTER_TYPE::None;
        bool TreasureBox = false;
        std::int32_t Exp = 0;
        std::string Prefab;  // under "InGame/Monster/Prefab/"
        float HP = 0;
        float AttackPower = 0;
        float AttackSpeed = 0;
        float AttackRange = 0;
        float MoveSpeedRate = 0;
        float HitMotionRate = 0;
        float AttackActiveRate = 0;
        float RemoteActorSpeedRate = 0;  // 0 in the table reads as 1
        std::int32_t DropItemGroupID = 0;
        eCHANGED_LEVEL_ACTION ChangedLevelAction = eCHANGED_LEVEL_ACTION::LevelUp;
        eITEM_BUFF_DISPLAY BuffDisplay = eITEM_BUFF_DISPLAY::SingleDisplay;

        // One draw from the drop group; none when the row has no drop.
        const FTable_ItemGroup::INFO* GetDropItemInfo(
            const FTable_ItemGroup& itemGroups,
            const FWeightedDraw::RandomRange& random = FWeightedDraw::Default()) const;
    };

    // Stage levels must stay below 100 for the key to be unique.
    static constexpr std::int32_t _GetUniqID(std::int32_t id, std::int32_t stageLevel) { return id * 100 + stageLevel; }

    FOrderedMap<std::int32_t, INFO> Data;

    const INFO* Get(int id, int stageLevel) const {
        return _GetReported(Data, _GetUniqID(id, stageLevel), "[Table : Monster ID] 없는 데이터 접근 ");
    }
    bool IsData(int id, int stageLevel) const { return Data.Contains(_GetUniqID(id, stageLevel)); }

protected:
    bool _ReadCSV(CSVReader& reader, int row, int start_col) override;
};
