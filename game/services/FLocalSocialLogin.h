#pragma once
#include <optional>

#include "game/services/ISocialLogin.h"

// The desktop's social login: the local profile logs in at once with a fresh token of this run;
// nothing ever covers the game.
class FLocalSocialLogin : public ISocialLogin {
public:
    void Init(InitCallback onInitComplete, HideGameCallback onHideGame) override;
    bool IsInitialized() const override { return _Initialized; }
    bool IsLoggedIn() const override { return _Token.has_value(); }
    void ActivateApp() override {}
    void LogInWithReadPermissions(const std::vector<std::string>& permissions, LoginCallback done) override;
    void LogOut() override { _Token.reset(); }
    std::optional<FAccessToken> CurrentAccessToken() const override { return _Token; }

private:
    bool _Initialized = false;
    std::optional<FAccessToken> _Token;
};
