/*
 * Resets the two review counters and converts them to and from their save record, using the same
 * member names both ways.
 */
#include "game/account/FExtraData01.h"

#include "game/account/FSaveRecordReader.h"

void FExtraData01::InitFile() {
    TryInGameCount = 0;
    OpendInAppReviewDepth = 0;
}

qv::nrbf::ObjectRef FExtraData01::ToNrbf() const {
    auto object = qv::nrbf::Object::Make(std::string(ClassName), std::string(SaveRecordLibrary));
    object->Add("TryInGameCount", TryInGameCount).Add("OpendInAppReviewDepth", OpendInAppReviewDepth);
    return object;
}

qv::Result<FExtraData01> FExtraData01::FromNrbf(const qv::nrbf::Object& object) {
    FExtraData01 data;
    FSaveRecordReader reader(object, ClassName);
    reader.Read("TryInGameCount", data.TryInGameCount).Read("OpendInAppReviewDepth", data.OpendInAppReviewDepth);
    // The problem is checked once after both reads, so a record with either counter unreadable is
    // returned as an error.
    if (reader.Problem()) return *reader.Problem();
    return data;
}
