#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Routine.h"
#include "game/account/AccountEnums.h"
#include "game/frame/ComDelegate.h"
#include "game/frame/USingleton.h"
#include "game/services/IGameServices.h"
#include "game/services/ISocialLogin.h"

struct FLoginResult;

// The game's door to its outside services: sign-in through the game service or the social login,
// silent sign-in again on return from the background, log-out, achievements and the leaderboard.
// Achievements and scores go out only for players of the game service, and each achievement at
// most once successfully (the account remembers it). Lives across scene changes.
class UPlatform : public USingleton<UPlatform> {
public:
    static constexpr double FB_LoginDelaySeconds = 0.5;
    static constexpr double ResumeLoginDelaySeconds = 0.5;
    static constexpr float FB_ErrorLogSeconds = 20;
    static constexpr int Survivor_SpawnLevel = 5;
    static constexpr int TreasureHunter_MinItemBoxes = 15;
    static constexpr int SuperHero_MinAbilities = 20;
    static constexpr int MonsterHunter_MinKills = 1500;

    // Input stays blocked from the call until the sign-in ends; then exactly one of the two
    // actions (either may be none) runs. A new call replaces the actions of one under way.
    void OnLogin_GPGS(ComDelegate dg_success, ComDelegate dg_failed);
    void OnLogin_FaceBook(ComDelegate dg_success, ComDelegate dg_failed);
    // Whether the last method's service still has the player signed in; always for guests.
    bool IsLogin();
    void OnLogOut_GPGS();
    void OnLogOut_FaceBook();
    std::string GetUserName_GPGS();
    std::string GetUserName_FaceBook();

    void OnGPGS_Achievement_Set(eACHIEVEMENT achievement);
    // Each check reports its achievement when the condition holds; the callers pass what the
    // condition reads.
    void OnGPGS_AchievementCheck_Survivor(int curSpawnLevel);
    void OnGPGS_AchievementCheck_TreasureHunter(int gainItemBoxCount);
    void OnGPGS_AchievementCheck_SuperHero(int totalAbilityCount);
    void OnGPGS_AchievementCheck_UniqueSlayer();
    void OnGPGS_AchievementCheck_MonsterHunter(int killMonsterCount);
    void OnGPGS_AchievementCheck_NewWorld();
    void OnGPGS_AchievementCheck_Transcendentalist();

    void OnGPGS_LeaderBoard_Set(std::int32_t score);
    // A run's leaderboard score: kills × planet level, held within 32 bits.
    static std::int32_t RunScore(std::int64_t killMonsterCount, std::int32_t planetLevel);
    void OnGPGS_LeaderBoard_Show();
    void OnGPGS_Achievement_Show();

    // The service clients, made on first use.
    IGameServices& GameServices();
    ISocialLogin& SocialLogin();

protected:
    void Awake() override;
    void OnApplicationFocus(bool focused) override;

private:
    static ePLATFORM _LastPlatform();
    bool _IsGPGS_Login();
    bool _IsFB_Login();
    void _InitializeGPGS();
    // Runs `then` at once when signed in, else after a successful authentication.
    void _WithGPGS_Login(std::function<void()> then);
    // An achievement the game-services player has not unlocked yet.
    bool _IsAchievementOpen(eACHIEVEMENT achievement);
    void _CheckAchievement(eACHIEVEMENT achievement, bool condition);

    void _FB_InitCallBack();
    qv::Routine CO_FB_InitCallBack();
    void _AuthCallBack(const FLoginResult& result);
    void _OnHideUnity(bool isGameShown);
    qv::Routine CO_PauseToLogin();

    static void _DisableInput();
    static void _EnableInput();
    // Takes the stored actions and calls the one for the outcome.
    void _EndLogin(bool success);

    ComDelegate SuccessDelegate;
    ComDelegate FailedDelegate;
    bool bInitializeGPGS = false;
    std::unique_ptr<IGameServices> _GameServices;
    std::unique_ptr<ISocialLogin> _SocialLogin;
};
