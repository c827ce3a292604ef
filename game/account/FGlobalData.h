#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/persist/NrbfObject.h"
#include "engine/persist/Result.h"
#include "game/account/AccountEnums.h"

// Settings that belong to the device rather than to an account; saved as "gdata".
class FGlobalData {
public:
    static constexpr std::string_view ClassName = "FGlobalData";

    // Names the account file; only the guest id is ever written here.
    std::string LastID;
    ePLATFORM LastPlatform = ePLATFORM::None;
    float BGMVolume = 1;
    float SoundVolume = 1;
    bool SkillButton_Right = true;
    bool TermsAgree = false;
    // 0 not shown; 1 shown in the lobby, its stage part due; 2 done.
    std::int32_t EnableTutorial_Start = 0;
    // 0 not due; 1 due; 2 shown.
    std::int32_t EnableTutorial_StatUp = 0;
    // Frame-rate choice: 0 (30 fps), 1 (50 fps), 2 (60 fps).
    std::int32_t FrameQuality = 1;

    void InitFile();
    // Back to the guest with no service; the caller saves.
    void OnLogOut();

    // The saved members in file order; one list serves reading and writing.
    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor& v) {
        v.Field("LastID", self.LastID)
            .Field("LastPlatform", self.LastPlatform, "ePLATFORM")
            .Field("BGMVolume", self.BGMVolume)
            .Field("SoundVolume", self.SoundVolume)
            .Field("SkillButton_Right", self.SkillButton_Right)
            .Field("TermsAgree", self.TermsAgree)
            .Field("EnableTutorial_Start", self.EnableTutorial_Start)
            .Field("EnableTutorial_StatUp", self.EnableTutorial_StatUp)
            .Field("FrameQuality", self.FrameQuality);
    }
    qv::nrbf::ObjectRef ToNrbf() const;
    static qv::Result<FGlobalData> FromNrbf(const qv::nrbf::Object& object);

    bool operator==(const FGlobalData&) const = default;
};
