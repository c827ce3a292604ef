#pragma once
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/persist/Result.h"
#include "game/account/AccountEnums.h"
#include "game/tables/LanguageEnum.h"

// The registrations of the game with its outside services: the application ids, one identifier per
// achievement and one for the leaderboard, with the titles the local service shows. Read from
// "ProjectSettings/services". Identifiers and ids are credentials of the registrations: they go to
// the clients only, never to a log or a screen.
class FServiceSettings {
public:
    static constexpr std::string_view ResourcePath = "ProjectSettings/services";
    static constexpr std::size_t AchievementCount = 7;
    // Achievement and leaderboard identifiers are issued with this length.
    static constexpr std::size_t IdentifierLength = 18;

    struct FTitle {
        std::string Kr;
        std::string En;
        const std::string& In(eLANGUAGE language) const { return language == eLANGUAGE::Korea ? Kr : En; }
    };
    struct FEntry {
        std::string Id;
        FTitle Title;
    };

    std::string GameServicesAppId;
    std::string SocialLoginAppId;
    // In the order of eACHIEVEMENT.
    std::array<FEntry, AchievementCount> Achievements;
    FEntry Leaderboard;

    // The identifier of an achievement; empty for a value outside the enumeration.
    const std::string& AchievementId(eACHIEVEMENT achievement) const;
    // The achievement an identifier belongs to; none when it is not ours.
    const FEntry* FindAchievement(std::string_view id) const;
    // The key of an achievement in the settings ("Survivor"); empty outside the enumeration.
    static std::string_view AchievementKey(eACHIEVEMENT achievement);

    // A broken text is reported with the source and the key at fault (never the value).
    static qv::Result<FServiceSettings> Parse(std::string_view text, std::string_view source);
    // Read once from the resources; a missing or broken file is reported and leaves every id empty,
    // so no report reaches a service.
    static const FServiceSettings& Get();
    // Tests put their own in; none goes back to the resources.
    static void Set(const FServiceSettings* settings);
};
