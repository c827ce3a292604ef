/*
 * Holds the player's account in memory and funnels changes to it through setters that clamp the
 * value and then notify listeners. The record is loaded on the first GetAccountData call, checked
 * against the current limits and saved again if something was corrected. A routine begun in Start
 * waits for that load, then regularly grants free play energy and handles a new day. Currency
 * setters do not save; callers use SaveLocal, while the refill, the day change and quitting save
 * by themselves.
 */
#include "game/account/UAccountData.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Log.h"
#include "game/account/FAccountValueCheck.h"
#include "game/account/UGlobalData.h"
#include "game/frame/FTime.h"
#include "game/frame/assert_cs.h"
#include "game/tables/UTableManager.h"

QV_COMPONENT(UAccountData) {
    t.Field("PlanetLevel_GoldRate", &UAccountData::PlanetLevel_GoldRate)
        .Field("PresentBox_TimeBox_RewardSec", &UAccountData::PresentBox_TimeBox_RewardSec)
        .Field("PresentBox_ADBox_MaxRewardCount", &UAccountData::PresentBox_ADBox_MaxRewardCount)
        .Field("MaxPlayChargeCount", &UAccountData::MaxPlayChargeCount)
        .Field("MaxPlayFreeChargeCount", &UAccountData::MaxPlayFreeChargeCount)
        .Field("PlayFreeChargeSecond", &UAccountData::PlayFreeChargeSecond)
        .Field("ConsumePlayCountPerPlay", &UAccountData::ConsumePlayCountPerPlay);
}

namespace {

constexpr double CheckIntervalSec = 5;
// Shorter than the regular interval, so the first check follows soon after the account is loaded.
constexpr double WaitForAccountSec = 1;

// Each scene has its own account manager, and the stage box's bonus lives in no file: the manager
// that goes leaves it here for the next one of the same engine (the stage after the lobby).
struct FStartBonusCarry : qv::EngineSystem {
    std::int32_t AdvertisementBuffID = 0;
};

}  // namespace

void UAccountData::Start() { StartRoutine(CO_CheckTime()); }

void UAccountData::_ResetInstance() {
    AdvertisementBuffID = qv::Engine::Get().GetSystem<FStartBonusCarry>().AdvertisementBuffID;
}

void UAccountData::OnDestroy() {
    // Only the current instance leaves its bonus behind; a surplus manager being destroyed must
    // not overwrite the carried value.
    if (_IsInstance(this)) qv::Engine::Get().GetSystem<FStartBonusCarry>().AdvertisementBuffID = AdvertisementBuffID;
}

FAccountData& UAccountData::GetAccountData() {
    if (AccountData) return *AccountData;
    UGlobalData* global = UGlobalData::Inst();
    assert_cs::set(global);
    // The file name is fixed at load time from the last signed-in ID, with the guest ID as the
    // fallback when there is no global data.
    SavePath_AccountData = (global ? global->GetGlobalData().LastID : Constant::GuestID) + ".adat";
    _AccountFile.emplace(SavePath_AccountData, Constant::AccountVersion);

    // Only a record read from the file goes through these checks; a new one was just initialized
    // and saved by LoadOrCreate.
    if (_AccountFile->LoadOrCreate(AccountData)) {
        AccountData->OnCheckNewCharacter();
        _CheckLoadedValues();
    }
    return *AccountData;
}

void UAccountData::_CheckLoadedValues() {
    FAccountValueCheck check;
    check.MaxGoods = MaxGoodsCount;
    check.MaxPlay = MaxPlayChargeCount;
    check.MaxADBoxRewards = PresentBox_ADBox_MaxRewardCount;
    check.NowUT = FTime::LocalUT();
    // Without a table manager the character list stays empty and the other limits are still passed
    // on.
    if (const UTableManager* tables = UTableManager::Inst())
        for (const auto& [id, info] : tables->Character.GetDatas()) check.TableCharacters.push_back(id);
    const std::vector<std::string> fixes = check.Apply(*AccountData);
    if (fixes.empty()) return;
    std::string message = "Save " + SavePath_AccountData + " held values outside their range, corrected:";
    for (const std::string& fix : fixes) message += "\n  " + fix;
    qv::Log::Error(message);
    SaveLocal();
}

// Changes not yet saved are lost, and character pointers taken from the old record become invalid.
// The file name is worked out again, which is how a new sign-in reaches its own file.
FAccountData& UAccountData::ReloadAccountData() {
    AccountData.reset();
    return GetAccountData();
}

