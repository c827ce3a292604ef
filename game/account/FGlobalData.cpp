/*
 * Sets the device settings to their defaults, undoes the sign-in on log-out and converts the
 * settings to a save record and back.
 */
#include "game/account/FGlobalData.h"

#include "game/account/FSaveRecordReader.h"
#include "game/account/FSaveRecordWriter.h"
#include "game/frame/Constant.h"

void FGlobalData::InitFile() {
    LastID = Constant::GuestID;
    LastPlatform = ePLATFORM::None;
    BGMVolume = 1;
    SoundVolume = 1;
    SkillButton_Right = true;
    TermsAgree = false;
    EnableTutorial_Start = 0;
    EnableTutorial_StatUp = 0;
    FrameQuality = 1;
}

// Volumes, terms and tutorial progress stay as they are, since they belong to the device.
void FGlobalData::OnLogOut() {
    LastID = Constant::GuestID;
    LastPlatform = ePLATFORM::None;
}

qv::nrbf::ObjectRef FGlobalData::ToNrbf() const { return FSaveRecordWriter::Write(*this); }

qv::Result<FGlobalData> FGlobalData::FromNrbf(const qv::nrbf::Object& object) {
    return FSaveRecordReader::Read<FGlobalData>(object);
}
