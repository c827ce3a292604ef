#include "game/autoplay/FAutoPlayAbilityChoice.h"

#include "engine/core/Random.h"

namespace {

struct FPreference {
    std::int32_t AbilityID;
    int Score;
};

// Ability table ids with the bot's liking of each.
constexpr FPreference kPreferences[] = {
    {1028, 100},  // revive
    {1006, 90},   // repeated shot
    {1005, 85},   // double shot
    {1030, 80},   // attack +30 %
    {1043, 78},   // attack speed +30 %
    {1031, 75},   // hit points +80 %
    {1039, 72},   // fan of bullets
    {1002, 70},   // diagonal bullets
    {1017, 65},   // attack +15 %
    {1019, 62},   // attack speed +20 %
    {1032, 60},   // drain 10 %
    {1015, 55},   // drain 7 %
    {1013, 52},   // hit points +55 %
    {1014, 50},   // hit points +70
    {1001, 45},   // piercing
    {1033, 44},   // critical +20 %
    {1020, 40},   // critical +15 %
    {1025, 38},   // attack range
    {1003, 35},   // side bullets
    {1029, 30},   // move speed
    {1021, 28},   // evade
    {1037, 25},   // lightning storm
    {1011, 25},   // lightning
};

constexpr std::int32_t kFullRecovery = 1016;
constexpr float kHurtRate = 0.5f;

}  // namespace

int FAutoPlayAbilityChoice::Score(std::int32_t abilityID, float hpRate) {
    if (abilityID == 0) return 0;
    if (abilityID == kFullRecovery) return hpRate < kHurtRate ? 95 : 2;
    for (const FPreference& p : kPreferences)
        if (p.AbilityID == abilityID) return p.Score;
    return 1;
}

int FAutoPlayAbilityChoice::Choose(const std::array<std::int32_t, OfferCount>& offers, float hpRate) {
    int best = 0;
    for (int i = 1; i < OfferCount; ++i)
        if (Score(offers[i], hpRate) > Score(offers[best], hpRate)) best = i;
    return best;
}

int FAutoPlayAbilityChoice::ChooseAtRandom(const std::array<std::int32_t, OfferCount>& offers) {
    std::array<int, OfferCount> shown{};
    int count = 0;
    for (int i = 0; i < OfferCount; ++i)
        if (offers[static_cast<std::size_t>(i)] != 0) shown[static_cast<std::size_t>(count++)] = i;
    return count == 0 ? 0 : shown[static_cast<std::size_t>(qv::Random::Range(0, count))];
}
