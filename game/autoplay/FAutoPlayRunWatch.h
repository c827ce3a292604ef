#pragma once
#include "game/autoplay/FAutoPlayRun.h"

// Writes down what one run did while the bot plays it, from what the stage and the run progress show:
// the stage level reached, the kills, the gold, the hit points lost, the time and the abilities taken.
class FAutoPlayRunWatch {
public:
    // Starts a new record (the run's own fields, seed and set-up, are the caller's).
    void Begin(const FAutoPlayRunRecord& base);
    // Once a frame while a stage is loaded; `scaledDt` is the frame's game time.
    void Observe(float scaledDt);
    void OnAbilityChosen(std::int32_t abilityID) { _record.AbilitiesChosen.push_back(abilityID); }
    // The result is open: takes its final numbers. Answers the record.
    const FAutoPlayRunRecord& Finish();

    bool IsStarted() const { return _started; }
    const FAutoPlayRunRecord& Record() const { return _record; }

private:
    // The fight as the player sees it: monsters met, time with nothing on the screen or in reach.
    void _ObserveMonsters(const class UScene_Ingame& stage, const class UPlayer& player, float scaledDt);
    void _ObserveLife(const UPlayer& player);

    FAutoPlayRunRecord _record;
    bool _started = false;
    float _lastHP = -1;
    bool _wasLive = false;
    bool _reachedBoss = false;
    double _sinceFirstWave = -1;  // -1 until the first wave
    double _emptySeconds = 0;
    double _sinceRevive = -1;  // -1 while no revive is fresh
};
