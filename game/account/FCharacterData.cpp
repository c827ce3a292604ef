/*
 * Turns one character into a save record and back; both directions share the field list in
 * VisitFields.
 */
#include "game/account/FCharacterData.h"

#include "game/account/FSaveRecordReader.h"
#include "game/account/FSaveRecordWriter.h"

qv::nrbf::ObjectRef FCharacterData::ToNrbf() const { return FSaveRecordWriter::Write(*this); }

qv::Result<FCharacterData> FCharacterData::FromNrbf(const qv::nrbf::Object& object) {
    return FSaveRecordReader::Read<FCharacterData>(object);
}
