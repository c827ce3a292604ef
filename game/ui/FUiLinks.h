#pragma once
#include "game/frame/ComDelegate.h"
#include "game/frame/FGameContext.h"

// What the UI framework asks of the services built on top of it.

// The rewarded advertisement: `success` runs when the player watched it through, `failed` otherwise.
class IRewardedAds {
public:
    virtual ~IRewardedAds() = default;
    // False, showing nothing, when there is no advertisement manager.
    virtual bool ShowAd(ComDelegate success, ComDelegate failed) = 0;
};

// The installed sides of the current engine; each may be none.
class FUiLinks {
public:
    static FUiLinks& Get() { return FGameContext::Get<FUiLinks>(); }

    IRewardedAds* Ads = nullptr;
};
