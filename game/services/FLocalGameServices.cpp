/*
 * Answers the game-service calls at once: each sign-in or report runs its callback before it
 * returns. Being signed in is nothing more than having a non-empty user name, and reports and
 * screens are refused without it. A report must also name an identifier from FServiceSettings
 * before it reaches the store, which is opened on first need. The screens turn what the store
 * holds into text rows and hand them to UICP_ServiceList.
 */
#include "game/services/FLocalGameServices.h"

#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "game/frame/Constant.h"
#include "game/services/FLocalProfile.h"
#include "game/services/FServiceSettings.h"
#include "game/services/UICP_ServiceList.h"
#include "game/tables/UTableManager.h"

namespace {

eLANGUAGE ScreenLanguage() {
    const UTableManager* tables = UTableManager::Inst();
    return tables ? tables->_String.Language : eLANGUAGE::English;
}

// Returns one of its arguments by reference, so the strings passed in must outlive the use; the
// callers keep theirs static.
const std::string& Pick(eLANGUAGE language, const std::string& korean, const std::string& english) {
    return language == eLANGUAGE::Korea ? korean : english;
}

}  // namespace

void FLocalGameServices::Initialize(const FGameServicesConfig& /*config*/) { _Initialized = true; }

void FLocalGameServices::Authenticate(SignInCallback done) {
    // Nothing to ask: the one who runs the game on this computer is the player.
    const bool ready = _Initialized && _Active;
    // FLocalProfile::Name never returns an empty string, so IsAuthenticated holds from here until
    // SignOut. A failed attempt leaves an earlier name in place.
    if (ready) _UserName = FLocalProfile::Name();
    _Debug(ready ? "local profile signed in" : "sign-in before the service was set up");
    if (done) done(ready ? eSIGN_IN_RESULT::Success : eSIGN_IN_RESULT::Failed);
}

void FLocalGameServices::ReportProgress(const std::string& achievementId, double progress, ReportCallback done) {
    const bool known = FServiceSettings::Get().FindAchievement(achievementId) != nullptr;
    // The order of the tests matters: a signed-out player or an unknown identifier stops before
    // _Store, so such a call never opens the save file.
    const bool kept = IsAuthenticated() && known && _Store().ReportProgress(achievementId, progress).ok();
    _Debug(kept ? "achievement progress kept" : "achievement progress refused");
    if (done) done(kept);
}

void FLocalGameServices::ReportScore(std::int64_t score, const std::string& leaderboardId, ReportCallback done) {
    const std::string& board = FServiceSettings::Get().Leaderboard.Id;
    // While the registration has no leaderboard identifier, no score is accepted, even if the
    // caller passes an empty one too.
    const bool known = !board.empty() && leaderboardId == board;
    const bool kept = IsAuthenticated() && known && _Store().ReportScore(leaderboardId, score).ok();
    _Debug(kept ? "score kept" : "score refused");
    if (done) done(kept);
}

void FLocalGameServices::ShowAchievementsUI() {
    if (!IsAuthenticated()) return;
    const FServiceSettings& settings = FServiceSettings::Get();
    const eLANGUAGE language = ScreenLanguage();
    static const std::string unlockedKr = "달성", unlockedEn = "Unlocked", lockedKr = "미달성", lockedEn = "Locked";
    static const std::string titleKr = "업적", titleEn = "Achievements";
    std::vector<UICP_ServiceList::FRow> rows;
    for (const FServiceSettings::FEntry& entry : settings.Achievements) {
        if (entry.Id.empty()) continue;
        const bool unlocked = _Store().IsUnlocked(entry.Id);
        rows.push_back({entry.Title.In(language),
                        unlocked ? Pick(language, unlockedKr, unlockedEn) : Pick(language, lockedKr, lockedEn)});
    }
    if (UICP_ServiceList* screen = UICP_ServiceList::Open()) screen->SetInfo(Pick(language, titleKr, titleEn), rows);
}

void FLocalGameServices::ShowLeaderboardUI(const std::string& leaderboardId) {
    if (!IsAuthenticated()) return;
    const FServiceSettings::FEntry& board = FServiceSettings::Get().Leaderboard;
    if (board.Id.empty() || leaderboardId != board.Id) return;
    const eLANGUAGE language = ScreenLanguage();
    static const std::string emptyKr = "아직 기록이 없습니다", emptyEn = "No scores yet";
    std::vector<UICP_ServiceList::FRow> rows;
    int rank = 0;
    // Scores come best first, so counting up gives the rank: 90 and 70 become "1. Player" and "2.
    // Player" for a user of that name.
    for (std::int64_t score : _Store().Scores(leaderboardId))
        rows.push_back({std::to_string(++rank) + ". " + _UserName, std::to_string(score)});
    if (rows.empty()) rows.push_back({Pick(language, emptyKr, emptyEn), ""});
    if (UICP_ServiceList* screen = UICP_ServiceList::Open()) screen->SetInfo(board.Title.In(language), rows);
}

// Built on first use because the store's constructor reads the file; later calls share that one
// copy, also after a new sign-in.
FLocalServiceStore& FLocalGameServices::_Store() {
    if (!_StoreFile) _StoreFile.emplace(Constant::GetRelativeAssetPath());
    return *_StoreFile;
}

void FLocalGameServices::_Debug(const std::string& line) const {
    if (_DebugLog) qv::Log::Info("Local game service: " + line);
}
