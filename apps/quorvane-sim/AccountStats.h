#pragma once
#include <string>
#include <vector>

#include "game/autoplay/FAutoPlayRun.h"

namespace qvsim {

// How one planet went over the lives of a character's simulated accounts.
struct PlanetProgress {
    int Planet = 0;
    int Accounts = 0;      // accounts of the character
    int FirstCleared = 0;  // of them, the accounts that cleared it within their runs
    double MeanRun = 0;    // the run of the first clear (1 = the account's first run), over those accounts
    double MedianRun = 0;
    int LowRun = 0;  // 10th and 90th percentile of that run
    int HighRun = 0;
    double MeanHours = 0;  // hours of the account's clock at the end of that run, energy waits included
    int Runs = 0;          // runs played on the planet over the accounts' lives
    int Clears = 0;
};

struct AccountSummary {
    int CharacterID = 0;
    int Accounts = 0;
    int Runs = 0;
    double WaitHours = 0;                 // mean over the accounts: time spent waiting for energy
    double LifeHours = 0;                 // mean over the accounts: the clock at the end of the last run
    std::vector<PlanetProgress> Planets;  // from planet 1 to the highest any account played
};

// One summary per character, in the order the characters first appear; runs are grouped by their account.
std::vector<AccountSummary> SummarizeAccounts(const std::vector<FAutoPlayRunRecord>& runs);

// The summary as a table: a header row, then one row per planet (the same cells for the page and the text).
std::vector<std::vector<std::string>> AccountTable(const AccountSummary& summary);

}  // namespace qvsim