void UAccountData::OnApplicationQuit() {
    SaveLocal();
    SaveExtra01();
    USingleton<UAccountData>::OnApplicationQuit();
}

// False also when no account is loaded: saving never triggers a load, so quitting early writes no
// account file.
bool UAccountData::SaveLocal() { return AccountData && _AccountFile && _AccountFile->Save(*AccountData); }

FExtraData01& UAccountData::GetExtraData01() {
    if (!ExtraData01) _ExtraFile.LoadOrCreate(ExtraData01);
    return *ExtraData01;
}

bool UAccountData::SaveExtra01() { return ExtraData01 && _ExtraFile.Save(*ExtraData01); }

// The pointer refers into the account's list, so it must not be kept across a reload or a change
// of the list's size.
FCharacterData* UAccountData::GetCharacterData(int id) {
    for (FCharacterData& character : GetAccountData().CharacterDataList)
        if (character.CharacterTableID == id) return &character;
    assert_cs::set(false);
    return nullptr;
}

FCharacterData* UAccountData::GetCurrentCharacterData() { return GetCharacterData(GetAccountData().SelectCharacterID); }

int UAccountData::GetPrevCharacterID(int id) {
    const auto& list = GetAccountData().CharacterDataList;
    if (list.empty()) return 0;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].CharacterTableID == id) return list[(i + list.size() - 1) % list.size()].CharacterTableID;
    // An ID the account lacks leads to the last character here and to the first one in
    // GetNextCharacterID; an empty list gives 0 in both.
    return list.back().CharacterTableID;
}

int UAccountData::GetNextCharacterID(int id) {
    const auto& list = GetAccountData().CharacterDataList;
    if (list.empty()) return 0;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].CharacterTableID == id) return list[(i + 1) % list.size()].CharacterTableID;
    return list.front().CharacterTableID;
}

// A negative value is reported and stored as 0, and one above the cap is cut to it: 1200 becomes
// 999 with the default limit. Listeners are called even when the stored number stays the same.
void UAccountData::SetPlay(int val) {
    assert_cs::set(val >= 0);
    GetAccountData().Play = std::min(std::max(val, 0), MaxPlayChargeCount);
    ChangedPlayDelegate.Invoke();
}

std::int64_t UAccountData::AddGoods(const FGoods& goods) {
    switch (goods.Type) {
        case eGOODS_TYPE::Gold: {
            // With the default rate of 1.5 and a highest planet level of 3 the factor is 4, so 100
            // gold pays 400. In the default rounding mode halves go to the even number: 1 gold at
            // level 2 is 2.5 and pays 2.
            const auto paid = static_cast<std::int64_t>(
                std::nearbyint(static_cast<float>(goods.Amount) * GetMoneyRate_ByMaxPlanetLevel()));
            AddGold(paid);
            // This is the amount before the cap in SetGold, so the balance may grow by less.
            return paid;
        }
        case eGOODS_TYPE::Cristal: AddCristal(goods.Amount); break;
        case eGOODS_TYPE::Play: AddPlay(goods.Amount); break;
        default: break;
    }
    return goods.Amount;
}

void UAccountData::AddPlay(int val) {
    // The sum is made in 64 bits and cut to the int range, so a huge amount cannot overflow before
    // SetPlay applies its own limits.
    const std::int64_t sum = std::int64_t{GetAccountData().Play} + val;
    SetPlay(static_cast<int>(std::clamp<std::int64_t>(sum, INT32_MIN, INT32_MAX)));
}

bool UAccountData::IsEnableConsumePlay() { return GetAccountData().Play >= ConsumePlayCountPerPlay; }

// With a free cap of 50 and a cost of 10, going from 55 to 45 restarts the refill clock, while
// going from 45 to 35 leaves it running. Nothing here refuses a player who has too little energy;
// the count just stops at 0, so callers ask IsEnableConsumePlay first.
void UAccountData::ConsumePlay() {
    FAccountData& account = GetAccountData();
    // Dropping below the free cap starts the refill from this moment.
    if (account.Play >= MaxPlayFreeChargeCount && account.Play - ConsumePlayCountPerPlay < MaxPlayFreeChargeCount)
        account.LastPlayFreeChargeUT = FTime::LocalUT();
    SetPlay(std::max(0, account.Play - ConsumePlayCountPerPlay));
}

