#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The current login of the social service. The token is a credential: it is handed to whoever
// needs it and never written to a log or a screen.
struct FAccessToken {
    std::string UserId;
    std::string TokenString;
};

// The answer to a login request.
struct FLoginResult {
    std::string Error;  // empty when there was none
    bool Cancelled = false;
};

// The social-login client: initialisation, login with read permissions, logout and the access token.
// Callbacks arrive on the main thread, at once or frames later.
class ISocialLogin {
public:
    using InitCallback = std::function<void()>;
    // false while the service covers the game, true when the game is shown again.
    using HideGameCallback = std::function<void(bool isGameShown)>;
    using LoginCallback = std::function<void(const FLoginResult& result)>;

    virtual ~ISocialLogin() = default;

    virtual void Init(InitCallback onInitComplete, HideGameCallback onHideGame) = 0;
    virtual bool IsInitialized() const = 0;
    virtual bool IsLoggedIn() const = 0;
    virtual void ActivateApp() = 0;
    virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions, LoginCallback done) = 0;
    virtual void LogOut() = 0;
    virtual std::optional<FAccessToken> CurrentAccessToken() const = 0;

    using Factory = std::function<std::unique_ptr<ISocialLogin>()>;
    // A phone build or a test installs its client; without one the desktop's local login is used.
    static void SetFactory(Factory factory);
    static std::unique_ptr<ISocialLogin> Create();

private:
    static inline Factory _factory;
};
