/*
 * Keeps one record per projectile or area actor, found by ID. Socket, position and rotation each
 * carry their own attachment target, so an actor can follow one thing for position and another for
 * rotation.
 */
#pragma once
#include <cstdint>
#include <string>

#include "game/tables/FOrderedMap.h"
#include "game/tables/EffectEnums.h"
#include "game/tables/_Table_Base.h"

// The projectiles and area actors with their attachment rules ("RemoteActor").
class FTable_RemoteActor : public _Table_Base {
public:
    struct INFO {
        std::int32_t ID = 0;
        std::string Prefab;  // under "InGame/RemoteActor/Prefab/"
        std::string SocketName;
        eATTACH_TO SocketAttachTo = eATTACH_TO::World;  // World, Root or Owner only
        eATTACH_TO PositionAttachTo = eATTACH_TO::World;
        eLOCATION PositionLocation = eLOCATION::None;
        eATTACH_TO RotationAttachTo = eATTACH_TO::World;
    };

    FOrderedMap<std::int32_t, INFO> Data;

    // Reports an ID without a row; use IsData to test for one quietly.
    const INFO* Get(int id) const { return _GetReported(Data, id, "[Table : RemoteActor] 없는 데이터 접근 "); }
    bool IsData(int id) const { return Data.Contains(id); }

protected:
    bool _ReadCSV(CSVReader& reader, int row, int start_col) override;
};
