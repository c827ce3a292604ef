#include "game/services/FLocalSocialLogin.h"

#include <cstdio>
#include <random>

#include "game/services/FLocalProfile.h"
#include "game/services/FServiceSettings.h"

namespace {

// 128 random bits as hexadecimal digits.
std::string NewToken() {
    std::random_device device;
    std::string token;
    for (int i = 0; i < 4; ++i) {
        char part[9];
        std::snprintf(part, sizeof part, "%08x", static_cast<unsigned>(device()));
        token += part;
    }
    return token;
}

}  // namespace

void FLocalSocialLogin::Init(InitCallback onInitComplete, HideGameCallback /*onHideGame*/) {
    // Without the game's registration there is no one to log in with.
    _Initialized = !FServiceSettings::Get().SocialLoginAppId.empty();
    if (onInitComplete) onInitComplete();
}

void FLocalSocialLogin::LogInWithReadPermissions(const std::vector<std::string>& /*permissions*/, LoginCallback done) {
    FLoginResult result;
    if (!_Initialized) result.Error = "The login service is not initialised.";
    else _Token = FAccessToken{FLocalProfile::Name(), NewToken()};
    if (done) done(result);
}
