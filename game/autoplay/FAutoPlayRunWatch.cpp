/*
 * Builds one run's record from readings taken frame by frame. Begin clears the results but keeps
 * the caller's seed and set-up, Observe then overwrites running totals or adds up differences, and
 * Finish takes a last reading that adds no time. The differences rest on the previous frame's hit
 * points and live state, so Begin has to come first in each run.
 */
#include "game/autoplay/FAutoPlayRunWatch.h"

#include <algorithm>

#include "game/account/UAccountData.h"
#include "game/actors/UPlayer.h"
#include "game/actors/UStatBase.h"
#include "game/stage/UPlayerData.h"
#include "game/stage/UScene_Ingame.h"

void FAutoPlayRunWatch::Begin(const FAutoPlayRunRecord& base) {
    _record = base;
    _record.Cleared = false;
    _record.StageLevelReached = 0;
    _record.GameSeconds = 0;
    _record.Kills = 0;
    _record.DamageTaken = 0;
    _record.GoldBanked = 0;
    _record.AbilitiesChosen.clear();
    _record.Deaths = 0;
    _record.Continues = 0;
    _wasLive = false;
    _started = false;
    // Negative means no reading yet: the first hit points seen become the baseline and count as no
    // damage.
    _lastHP = -1;
}

void FAutoPlayRunWatch::Observe(float scaledDt) {
    const UScene_Ingame* stage = UScene_Ingame::Inst();
    if (!stage || stage->GetGameState() == eGAME_STATE::None) return;
    if (!_started) {
        // What the stage was entered with; a first clear moves the account on to the next planet.
        if (UAccountData* account = UAccountData::Inst()) {
            const FAccountData& data = account->GetAccountData();
            // A set-up value of 0 means the account's own choice, so the record takes the id
            // really played.
            _record.CharacterID = data.SelectCharacterID;
            _record.PlanetLevel = data.CurPlanetLevel;
        }
    }
    _started = true;
    if (stage->GetGameState() != eGAME_STATE::Result) _record.GameSeconds += scaledDt;
    _record.StageLevelReached = std::max(_record.StageLevelReached, stage->CurSpawnLevel);
    if (stage->GetGameState() == eGAME_STATE::End_Clear || stage->GetGameState() == eGAME_STATE::Result)
        _record.Cleared = true;
    if (const UPlayerData* run = UPlayerData::Inst()) {
        _record.Kills = run->KillMonsterCount;
        _record.GoldBanked = run->GetSavedGainGold();
    }
    const UPlayer* player = stage->Player.get();
    if (player) {
        _record.Continues = player->UsedContinue ? 1 : 0;
        // Only the step from live to not live counts, so lying dead for many frames is one death,
        // and falling again after a revive is another.
        if (_wasLive && !player->IsLive()) ++_record.Deaths;
        _wasLive = player->IsLive();
    }
    const UStatBase* stat = player ? player->GetStat() : nullptr;
    if (!stat) return;
    const float hp = stat->GetCurHP();
    // Each drop is rounded to the nearest whole: from 50 to 47.4 adds 3. Healing adds nothing but
    // moves the baseline up.
    if (_lastHP >= 0 && hp < _lastHP) _record.DamageTaken += static_cast<std::int64_t>(_lastHP - hp + 0.5f);
    _lastHP = hp;
}

const FAutoPlayRunRecord& FAutoPlayRunWatch::Finish() {
    Observe(0);
    return _record;
}
