/*
 * Sets the two review-prompt counters to zero and turns them into a save record and back through
 * the field list in VisitFields.
 */
#include "game/account/FExtraData01.h"

#include "game/account/FSaveRecordReader.h"
#include "game/account/FSaveRecordWriter.h"

void FExtraData01::InitFile() {
    TryInGameCount = 0;
    OpendInAppReviewDepth = 0;
}

qv::nrbf::ObjectRef FExtraData01::ToNrbf() const { return FSaveRecordWriter::Write(*this); }

qv::Result<FExtraData01> FExtraData01::FromNrbf(const qv::nrbf::Object& object) {
    return FSaveRecordReader::Read<FExtraData01>(object);
}
