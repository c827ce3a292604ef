/*
 * Stands in for the game service and the social login so that tests can choose the answers and
 * read back the calls. The client objects hold nothing but a shared pointer to a state that the
 * test holds too, so a test can script it before a client exists and read it after the client is
 * gone. Sign-in, progress and social answers pass through one gate that runs them at once or
 * queues them until the test releases them.
 */
#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/services/IGameServices.h"
#include "game/services/ISocialLogin.h"

// Answers are given at once, or kept until the test releases them (a service that answers late).
struct ScriptedAnswers {
    bool late = false;
    std::vector<std::function<void()>> pending;

    // At once means inside the caller's own call, before it returns; late is read here, so
    // changing it later does not touch answers already queued.
    void Answer(std::function<void()> answer) {
        if (late) pending.push_back(std::move(answer));
        else answer();
    }
    void ReleaseAll() {
        // The queue is moved out first because an answer may make a new request; that one is
        // queued afresh and waits for the next release instead of changing the vector being
        // walked.
        auto answers = std::move(pending);
        pending.clear();
        for (auto& answer : answers) answer();
    }
};

// A game service that does what the test scripts and writes down every call.
struct ScriptedGameServices : IGameServices {
    struct State : ScriptedAnswers {
        std::deque<eSIGN_IN_RESULT> signIns;  // one answer per authentication; empty: success
        bool reportsSucceed = true;
        bool authenticated = false;
        int initializations = 0;
        // These start as the opposite of what the sign-in test expects after set-up, so a field
        // left unset can't pass.
        bool requestedServerAuthCode = false, forcedRefresh = true, debugLog = false, active = false;
        int authentications = 0;
        std::vector<std::string> achievementReports;  // identifiers at 100 %
        std::vector<std::pair<std::string, std::int64_t>> scores;
        std::vector<std::string> screens;
        int signOuts = 0;
    };
    std::shared_ptr<State> s;
    explicit ScriptedGameServices(std::shared_ptr<State> state) : s(std::move(state)) {}

    void Initialize(const FGameServicesConfig& config) override {
        ++s->initializations;
        s->requestedServerAuthCode = config.RequestServerAuthCode;
        s->forcedRefresh = config.ForceRefresh;
    }
    void SetDebugLog(bool enabled) override { s->debugLog = enabled; }
    void Activate() override { s->active = true; }
    void Authenticate(SignInCallback done) override {
        ++s->authentications;
        eSIGN_IN_RESULT result = eSIGN_IN_RESULT::Success;
        if (!s->signIns.empty()) {
            result = s->signIns.front();
            s->signIns.pop_front();
        }
        // The answer keeps the state alive by itself, without the client; the result was drawn at
        // the call, not at the release.
        auto state = s;
        s->Answer([state, result, done] {
            // Set before done runs, so the callback already sees the new sign-in state; a refusal
            // also clears an earlier one.
            state->authenticated = result == eSIGN_IN_RESULT::Success;
            done(result);
        });
    }
    bool IsAuthenticated() const override { return s->authenticated; }
    std::string UserName() const override { return s->authenticated ? "scripted player" : ""; }
    void SignOut() override {
        ++s->signOuts;
        s->authenticated = false;
    }
    void ReportProgress(const std::string& id, double progress, ReportCallback done) override {
        // Written down before the answer, so refused reports are listed as well; progress below
        // 100 is answered but not listed.
        if (progress >= 100) s->achievementReports.push_back(id);
        auto state = s;
        s->Answer([state, done] {
            if (done) done(state->reportsSucceed);
        });
    }
    void ReportScore(std::int64_t score, const std::string& id, ReportCallback done) override {
        s->scores.emplace_back(id, score);
        // Scores are answered at once with success, even when late is set.
        if (done) done(true);
    }
    void ShowAchievementsUI() override { s->screens.push_back("achievements"); }
    void ShowLeaderboardUI(const std::string& id) override { s->screens.push_back("leaderboard " + id); }
};

// A social login that does what the test scripts and writes down every call.
struct ScriptedSocialLogin : ISocialLogin {
    struct State : ScriptedAnswers {
        bool initSucceeds = true;
        bool initialized = false;
        bool loggedIn = false;
        FLoginResult loginResult;  // the answer to every login
        std::vector<std::vector<std::string>> logins;
        int activations = 0, logOuts = 0;
        HideGameCallback hideGame;
    };
    std::shared_ptr<State> s;
    explicit ScriptedSocialLogin(std::shared_ptr<State> state) : s(std::move(state)) {}

    void Init(InitCallback onInitComplete, HideGameCallback onHideGame) override {
        s->hideGame = std::move(onHideGame);
        auto state = s;
        s->Answer([state, onInitComplete] {
            // The completion runs after a failed start too, so the caller has to ask
            // IsInitialized().
            state->initialized = state->initSucceeds;
            onInitComplete();
        });
    }
    bool IsInitialized() const override { return s->initialized; }
    bool IsLoggedIn() const override { return s->loggedIn; }
    void ActivateApp() override { ++s->activations; }
    void LogInWithReadPermissions(const std::vector<std::string>& permissions, LoginCallback done) override {
        s->logins.push_back(permissions);
        auto state = s;
        s->Answer([state, done] {
            // Read at delivery, so the result may still be changed while the answer waits.
            const FLoginResult& r = state->loginResult;
            state->loggedIn = r.Error.empty() && !r.Cancelled;
            done(r);
        });
    }
    void LogOut() override {
        ++s->logOuts;
        s->loggedIn = false;
    }
    std::optional<FAccessToken> CurrentAccessToken() const override {
        if (!s->loggedIn) return std::nullopt;
        return FAccessToken{"10001", "scripted-token"};
    }
};