// Grants one energy per full period waited. With a 60 second period, 150 seconds waited and 20
// energy, n is 2: energy becomes 22, the clock moves on by 120 seconds and the remaining 30 count
// toward the next one.
void UAccountData::_CalcPlayFreeCharge() {
    FAccountData& account = GetAccountData();
    const std::int64_t period = FTime::Sec2UT(static_cast<float>(PlayFreeChargeSecond));
    const std::int64_t elapsed = FTime::LocalUT() - account.LastPlayFreeChargeUT;
    // The period test also protects the division below. A device clock set back gives a negative
    // elapsed time and simply grants nothing.
    if (period <= 0 || elapsed < period || account.Play >= MaxPlayFreeChargeCount) return;

    const std::int64_t n = elapsed / period;
    assert_cs::set(n > 0);
    const int charged = static_cast<int>(std::min<std::int64_t>(MaxPlayFreeChargeCount, account.Play + n));
    SetPlay(charged);
    // Below the cap the part of a period already waited keeps counting; at the cap the clock
    // stays until energy is spent again.
    if (charged < MaxPlayFreeChargeCount) account.LastPlayFreeChargeUT += n * period;
    // Saved after the clock has moved: a file with the new energy but the old clock would grant
    // the same periods again on the next load.
    SaveLocal();
}

// Reads AccountData directly, so it may run only once the account is loaded; CO_CheckTime makes
// sure of that.
void UAccountData::_CheckTime() {
    _CalcPlayFreeCharge();
    // Tests for a different day, not a later one, so a clock moved back also counts as a day
    // change.
    if (AccountData->LastConnectionTotalDays != FTime::GetTotalDays()) {
        AccountData->OnNextDay();
        SaveLocal();
        // Listeners are told last, when the record has been updated for the new day and the save
        // has been attempted.
        NextDayDelegate.Invoke();
    }
}

qv::Routine UAccountData::CO_CheckTime() {
    for (;;) {
        // The routine does not load the account itself; it waits until some caller has asked for
        // it.
        if (!AccountData) {
            co_await qv::WaitRealSeconds{WaitForAccountSec};
            continue;
        }
        _CheckTime();
        co_await qv::WaitRealSeconds{CheckIntervalSec};
    }
}

std::int64_t UAccountData::_ClampGoods(std::int64_t val) { return std::clamp<std::int64_t>(val, 0, MaxGoodsCount); }

void UAccountData::SetGold(std::int64_t val) {
    assert_cs::set(val >= 0);
    GetAccountData().Gold = _ClampGoods(val);
    ChangedGoldDelegate.Invoke();
}

// Adding a stored amount (at most MaxGoodsCount) to one bounded like this cannot overflow.
std::int64_t UAccountData::_BoundedChange(std::int64_t val) {
    // Twice the maximum is still enough to move a stored amount from one end of its range to the
    // other. The largest sum is 29,999,999,997, far inside 64 bits.
    return std::clamp<std::int64_t>(val, -2 * MaxGoodsCount, 2 * MaxGoodsCount);
}

// Spending more than the balance gives a negative sum, which SetGold reports and stores as 0, so
// callers compare the price with the balance beforehand.
void UAccountData::AddGold(std::int64_t val) { SetGold(_ClampGoods(GetAccountData().Gold) + _BoundedChange(val)); }

void UAccountData::SetCristal(std::int64_t val) {
    assert_cs::set(val >= 0);
    GetAccountData().Cristal = _ClampGoods(val);
    ChangedCristalDelegate.Invoke();
}

void UAccountData::AddCristal(std::int64_t val) {
    SetCristal(_ClampGoods(GetAccountData().Cristal) + _BoundedChange(val));
}

float UAccountData::GetMoneyRate_ByCurPlanetLevel() {
    // Level 1 gives a factor of 1, and each further level adds PlanetLevel_GoldRate: 2.5 at level
    // 2 and 4 at level 3 with the default rate.
    return 1.0f + PlanetLevel_GoldRate * static_cast<float>(GetAccountData().CurPlanetLevel - 1);
}

// Uses the highest level reached, not the current one, so gold paid through AddGoods does not
// shrink when the player goes back to a lower planet.
float UAccountData::GetMoneyRate_ByMaxPlanetLevel() {
    return 1.0f + PlanetLevel_GoldRate * static_cast<float>(GetAccountData().MaxPlanetLevel - 1);
}
