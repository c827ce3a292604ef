#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/persist/NrbfObject.h"
#include "engine/persist/Result.h"
#include "game/account/AccountEnums.h"
#include "game/account/FCharacterData.h"

// Everything the player owns and has reached, saved as the account file.
class FAccountData {
public:
    static constexpr std::string_view ClassName = "FAccountData";

    // Day number of the last day change seen.
    std::int32_t LastConnectionTotalDays = 0;
    // Local time in milliseconds from which the free energy refill counts.
    std::int64_t LastPlayFreeChargeUT = 0;
    std::int32_t Play = 50;
    std::int64_t Gold = 0;
    std::int64_t Cristal = 0;
    std::int32_t SelectCharacterID = 0;
    std::int64_t PresentBox_TimeBox_LastRewardUT = 0;
    std::int32_t PresentBox_ADBox_RemainRewardCount = 0;
    std::int32_t MaxPlanetLevel = 1;
    std::int32_t CurPlanetLevel = 1;
    // In character-table order at creation; characters added to the table later are appended.
    std::vector<FCharacterData> CharacterDataList;
    std::vector<std::string> UsedCouponList;
    std::vector<eACHIEVEMENT> GoogleAchievementList;

    // A new account: today's day change, a full free refill, every character of the table.
    void InitFile();
    // Starts a new day: remembers today and refills the advertisement box.
    void OnNextDay();
    // Appends the characters the table gained since the account was made; saves when any was added.
    void OnCheckNewCharacter();

    // The saved members in file order; one list serves reading and writing.
    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor& v) {
        v.Field("LastConnectionTotalDays", self.LastConnectionTotalDays)
            .Field("LastPlayFreeChargeUT", self.LastPlayFreeChargeUT)
            .Field("Play", self.Play)
            .Field("Gold", self.Gold)
            .Field("Cristal", self.Cristal)
            .Field("SelectCharacterID", self.SelectCharacterID)
            .Field("PresentBox_TimeBox_LastRewardUT", self.PresentBox_TimeBox_LastRewardUT)
            .Field("PresentBox_ADBox_RemainRewardCount", self.PresentBox_ADBox_RemainRewardCount)
            .Field("MaxPlanetLevel", self.MaxPlanetLevel)
            .Field("CurPlanetLevel", self.CurPlanetLevel)
            .Field("CharacterDataList", self.CharacterDataList)
            .Field("UsedCouponList", self.UsedCouponList)
            .Field("GoogleAchievementList", self.GoogleAchievementList, "eACHIEVEMENT");
    }
    qv::nrbf::ObjectRef ToNrbf() const;
    static qv::Result<FAccountData> FromNrbf(const qv::nrbf::Object& object);

    bool operator==(const FAccountData&) const = default;

private:
    // Appends every character of the character table that the list lacks; answers how many were added.
    int _AddMissingCharacters();
};
