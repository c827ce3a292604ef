/*
 * Fills one record per row with an actor's prefab, socket and attachment rules. An ID of 0 ends
 * the table and a repeated ID aborts the load, while an unfit socket owner is only reported.
 */
#include "game/tables/FTable_RemoteActor.h"

bool FTable_RemoteActor::_ReadCSV(CSVReader& reader, int row, int start_col) {
    if (!reader.reset_row(row, start_col)) return false;
    INFO info;
    reader.get(row, "ID", info.ID);
    if (info.ID == 0) return false;
    const std::string tag = "[Table : RemoteActor] ID =" + std::to_string(info.ID);
    _RequireNewKey(!Data.Contains(info.ID), tag + " @@  ID 중복", reader, row, "ID");
    reader.get(row, "Prefab", info.Prefab);
    reader.get(row, "SocketName", info.SocketName);
    info.SocketAttachTo = _ReadEnum<eATTACH_TO>(reader, row, "SocketOwner");
    const auto socketOwner = info.SocketAttachTo;
    // Socket and Target are values of the enumeration, but a socket owner must be one of these
    // three.
    if (socketOwner != eATTACH_TO::World && socketOwner != eATTACH_TO::Root && socketOwner != eATTACH_TO::Owner)
        assert_cs::set(false, _AtCell(tag + " @@  SocketAttachTo 타입 잘못", reader, row, "SocketOwner"));  // row kept
    info.PositionAttachTo = _ReadEnum<eATTACH_TO>(reader, row, "Position");
    info.PositionLocation = _ReadEnum<eLOCATION>(reader, row, "Position_Location");
    info.RotationAttachTo = _ReadEnum<eATTACH_TO>(reader, row, "Rotation");
    // The ID is a plain number, so it reads the same even if the record has been moved from first.
    Data.Add(info.ID, std::move(info));
    return true;
}
