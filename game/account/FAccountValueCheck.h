#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/account/FAccountData.h"

// The values a loaded account may hold. A save file edited by hand or damaged in a way the format
// cannot see still gives a record that starts a stage and counts correctly: what lies outside is
// moved to the nearest valid value.
class FAccountValueCheck {
public:
    // Planet and stat levels past these are no play that happened, and would overflow the growth formulas.
    static constexpr std::int32_t MaxPlanetLevel = 9999;
    static constexpr std::int32_t MaxStatLevel = 999;

    std::int64_t MaxGoods = 0;         // gold and crystals
    std::int32_t MaxPlay = 0;          // play energy
    std::int32_t MaxADBoxRewards = 0;  // advertisement-box rewards a day
    std::int64_t NowUT = 0;            // timestamps cannot lie past now
    // The character table's IDs, in order; the selected character must be one of them and owned.
    std::vector<std::int32_t> TableCharacters;

    // Corrects `data` in place; one line per corrected value ("Gold -5 -> 0").
    std::vector<std::string> Apply(FAccountData& data) const;
};
