#pragma once
#include <array>
#include <cstdint>

// How the bot picks one of the three abilities offered: the offer with the highest score of a small
// preference table wins, the leftmost one on a tie. The table favours, in this order: a second life
// (revive), then what multiplies every shot (repeated and double shots, extra bullets), then raw
// attack power and attack speed, then hit points and drain, then the rest. A full heal counts only
// while the player is hurt. Abilities the table does not name score 1, so they still beat nothing.
class FAutoPlayAbilityChoice {
public:
    static constexpr int OfferCount = 3;

    // Index of the offer to take; `hpRate` is the player's hit points over their maximum.
    static int Choose(const std::array<std::int32_t, OfferCount>& offers, float hpRate);
    // Index of an offer drawn uniformly from the ones shown, from the game's random source: a player with
    // no taste, against which every ability's worth can be read.
    static int ChooseAtRandom(const std::array<std::int32_t, OfferCount>& offers);
    // Score of one ability id (0 for an empty offer).
    static int Score(std::int32_t abilityID, float hpRate);
};
