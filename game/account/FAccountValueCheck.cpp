/*
 * Moves the values of a loaded account into the limits held by the check object and reports each
 * change as a line of text. Numbers are clamped first, then the selected character is tested
 * against the table and the ownership flags. The limits default to zero, so the caller must set
 * them before Apply, or gold, crystals and energy are all cut to 0. An empty result means nothing
 * was changed.
 */
#include "game/account/FAccountValueCheck.h"

#include <algorithm>

namespace {

template <class T>
void Clamp(std::vector<std::string>& fixes, const std::string& what, T& value, T low, T high) {
    // std::clamp requires low <= high, so none of the limits or NowUT may be negative.
    const T fixed = std::clamp(value, low, high);
    if (fixed == value) return;
    fixes.push_back(what + " " + std::to_string(value) + " -> " + std::to_string(fixed));
    value = fixed;
}

bool InTable(const std::vector<std::int32_t>& table, std::int32_t id) {
    return std::find(table.begin(), table.end(), id) != table.end();
}

}  // namespace

std::vector<std::string> FAccountValueCheck::Apply(FAccountData& data) const {
    std::vector<std::string> fixes;
    Clamp(fixes, "Gold", data.Gold, std::int64_t{0}, MaxGoods);
    Clamp(fixes, "Cristal", data.Cristal, std::int64_t{0}, MaxGoods);
    Clamp(fixes, "Play", data.Play, 0, MaxPlay);
    Clamp(fixes, "PresentBox_ADBox_RemainRewardCount", data.PresentBox_ADBox_RemainRewardCount, 0, MaxADBoxRewards);
    Clamp(fixes, "LastPlayFreeChargeUT", data.LastPlayFreeChargeUT, std::int64_t{0}, NowUT);
    Clamp(fixes, "PresentBox_TimeBox_LastRewardUT", data.PresentBox_TimeBox_LastRewardUT, std::int64_t{0}, NowUT);
    Clamp(fixes, "MaxPlanetLevel", data.MaxPlanetLevel, 1, MaxPlanetLevel);
    // Uses the planet maximum corrected just above, so the order matters: a maximum of 0 with a
    // current level of 7 becomes 1 and then 1.
    Clamp(fixes, "CurPlanetLevel", data.CurPlanetLevel, 1, data.MaxPlanetLevel);
    for (FCharacterData& character : data.CharacterDataList) {
        const std::string name = "character " + std::to_string(character.CharacterTableID) + " ";
        // The pairs hold pointers, so Clamp writes into the character itself; a level of 0 is
        // reported as "character 3 Level_StatHP 0 -> 1".
        for (auto [stat, level] : {std::pair{"Level_StatHP", &character.Level_StatHP},
                                   std::pair{"Level_StatAttackPower", &character.Level_StatAttackPower},
                                   std::pair{"Level_StatAttackSpeed", &character.Level_StatAttackSpeed},
                                   std::pair{"Level_StatMoveSpeed", &character.Level_StatMoveSpeed},
                                   std::pair{"Level_StatSkillPower", &character.Level_StatSkillPower}})
            Clamp(fixes, name + stat, *level, 1, MaxStatLevel);
    }

    // A stage needs a player: the selection falls back to the first owned character of the table, and
    // an account that owns none gets the first one back.
    const auto playable = [&](const FCharacterData& c) {
        return c.bOpenCharacter && InTable(TableCharacters, c.CharacterTableID);
    };
    const auto selected =
        std::find_if(data.CharacterDataList.begin(), data.CharacterDataList.end(),
                     [&](const FCharacterData& c) { return c.CharacterTableID == data.SelectCharacterID; });
    // A selection that is owned and in the table is kept, even when other characters precede it.
    if (selected != data.CharacterDataList.end() && playable(*selected)) return fixes;
    auto fallback = std::find_if(data.CharacterDataList.begin(), data.CharacterDataList.end(), playable);
    if (fallback == data.CharacterDataList.end()) {
        // Nothing is playable, so ownership is ignored here and the first listed character known
        // to the table is taken.
        fallback = std::find_if(data.CharacterDataList.begin(), data.CharacterDataList.end(),
                                [&](const FCharacterData& c) { return InTable(TableCharacters, c.CharacterTableID); });
        if (fallback == data.CharacterDataList.end()) return fixes;  // the table's characters are added after this
        fallback->bOpenCharacter = true;
        fixes.push_back("character " + std::to_string(fallback->CharacterTableID) + " owned again: no character was");
    }
    fixes.push_back("SelectCharacterID " + std::to_string(data.SelectCharacterID) + " -> " +
                    std::to_string(fallback->CharacterTableID));
    data.SelectCharacterID = fallback->CharacterTableID;
    return fixes;
}
