#pragma once
#include <cstdint>
#include <string>

#include "game/autoplay/FAutoPlayRun.h"

class UAccountData;

// Gives the account of the run's save folder what a set-up asks for before the title starts: the
// character owned, its stat levels, the planet unlocked and the crystals. The bot then chooses the
// character and the planet in the lobby itself. Answers why it could not (empty on success).
std::string PrepareAutoPlayAccount(const FAutoPlaySetup& setup);

// What a player does with the gold before a stage: buys the cheapest next stat level the account can pay
// and allows, again and again, through the lobby's rules. Answers the levels bought.
int BuyStatLevelsAsGoldAllows(UAccountData& account);

// How long, in milliseconds of the wall clock, the player must wait before the free refill pays a stage;
// 0 when the energy is there. The refill itself is the account's own, run when the wait is over.
std::int64_t PlayEnergyWaitMs(UAccountData& account);
