#include "game/services/UPlatform.h"

#include <algorithm>
#include <limits>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "game/account/UAccountData.h"
#include "game/account/UGlobalData.h"
#include "game/frame/UProjectMng.h"
#include "game/frame/assert_cs.h"
#include "game/services/FServiceSettings.h"
#include "game/ui/UI_Manager.h"

QV_COMPONENT(UPlatform) {
    t.Method("OnGPGS_LeaderBoard_Show", &UPlatform::OnGPGS_LeaderBoard_Show)
        .Method("OnGPGS_Achievement_Show", &UPlatform::OnGPGS_Achievement_Show);
}

namespace {

constexpr const char* PublicProfilePermission = "public_profile";

}  // namespace

void UPlatform::Awake() { _RegisterPersistent(); }

IGameServices& UPlatform::GameServices() {
    // The factory is consulted only on this first use, so a client installed through SetFactory
    // afterwards does not reach this object.
    if (!_GameServices) _GameServices = IGameServices::Create();
    return *_GameServices;
}

ISocialLogin& UPlatform::SocialLogin() {
    if (!_SocialLogin) _SocialLogin = ISocialLogin::Create();
    return *_SocialLogin;
}

ePLATFORM UPlatform::_LastPlatform() {
    UGlobalData* global = UGlobalData::Inst();
    // Without global data the answer is None, for which IsLogin is true and nothing is reported to
    // the game service.
    return global ? global->GetGlobalData().LastPlatform : ePLATFORM::None;
}

void UPlatform::_DisableInput() {
    if (UI_Manager* ui = UI_Manager::Inst()) ui->DisableInput();
}

void UPlatform::_EnableInput() {
    if (UI_Manager* ui = UI_Manager::Inst()) ui->EnableInput();
}

void UPlatform::_EndLogin(bool success) {
    // Both actions leave the members before one is called, so an action that starts another login
    // can store new ones without this call clearing them.
    ComDelegate success_dg = std::move(SuccessDelegate);
    ComDelegate failed_dg = std::move(FailedDelegate);
    SuccessDelegate.Clear();
    FailedDelegate.Clear();
    ComDelegate& chosen = success ? success_dg : failed_dg;
    if (chosen) chosen();
}

// ---- sign-in ----

void UPlatform::_InitializeGPGS() {
    if (bInitializeGPGS) return;
    // Every path to Authenticate passes through here first, and the flag keeps the setup to one
    // run per object.
    bInitializeGPGS = true;
    IGameServices& services = GameServices();
    services.Initialize(FGameServicesConfig{.RequestServerAuthCode = true, .ForceRefresh = false});
    services.SetDebugLog(true);
    services.Activate();
}

// The flag comes first, so merely asking does not create a client or query one that is not set up.
bool UPlatform::_IsGPGS_Login() { return bInitializeGPGS && GameServices().IsAuthenticated(); }

bool UPlatform::_IsFB_Login() { return SocialLogin().IsInitialized() && SocialLogin().IsLoggedIn(); }

void UPlatform::OnLogin_GPGS(ComDelegate dg_success, ComDelegate dg_failed) {
    SuccessDelegate = std::move(dg_success);
    FailedDelegate = std::move(dg_failed);
    _DisableInput();
    _InitializeGPGS();
    // A player who is already signed in gets the success action before this call returns.
    if (GameServices().IsAuthenticated()) {
        _EndLogin(true);
        _EnableInput();
        return;
    }
    qv::Ref<UPlatform> self(this);
    GameServices().Authenticate([self](eSIGN_IN_RESULT result) {
        if (!self) return;
        _EnableInput();
        // Failed and Canceled both end in the failed action.
        self->_EndLogin(result == eSIGN_IN_RESULT::Success);
    });
}

void UPlatform::OnLogin_FaceBook(ComDelegate dg_success, ComDelegate dg_failed) {
    SuccessDelegate = std::move(dg_success);
    FailedDelegate = std::move(dg_failed);
    _DisableInput();
    // An initialised client skips Init but still takes the same route, including the delay.
    if (SocialLogin().IsInitialized()) {
        _FB_InitCallBack();
        return;
    }
    qv::Ref<UPlatform> self(this);
    SocialLogin().Init(
        [self] {
            if (self) self->_FB_InitCallBack();
        },
        [self](bool isGameShown) {
            if (self) self->_OnHideUnity(isGameShown);
        });
}

void UPlatform::_FB_InitCallBack() {
    // Init can complete without success, so the client's own state decides whether the login goes
    // on.
    if (!SocialLogin().IsInitialized()) {
        _EnableInput();
        _EndLogin(false);
        return;
    }
    SocialLogin().ActivateApp();
    StartRoutine(CO_FB_InitCallBack());
}

