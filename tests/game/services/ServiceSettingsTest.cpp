/*
 * Parses the shipped service settings and checks that they are complete, then breaks copies of
 * them one key at a time and checks the error text. Parse returns either the settings or an error,
 * so the broken cases need no exception handling.
 */
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "game/services/FServiceSettings.h"

namespace {

nlohmann::json Shipped() {
    const auto text = qv::Resources::LoadText(FServiceSettings::ResourcePath);
    // EXPECT and not ASSERT, because a fatal ASSERT can be used only in functions that return
    // void; "{}" keeps the parse valid after a failure.
    EXPECT_TRUE(text.has_value());
    return nlohmann::json::parse(text.value_or("{}"));
}

TEST(ServiceSettingsTest, TheShippedSettingsRegisterEveryAchievementAndTheLeaderboard) {
    auto parsed = FServiceSettings::Parse(Shipped().dump(), "services");
    ASSERT_TRUE(parsed) << parsed.error().message;
    for (std::size_t i = 0; i < FServiceSettings::AchievementCount; ++i) {
        const std::string& id = parsed->AchievementId(static_cast<eACHIEVEMENT>(i));
        EXPECT_EQ(id.size(), FServiceSettings::IdentifierLength);
        // Compares addresses: the lookup must return the entry inside the parsed object, at the
        // index of its enumerator.
        EXPECT_EQ(parsed->FindAchievement(id), &parsed->Achievements[i]);
    }
    EXPECT_EQ(parsed->Leaderboard.Id.size(), FServiceSettings::IdentifierLength);
    // 7 is one past the last index, and gives an empty text instead of an error.
    EXPECT_TRUE(parsed->AchievementId(static_cast<eACHIEVEMENT>(7)).empty());
}

TEST(ServiceSettingsTest, ABrokenFileNamesTheKeyAndNeverTheValue) {
    struct Case {
        const char* name;
        std::function<void(nlohmann::json&)> breakIt;
        const char* message;
    } cases[] = {
        {"short identifier", [](nlohmann::json& j) { j["gameServices"]["achievements"]["NewWorld"]["id"] = "CgkI123"; },
         "gameServices.achievements.NewWorld.id is not 18 characters long"},
        {"missing achievement", [](nlohmann::json& j) { j["gameServices"]["achievements"].erase("SuperHero"); },
         "gameServices.achievements.SuperHero is missing"},
        {"missing title", [](nlohmann::json& j) { j["gameServices"]["leaderboard"]["title"].erase("ko"); },
         "gameServices.leaderboard.title.ko is missing"},
        {"number for a text", [](nlohmann::json& j) { j["socialLogin"]["appId"] = 1893020471126453; },
         "socialLogin.appId is not a non-empty text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Loaded anew for each case, so one damage does not carry over to the next.
        nlohmann::json settings = Shipped();
        c.breakIt(settings);
        auto parsed = FServiceSettings::Parse(settings.dump(), "services.json");
        ASSERT_FALSE(parsed);
        EXPECT_EQ(parsed.error().message, std::string("services.json: ") + c.message);
        // The message may name the path of the key, but must leave out the value that was found
        // there.
        EXPECT_EQ(parsed.error().message.find("1893020471126453"), std::string::npos);
        EXPECT_EQ(parsed.error().message.find("CgkI"), std::string::npos);
    }
    EXPECT_FALSE(FServiceSettings::Parse("[1, 2", "services.json"));
}

}  // namespace
