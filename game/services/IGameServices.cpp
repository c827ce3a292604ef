/*
 * Builds the client through the installed factory, or the local one if that gives none.
 */
#include "game/services/IGameServices.h"

#include "game/services/FLocalGameServices.h"

void IGameServices::SetFactory(Factory factory) { _factory = std::move(factory); }

std::unique_ptr<IGameServices> IGameServices::Create() {
    if (_factory)
        if (auto client = _factory()) return client;
    return std::make_unique<FLocalGameServices>();
}