qv::Routine UPlatform::CO_FB_InitCallBack() {
    co_await qv::WaitRealSeconds{FB_LoginDelaySeconds};
    // Looked at only after the half-second delay; a player logged in by then succeeds without a
    // login request.
    if (SocialLogin().IsLoggedIn()) {
        _EndLogin(true);
        _EnableInput();
        co_return;
    }
    qv::Ref<UPlatform> self(this);
    SocialLogin().LogInWithReadPermissions({PublicProfilePermission}, [self](const FLoginResult& result) {
        if (self) self->_AuthCallBack(result);
    });
}

// An error outranks a cancellation and is the only outcome shown to the player. Both log out, so a
// failed attempt leaves no session behind. Otherwise the client's state decides: an answer without
// an error but with no login still counts as failed.
void UPlatform::_AuthCallBack(const FLoginResult& result) {
    if (!result.Error.empty()) {
        if (UI_Manager* ui = UI_Manager::Inst()) ui->Log(result.Error, FB_ErrorLogSeconds);
        SocialLogin().LogOut();
        _EndLogin(false);
    } else if (result.Cancelled) {
        SocialLogin().LogOut();
        _EndLogin(false);
    } else {
        _EndLogin(SocialLogin().IsLoggedIn());
    }
    _EnableInput();
}

void UPlatform::_OnHideUnity(bool isGameShown) {
    UProjectMng::TimeScales().TimeScale_Platform_FB = isGameShown ? 1.0f : 0.0f;
    UProjectMng::CalcTimeScale();
}

bool UPlatform::IsLogin() {
    switch (_LastPlatform()) {
        case ePLATFORM::GPGS: return _IsGPGS_Login();
        case ePLATFORM::FaceBook: return _IsFB_Login();
        // These have no service session to lose, so CO_PauseToLogin stops at its first check for
        // them.
        case ePLATFORM::None:
        case ePLATFORM::Guest: return true;
    }
    return true;
}

void UPlatform::OnLogOut_GPGS() {
    if (_IsGPGS_Login()) GameServices().SignOut();
}

void UPlatform::OnLogOut_FaceBook() {
    if (_IsFB_Login()) SocialLogin().LogOut();
}

std::string UPlatform::GetUserName_GPGS() {
    // The assertion reports a call without a sign-in; the result is then an empty name.
    const bool signedIn = _IsGPGS_Login();
    assert_cs::set(signedIn);
    return signedIn ? GameServices().UserName() : std::string();
}

std::string UPlatform::GetUserName_FaceBook() {
    const auto token = SocialLogin().CurrentAccessToken();
    // The token carries no display name, so the user id is returned, or an empty text without a
    // token.
    return token ? token->UserId : std::string();
}

// ---- return from the background ----

void UPlatform::OnApplicationFocus(bool focused) {
    // Only the singleton's current instance reacts, so a duplicate does not start a second
    // sign-in.
    if (!focused || !_IsInstance(this)) return;
    const UProjectMng* project = UProjectMng::Inst();
    // The title scene gets no silent sign-in.
    if (project && project->GetSceneType() == eSCENE_TYPE::Title) return;
    StartRoutine(CO_PauseToLogin());
}

qv::Routine UPlatform::CO_PauseToLogin() {
    co_await qv::WaitRealSeconds{ResumeLoginDelaySeconds};
    if (IsLogin()) co_return;
    switch (_LastPlatform()) {
        // No actions are passed, so the outcome is not announced, but input is still blocked while
        // the attempt runs.
        case ePLATFORM::GPGS: OnLogin_GPGS(nullptr, nullptr); break;
        case ePLATFORM::FaceBook: OnLogin_FaceBook(nullptr, nullptr); break;
        case ePLATFORM::None:
        case ePLATFORM::Guest: break;
    }
}

// ---- achievements and leaderboard ----

void UPlatform::OnGPGS_Achievement_Set(eACHIEVEMENT achievement) {
    if (_LastPlatform() != ePLATFORM::GPGS) return;
    if (FServiceSettings::AchievementKey(achievement).empty())
        assert_cs::def(std::to_string(static_cast<int>(achievement)));
    // Without an identifier nothing can be unlocked, and a foreign value must not reach the account.
    const std::string& id = FServiceSettings::Get().AchievementId(achievement);
    if (id.empty()) return;
    // The answer may come late, so the callback keeps only the achievement and looks the account
    // up again. Only a success is remembered; after a failure the next check can report again.
    GameServices().ReportProgress(id, 100.0, [achievement](bool success) {
        if (!success) return;
        UAccountData* account = UAccountData::Inst();
        if (!account) return;
        std::vector<eACHIEVEMENT>& unlocked = account->GetAccountData().GoogleAchievementList;
        // Two reports can be under way before the first answer; the account keeps one entry.
        if (std::find(unlocked.begin(), unlocked.end(), achievement) != unlocked.end()) return;
        unlocked.push_back(achievement);
        account->SaveLocal();
    });
}

