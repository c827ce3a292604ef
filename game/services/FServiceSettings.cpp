#include "game/services/FServiceSettings.h"

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace {

using json = nlohmann::json;

// The key at index i fills Achievements[i], and an enum value is cast to the same index, so
// reordering this list alone would swap identifiers between achievements.
constexpr std::array<std::string_view, FServiceSettings::AchievementCount> AchievementKeys = {
    "Survivor", "TreasureHunter", "SuperHero", "UniqueSlayer", "MonsterHunter", "NewWorld", "Transcendentalist"};

// Returned by reference so that Set can write the pointer and Get can read it. The object is not
// owned and must outlive its time in here.
const FServiceSettings*& SetSettings() {
    static const FServiceSettings* settings = nullptr;
    return settings;
}

// Reads the members one by one; the first problem names the key and stops the rest.
class Reader {
public:
    explicit Reader(std::string_view source) : _Source(source) {}

    const json* Object(const json& parent, const std::string& key, const std::string& where) {
        const json* node = Find(parent, key, where);
        if (node && !node->is_object()) Fail(where + key + " is not an object");
        // A non-null result is therefore an object, and callers can descend into it without
        // another type check.
        return _Problem.empty() ? node : nullptr;
    }
    void Text(const json& parent, const std::string& key, const std::string& where, std::string& out) {
        const json* node = Find(parent, key, where);
        if (!node) return;
        // The type is tested first because get_ref throws when the value is not a string.
        if (!node->is_string() || node->get_ref<const std::string&>().empty()) {
            Fail(where + key + " is not a non-empty text");
            return;
        }
        out = node->get<std::string>();
    }
    void Identifier(const json& parent, const std::string& key, const std::string& where, std::string& out) {
        Text(parent, key, where, out);
        // The length is counted in bytes. A wrong one has already been stored in out, but Parse
        // then returns the error and drops the settings.
        if (_Problem.empty() && out.size() != FServiceSettings::IdentifierLength)
            Fail(where + key + " is not " + std::to_string(FServiceSettings::IdentifierLength) + " characters long");
    }
    void Entry(const json& parent, const std::string& key, const std::string& where, FServiceSettings::FEntry& out) {
        const json* node = Object(parent, key, where);
        if (!node) return;
        // The prefix grows with the depth: "gameServices." and "leaderboard" give
        // "gameServices.leaderboard.", so a missing title reads "gameServices.leaderboard.title.ko
        // is missing".
        const std::string inner = where + key + ".";
        Identifier(*node, "id", inner, out.Id);
        const json* title = Object(*node, "title", inner);
        if (!title) return;
        Text(*title, "ko", inner + "title.", out.Title.Kr);
        Text(*title, "en", inner + "title.", out.Title.En);
    }

    const std::string& Problem() const { return _Problem; }

private:
    const json* Find(const json& parent, const std::string& key, const std::string& where) {
        if (!_Problem.empty()) return nullptr;
        auto it = parent.find(key);
        if (it == parent.end()) {
            Fail(where + key + " is missing");
            return nullptr;
        }
        // Points into the parsed tree, so it is valid only while the root in Parse lives.
        return &*it;
    }
    void Fail(const std::string& what) {
        if (_Problem.empty()) _Problem = std::string(_Source) + ": " + what;
    }

    // A view only: the text behind it must outlive the reader.
    std::string_view _Source;
    std::string _Problem;
};

}  // namespace

const std::string& FServiceSettings::AchievementId(eACHIEVEMENT achievement) const {
    // Static because the function returns a reference, which must stay valid after the call.
    static const std::string none;
    const auto index = static_cast<std::size_t>(achievement);
    return index < Achievements.size() ? Achievements[index].Id : none;
}

const FServiceSettings::FEntry* FServiceSettings::FindAchievement(std::string_view id) const {
    // Entries of unloaded settings have empty ids, so an empty search would otherwise match the
    // first one.
    if (id.empty()) return nullptr;
    for (const FEntry& entry : Achievements)
        if (entry.Id == id) return &entry;
    return nullptr;
}

std::string_view FServiceSettings::AchievementKey(eACHIEVEMENT achievement) {
    const auto index = static_cast<std::size_t>(achievement);
    return index < AchievementKeys.size() ? AchievementKeys[index] : std::string_view();
}

qv::Result<FServiceSettings> FServiceSettings::Parse(std::string_view text, std::string_view source) {
    const json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) return qv::Error{std::string(source) + ": not a JSON object"};
    FServiceSettings settings;
    Reader reader(source);
    if (const json* services = reader.Object(root, "gameServices", "")) {
        reader.Text(*services, "appId", "gameServices.", settings.GameServicesAppId);
        reader.Entry(*services, "leaderboard", "gameServices.", settings.Leaderboard);
        if (const json* achievements = reader.Object(*services, "achievements", "gameServices.")) {
            for (std::size_t i = 0; i < AchievementCount; ++i)
                reader.Entry(*achievements, std::string(AchievementKeys[i]), "gameServices.achievements.",
                             settings.Achievements[i]);
        }
    }
    if (const json* social = reader.Object(root, "socialLogin", ""))
        reader.Text(*social, "appId", "socialLogin.", settings.SocialLoginAppId);
    if (!reader.Problem().empty()) return qv::Error{reader.Problem()};
    return settings;
}

const FServiceSettings& FServiceSettings::Get() {
    // Tested on each call, so an instance can be installed even after the resources were read, and
    // null brings the loaded one back.
    if (SetSettings()) return *SetSettings();
    // Runs once; a missing or broken file is not tried again.
    static const FServiceSettings loaded = [] {
        const std::string source(ResourcePath);
        const auto text = qv::Resources::LoadText(source);
        if (!text) {
            qv::Log::Error("Service settings \"" + source + "\" not found: sign-in services stay unregistered");
            return FServiceSettings{};
        }
        auto parsed = Parse(*text, source);
        if (!parsed) {
            qv::Log::Error("Service settings are broken (" + parsed.error().message +
                           "): sign-in services stay unregistered");
            return FServiceSettings{};
        }
        return std::move(*parsed);
    }();
    return loaded;
}

void FServiceSettings::Set(const FServiceSettings* settings) { SetSettings() = settings; }
