/*
 * Prepares an account for automatic play and manages its gold and play energy.
 * PrepareAutoPlayAccount applies the requested character, levels, planet and crystals, then saves.
 * BuyStatLevelsAsGoldAllows spends gold on the current character, and PlayEnergyWaitMs tells how
 * long until the next play can be paid for.
 */
#include "game/autoplay/FAutoPlayAccountSetup.h"

#include <algorithm>

#include "game/account/FCharacterStatRules.h"
#include "game/account/UAccountData.h"
#include "game/frame/FTime.h"
#include "game/tables/UTableManager.h"

// Returns an empty string on success, otherwise the reason. The settings are applied in order
// without rollback, so an error leaves the earlier ones changed in memory but not saved here.
std::string PrepareAutoPlayAccount(const FAutoPlaySetup& setup) {
    UAccountData* account = UAccountData::Inst();
    if (!account) return "the title has no account";
    FAccountData& data = account->GetAccountData();
    FCharacterData* character = nullptr;
    if (setup.CharacterID != 0) {
        character = account->GetCharacterData(setup.CharacterID);
        if (!character) return "the account has no character " + std::to_string(setup.CharacterID);
        character->bOpenCharacter = true;
    } else {
        character = account->GetCurrentCharacterData();
    }
    for (int stat = 0; stat < FCharacterStatRules::StatCount; ++stat) {
        const std::int32_t own = setup.StatLevels[static_cast<std::size_t>(stat)];
        // A stat's own level wins over the common one, and 0 in both leaves it alone. With
        // StatLevel 10 and own levels 0 and 25, the two stats become 10 and 25.
        const std::int32_t level = own != 0 ? own : setup.StatLevel;
        if (level == 0) continue;
        if (!character) return "the account has no character to level";
        if (level < 1) return "stat level " + std::to_string(level) + " is below 1";
        // Attack and move speed end at the cap; the other three grow on.
        const FCharacterStatRules::FStat& rule = FCharacterStatRules::Stat(stat);
        character->*rule.Level = rule.AlwaysCapped ? std::min(level, FCharacterStatRules::CappedStatLevel) : level;
    }
    if (setup.PlanetLevel < 0) return "planet " + std::to_string(setup.PlanetLevel) + " does not exist";
    // The highest planet is only ever raised: an account at 5 asked for 3 stays at 5.
    data.MaxPlanetLevel = std::max(data.MaxPlanetLevel, setup.PlanetLevel);
    if (setup.Cristal > 0) account->SetCristal(setup.Cristal);
    if (!account->SaveLocal()) return "the account could not be saved in " + Constant::GetRelativeAssetPath();
    return {};
}

// Buys one level per round, taking the cheapest next level among the stats not yet capped, and
// returns the number bought. It returns 0 when the character or its table row is missing.
int BuyStatLevelsAsGoldAllows(UAccountData& account) {
    FCharacterData* character = account.GetCurrentCharacterData();
    const UTableManager* tables = UTableManager::Inst();
    const FTable_Character::INFO* row =
        character && tables ? tables->Character.Get(character->CharacterTableID) : nullptr;
    if (!row) return 0;
    int bought = 0;
    while (true) {
        // Read again each round, so that a cap lifted in the meantime counts.
        const bool capLifted = FCharacterStatRules::IsCapLifted(account.GetAccountData());
        int cheapest = -1;
        std::int64_t cheapestPrice = 0;
        for (int stat = 0; stat < FCharacterStatRules::StatCount; ++stat) {
            const FCharacterStatRules::FStat& rule = FCharacterStatRules::Stat(stat);
            const int level = character->*rule.Level;
            if (FCharacterStatRules::IsCapped(stat, level, capLifted)) continue;
            const std::int64_t price = rule.Gold(*row, level + 1);
            // The strict comparison keeps the first stat on a tie: prices 300, 120, 120 choose
            // index 1.
            if (cheapest < 0 || price < cheapestPrice) {
                cheapest = stat;
                cheapestPrice = price;
            }
        }
        // Ends when every stat is capped or the purchase fails; dearer stats are not tried after
        // the cheapest one is refused.
        if (cheapest < 0 || !FCharacterStatRules::LevelUp(account, *character, *row, cheapest)) return bought;
        ++bought;
    }
}

std::int64_t PlayEnergyWaitMs(UAccountData& account) {
    const FAccountData& data = account.GetAccountData();
    if (account.IsEnableConsumePlay()) return 0;
    const std::int64_t missing = account.ConsumePlayCountPerPlay - data.Play;
    const std::int64_t period = FTime::Sec2UT(static_cast<float>(account.PlayFreeChargeSecond));
    // Counts one charge period per missing point from the last charge time. With 2 points missing,
    // 600 seconds each and 200 seconds already passed, 1000 seconds remain. The result is held at
    // 0 when the charge is already due.
    return std::max<std::int64_t>(0, data.LastPlayFreeChargeUT + missing * period - FTime::LocalUT());
}