bool UPlatform::_IsAchievementOpen(eACHIEVEMENT achievement) {
    if (_LastPlatform() != ePLATFORM::GPGS) return false;
    UAccountData* account = UAccountData::Inst();
    // Without an account a success could not be remembered, so the achievement is treated as not
    // open and nothing is sent.
    if (!account) return false;
    const std::vector<eACHIEVEMENT>& unlocked = account->GetAccountData().GoogleAchievementList;
    return std::find(unlocked.begin(), unlocked.end(), achievement) == unlocked.end();
}

void UPlatform::_CheckAchievement(eACHIEVEMENT achievement, bool condition) {
    if (_IsAchievementOpen(achievement) && condition) OnGPGS_Achievement_Set(achievement);
}

void UPlatform::OnGPGS_AchievementCheck_Survivor(int curSpawnLevel) {
    // Needs exactly level 5: a call with 4 or 6 does not report. The counted achievements below
    // use a minimum instead.
    _CheckAchievement(eACHIEVEMENT::Survivor, curSpawnLevel == Survivor_SpawnLevel);
}

void UPlatform::OnGPGS_AchievementCheck_TreasureHunter(int gainItemBoxCount) {
    // A count that jumps from 14 to 16 still qualifies; once the account holds the achievement,
    // further calls send nothing.
    _CheckAchievement(eACHIEVEMENT::TreasureHunter, gainItemBoxCount >= TreasureHunter_MinItemBoxes);
}

void UPlatform::OnGPGS_AchievementCheck_SuperHero(int totalAbilityCount) {
    _CheckAchievement(eACHIEVEMENT::SuperHero, totalAbilityCount >= SuperHero_MinAbilities);
}

void UPlatform::OnGPGS_AchievementCheck_UniqueSlayer() { _CheckAchievement(eACHIEVEMENT::UniqueSlayer, true); }

void UPlatform::OnGPGS_AchievementCheck_MonsterHunter(int killMonsterCount) {
    _CheckAchievement(eACHIEVEMENT::MonsterHunter, killMonsterCount >= MonsterHunter_MinKills);
}

void UPlatform::OnGPGS_AchievementCheck_NewWorld() { _CheckAchievement(eACHIEVEMENT::NewWorld, true); }

void UPlatform::OnGPGS_AchievementCheck_Transcendentalist() {
    _CheckAchievement(eACHIEVEMENT::Transcendentalist, true);
}

std::int32_t UPlatform::RunScore(std::int64_t killMonsterCount, std::int32_t planetLevel) {
    // Negative inputs count as 0, and the product is formed in 64 bits before the cap. 1500 kills
    // on level 3 give 4500; 1,000,000,000 kills on level 3 would give 3,000,000,000 and are held
    // at 2,147,483,647.
    const std::int64_t score = std::max<std::int64_t>(killMonsterCount, 0) * std::max(planetLevel, 0);
    return static_cast<std::int32_t>(std::min<std::int64_t>(score, std::numeric_limits<std::int32_t>::max()));
}

// Callers have already checked for GPGS, so IsLogin here speaks of the game service. A failed or
// cancelled authentication drops the action. This path touches neither the stored login actions
// nor the input block.
void UPlatform::_WithGPGS_Login(std::function<void()> then) {
    if (IsLogin()) {
        then();
        return;
    }
    _InitializeGPGS();
    qv::Ref<UPlatform> self(this);
    GameServices().Authenticate([self, then = std::move(then)](eSIGN_IN_RESULT result) {
        // The actions passed in capture a plain this, so testing self here is what keeps them from
        // running on a destroyed object.
        if (self && result == eSIGN_IN_RESULT::Success) then();
    });
}

void UPlatform::OnGPGS_LeaderBoard_Set(std::int32_t score) {
    if (_LastPlatform() != ePLATFORM::GPGS) return;
    _WithGPGS_Login(
        [this, score] { GameServices().ReportScore(score, FServiceSettings::Get().Leaderboard.Id, nullptr); });
}

void UPlatform::OnGPGS_LeaderBoard_Show() {
    if (_LastPlatform() != ePLATFORM::GPGS) return;
    _WithGPGS_Login([this] { GameServices().ShowLeaderboardUI(FServiceSettings::Get().Leaderboard.Id); });
}

void UPlatform::OnGPGS_Achievement_Show() {
    if (_LastPlatform() != ePLATFORM::GPGS) return;
    _WithGPGS_Login([this] { GameServices().ShowAchievementsUI(); });
}
