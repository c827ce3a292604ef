#pragma once
#include <cstdint>
#include <string>

#include "game/actors/FCharacterLinks.h"
#include "game/frame/ComDelegate.h"
#include "game/frame/USingleton.h"

// The progress of one run: run level and experience against the level table, the gold earned
// (banked into the account at every game-state change), the result's counters, the play time and
// the run-wide modifiers that buffs change.
class UPlayerData : public USingleton<UPlayerData>, public IRunProgress {
public:
    int CurLevel = 1;
    ComIntDelegate LevelChangedDelegate;
    int LastLevel = 1;
    int CurExp = 0;
    int NextLevelExp = 0;
    ComDelegate ExpChangedDelegate;
    float ExpAddRate = 1;
    std::int64_t TransientGold = 0;
    std::int64_t SavedGainGold = 0;
    int TotalMonsterCount = 0;
    int KillMonsterCount = 0;
    int GainItemBoxCount = 0;
    float PlayScaledTime = 0;
    float GlobalMonster_AttackSpeedRate = 0;
    float GlobalMonster_MoveSpeedRate = 0;
    float GlobalMonster_AttackPowerRate = 0;
    float GoldIncreaseRate = 1;

    void Awake() override;
    void OnDestroy() override;

    void AddExp(int val) override;
    void AddTransientGold(std::int64_t val);
    void DoTransientGoldToAccountGold();
    float GetExpRate() const;
    std::string GetExpString() const;
    int GetLiveMonsterCount() override { return TotalMonsterCount - KillMonsterCount; }
    std::int64_t GetSavedGainGold() const { return SavedGainGold; }

    // The counters the placeholders and monsters raise.
    void AddTotalMonsterCount() override { ++TotalMonsterCount; }
    void AddKillMonsterCount() override { ++KillMonsterCount; }
    void AddGainItemBoxCount() override { ++GainItemBoxCount; }

protected:
    void _ResetInstance() override;

private:
    void _OnChangedGameState();
    static float _MoneyRate();
    // Experience needed to go from `level` to the next; `fallback` past the table's end.
    static int _ExpToNext(int level, int fallback);

    ComDelegate::Handle _stateListener = 0;
};
