/*
 * Resets the device settings, returns them to the guest on log-out, and converts them to and from
 * their save record. Nothing here writes a file: the changes stay in memory until a caller saves.
 * ToNrbf and FromNrbf must keep the same member names.
 */
#include "game/account/FGlobalData.h"

#include "game/account/FSaveRecordReader.h"
#include "game/frame/Constant.h"

namespace {

// Type name stored with the platform value; it belongs to the save format.
constexpr std::string_view PlatformEnumName = "ePLATFORM";

}  // namespace

// Repeats the member defaults except for LastID, which is empty on a new object and becomes the
// guest id here.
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

// Only the sign-in is reset; volumes, terms consent, tutorial progress and frame quality stay with
// the device.
void FGlobalData::OnLogOut() {
    LastID = Constant::GuestID;
    LastPlatform = ePLATFORM::None;
}

qv::nrbf::ObjectRef FGlobalData::ToNrbf() const {
    const std::string library(SaveRecordLibrary);
    auto object = qv::nrbf::Object::Make(std::string(ClassName), library);
    object->Add("LastID", LastID)
        .Add("LastPlatform",
             qv::nrbf::MakeEnum(std::string(PlatformEnumName), library, static_cast<std::int32_t>(LastPlatform)))
        .Add("BGMVolume", BGMVolume)
        .Add("SoundVolume", SoundVolume)
        .Add("SkillButton_Right", SkillButton_Right)
        .Add("TermsAgree", TermsAgree)
        .Add("EnableTutorial_Start", EnableTutorial_Start)
        .Add("EnableTutorial_StatUp", EnableTutorial_StatUp)
        .Add("FrameQuality", FrameQuality);
    return object;
}

qv::Result<FGlobalData> FGlobalData::FromNrbf(const qv::nrbf::Object& object) {
    FGlobalData data;
    FSaveRecordReader reader(object, ClassName);
    reader.Read("LastID", data.LastID)
        .Read("LastPlatform", data.LastPlatform)
        .Read("BGMVolume", data.BGMVolume)
        .Read("SoundVolume", data.SoundVolume)
        .Read("SkillButton_Right", data.SkillButton_Right)
        .Read("TermsAgree", data.TermsAgree)
        .Read("EnableTutorial_Start", data.EnableTutorial_Start)
        .Read("EnableTutorial_StatUp", data.EnableTutorial_StatUp)
        .Read("FrameQuality", data.FrameQuality);
    // One check covers the whole chain of reads, so the settings are returned complete or not at
    // all.
    if (reader.Problem()) return *reader.Problem();
    return data;
}
