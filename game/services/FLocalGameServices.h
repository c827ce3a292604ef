#pragma once
#include <optional>
#include <string>

#include "game/services/FLocalServiceStore.h"
#include "game/services/IGameServices.h"

// The desktop's game service: signs in the local profile, keeps achievements and scores in the
// local store of the save folder and shows its screens with the game's own UI. Only identifiers
// of the game's registration are accepted.
class FLocalGameServices : public IGameServices {
public:
    void Initialize(const FGameServicesConfig& config) override;
    void SetDebugLog(bool enabled) override { _DebugLog = enabled; }
    void Activate() override { _Active = true; }

    void Authenticate(SignInCallback done) override;
    bool IsAuthenticated() const override { return !_UserName.empty(); }
    std::string UserName() const override { return _UserName; }
    void SignOut() override { _UserName.clear(); }

    void ReportProgress(const std::string& achievementId, double progress, ReportCallback done) override;
    void ReportScore(std::int64_t score, const std::string& leaderboardId, ReportCallback done) override;
    void ShowAchievementsUI() override;
    void ShowLeaderboardUI(const std::string& leaderboardId) override;

private:
    FLocalServiceStore& _Store();
    void _Debug(const std::string& line) const;

    bool _Initialized = false;
    bool _Active = false;
    bool _DebugLog = false;
    std::string _UserName;
    std::optional<FLocalServiceStore> _StoreFile;
};
