/*
 * Turns incoming experience into levels and gold and tells listeners about the change. Gold
 * collects in TransientGold until a game-state change moves it to the account, while SavedGainGold
 * keeps the run's total. _ResetInstance must run before experience arrives, because it loads the
 * top level and the first threshold; OnDestroy undoes its registrations.
 */
#include "game/stage/UPlayerData.h"

#include "engine/assets/TypeRegistry.h"
#include "game/account/UAccountData.h"
#include "game/frame/FMath.h"
#include "game/frame/assert_cs.h"
#include "game/stage/UScene_Ingame.h"
#include "game/tables/UTableManager.h"

QV_COMPONENT(UPlayerData) {}

void UPlayerData::Awake() { _Register(); }

void UPlayerData::_ResetInstance() {
    if (const UTableManager* tables = UTableManager::Inst()) LastLevel = tables->PlayerExp.LastLevel;
    if (UScene_Ingame* stage = UScene_Ingame::Inst())
        _stateListener = stage->_ChangedGameState.Add([this] { _OnChangedGameState(); });
    NextLevelExp = _ExpToNext(CurLevel, NextLevelExp);
    FCharacterLinks::Get().Run = this;
}

void UPlayerData::OnDestroy() {
    // Cleared only while it still points here, so a newer run's link survives.
    if (FCharacterLinks::Get().Run == this) FCharacterLinks::Get().Run = nullptr;
    UScene_Ingame* stage = UScene_Ingame::_IsInstance() ? UScene_Ingame::Inst() : nullptr;
    if (stage && _stateListener) stage->_ChangedGameState.Remove(_stateListener);
    _stateListener = 0;
}

int UPlayerData::_ExpToNext(int level, int fallback) {
    const UTableManager* tables = UTableManager::Inst();
    if (!tables || level >= tables->PlayerExp.LastLevel) return fallback;
    // The cost of leaving a level is stored in the next level's row: level 3 reads row 4.
    const FTable_PlayerExp::INFO* row = tables->PlayerExp.Get(level + 1);
    return row ? row->Exp : fallback;
}

float UPlayerData::_MoneyRate() {
    UAccountData* account = UAccountData::Inst();
    return account ? account->GetMoneyRate_ByCurPlanetLevel() : 1.0f;
}

// Gold is computed from the rounded gain, so ExpAddRate raises it too: 10 at a rate of 1.5 gives
// 15 experience, and a money rate of 2 makes that 30 gold.
void UPlayerData::AddExp(int val) {
    const int gain = FMath::RoundToInt(ExpAddRate * static_cast<float>(val));
    const std::int64_t gold = FMath::RoundToInt(_MoneyRate() * GoldIncreaseRate * static_cast<float>(gain));
    TransientGold += gold;
    SavedGainGold += gold;
    CurExp += gain;
    // One gain can cross several levels: 35 against thresholds of 10 and then 20 leaves 25, then
    // 5, with one level event for each.
    while (CurExp >= NextLevelExp) {
        if (CurLevel >= LastLevel) {
            // The bar stays full at the top level.
            CurExp = NextLevelExp;
            break;
        }
        CurExp -= NextLevelExp;
        CurLevel += 1;
        NextLevelExp = _ExpToNext(CurLevel, NextLevelExp);
        LevelChangedDelegate.Invoke(CurLevel);
    }
    ExpChangedDelegate.Invoke();
}

void UPlayerData::AddTransientGold(std::int64_t val) {
    const std::int64_t gold =
        FMath::RoundToInt64(static_cast<double>(_MoneyRate() * GoldIncreaseRate * static_cast<float>(val)));
    TransientGold += gold;
    SavedGainGold += gold;
}

void UPlayerData::DoTransientGoldToAccountGold() {
    if (TransientGold == 0) return;
    UAccountData* account = UAccountData::Inst();
    if (!account) return;
    account->AddGold(TransientGold);
    account->SaveLocal();
    // Cleared only after banking, so without an account the gold waits for the next state change.
    TransientGold = 0;
}

float UPlayerData::GetExpRate() const {
    assert_cs::set(CurExp <= NextLevelExp);
    return NextLevelExp > 0 ? static_cast<float>(CurExp) / static_cast<float>(NextLevelExp) : 0.0f;
}

std::string UPlayerData::GetExpString() const {
    // After AddExp the two are equal only at the top level; elsewhere the loop would have levelled
    // up.
    if (CurExp == NextLevelExp) return "Max";
    return std::to_string(CurExp) + " / " + std::to_string(NextLevelExp);
}

void UPlayerData::_OnChangedGameState() { DoTransientGoldToAccountGold(); }
