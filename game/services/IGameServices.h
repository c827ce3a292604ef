#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// How a sign-in attempt ended.
enum class eSIGN_IN_RESULT : std::int32_t { Success = 0, Failed = 1, Canceled = 2 };

// What the game-services client is set up with before its first use.
struct FGameServicesConfig {
    bool RequestServerAuthCode = true;
    bool ForceRefresh = false;
};

// The game-services client: signs the player in, keeps achievements and leaderboard scores and
// shows its own screens. Answers arrive on the main thread, at once or frames later.
class IGameServices {
public:
    using SignInCallback = std::function<void(eSIGN_IN_RESULT result)>;
    using ReportCallback = std::function<void(bool success)>;

    virtual ~IGameServices() = default;

    virtual void Initialize(const FGameServicesConfig& config) = 0;
    virtual void SetDebugLog(bool enabled) = 0;
    // Makes this client the social service of the platform.
    virtual void Activate() = 0;

    virtual void Authenticate(SignInCallback done) = 0;
    virtual bool IsAuthenticated() const = 0;
    virtual std::string UserName() const = 0;
    virtual void SignOut() = 0;

    // Progress in percent; 100 unlocks.
    virtual void ReportProgress(const std::string& achievementId, double progress, ReportCallback done) = 0;
    virtual void ReportScore(std::int64_t score, const std::string& leaderboardId, ReportCallback done) = 0;
    virtual void ShowAchievementsUI() = 0;
    virtual void ShowLeaderboardUI(const std::string& leaderboardId) = 0;

    using Factory = std::function<std::unique_ptr<IGameServices>()>;
    // A phone build or a test installs its client; without one the desktop's local service is used.
    static void SetFactory(Factory factory);
    static std::unique_ptr<IGameServices> Create();

private:
    static inline Factory _factory;
};
