#pragma once
#include <string>

#include "game/autoplay/FAutoPlayRun.h"

// Gives the account of the run's save folder what a set-up asks for before the title starts: the
// character owned, its stat levels, the planet unlocked and the crystals. The bot then chooses the
// character and the planet in the lobby itself. Answers why it could not (empty on success).
std::string PrepareAutoPlayAccount(const FAutoPlaySetup& setup);
