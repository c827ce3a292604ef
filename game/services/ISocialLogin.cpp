/*
 * Asks the installed factory for a login client and falls back to the local one.
 */
#include "game/services/ISocialLogin.h"

#include "game/services/FLocalSocialLogin.h"

void ISocialLogin::SetFactory(Factory factory) { _factory = std::move(factory); }

std::unique_ptr<ISocialLogin> ISocialLogin::Create() {
    if (_factory)
        if (auto client = _factory()) return client;
    return std::make_unique<FLocalSocialLogin>();
}
