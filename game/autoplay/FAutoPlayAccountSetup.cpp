/*
 * Applies the requested values to the account in memory and saves it as the last step. A request
 * that is refused returns before SaveLocal, but changes made up to that point stay in memory. Zero
 * in a field leaves the account's own value.
 */
#include "game/autoplay/FAutoPlayAccountSetup.h"

#include <algorithm>

#include "game/account/UAccountData.h"
#include "game/tables/FTable_Character.h"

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
        // May be null, which matters only when stat levels are asked for.
        character = account->GetCurrentCharacterData();
    }
    if (setup.StatLevel != 0) {
        if (!character) return "the account has no character to level";
        if (setup.StatLevel < 1) return "stat level " + std::to_string(setup.StatLevel) + " is below 1";
        // Attack and move speed end at the table's last level; the other three grow on.
        const int capped = std::min(setup.StatLevel, FTable_Character::MaxStatLevel);
        character->Level_StatHP = setup.StatLevel;
        character->Level_StatAttackPower = setup.StatLevel;
        character->Level_StatSkillPower = setup.StatLevel;
        character->Level_StatAttackSpeed = capped;
        character->Level_StatMoveSpeed = capped;
    }
    if (setup.PlanetLevel < 0) return "planet " + std::to_string(setup.PlanetLevel) + " does not exist";
    // Only ever raises the unlocked planet: an account at 5 asked for 3 stays at 5.
    data.MaxPlanetLevel = std::max(data.MaxPlanetLevel, setup.PlanetLevel);
    if (setup.Cristal > 0) account->SetCristal(setup.Cristal);
    if (!account->SaveLocal()) return "the account could not be saved in " + Constant::GetRelativeAssetPath();
    return {};
}
