#include <benchmark/benchmark.h>

#include <string>

#include "bench/TempDataFolder.h"
#include "game/account/FAccountData.h"
#include "game/account/FLocalSaveFile.h"

namespace {

// An account late in the game: every character levelled, coupons and achievements used.
FAccountData BusyAccount() {
    FAccountData account;
    account.Gold = 1'234'567'890;
    account.Cristal = 4200;
    for (int id = 1; id <= 12; ++id) account.CharacterDataList.push_back({id, true, 10, 9, 8, 7, 6});
    for (int n = 0; n < 20; ++n) account.UsedCouponList.push_back("COUPON" + std::to_string(n));
    for (int a = 0; a < 7; ++a) account.GoogleAchievementList.push_back(static_cast<eACHIEVEMENT>(a));
    return account;
}

// A save: the backup copy of the previous file, then the atomic write of the new one.
void BM_AccountSave(benchmark::State& state) {
    FTempDataFolder folder;
    const FAccountData account = BusyAccount();
    FLocalSaveFile file("00000000.adat", "1.1.0");
    for (auto _ : state) benchmark::DoNotOptimize(file.Save(account));
}
BENCHMARK(BM_AccountSave);

void BM_AccountLoad(benchmark::State& state) {
    FTempDataFolder folder;
    FLocalSaveFile file("00000000.adat", "1.1.0");
    file.Save(BusyAccount());
    for (auto _ : state) {
        FAccountData loaded;
        benchmark::DoNotOptimize(file.Load(loaded));
    }
}
BENCHMARK(BM_AccountLoad);

}  // namespace
