/*
 * Builds one run's record by polling. Observe compares the stage, the run progress and the player
 * with what the last frame left in the members, and turns the differences into counts and times.
 * Begin has to come first, since it clears those members; Finish takes a last look with a zero
 * time step. Picked abilities arrive from outside through OnAbilityChosen, so the length of that
 * list when the boss region is first seen gives the picks before it.
 */
#include "game/autoplay/FAutoPlayRunWatch.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "game/account/FCharacterStatRules.h"
#include "game/account/UAccountData.h"
#include "game/actors/UMonster.h"
#include "game/actors/UPlayer.h"
#include "game/actors/UStatBase.h"
#include "game/screens/FEdgePointer.h"
#include "game/stage/UPlayerData.h"
#include "game/stage/UScene_Ingame.h"

namespace {

// Measured in scaled game time and compared inclusively.
constexpr double kQuickDeathSeconds = 1.0;

bool IsNormalRegionPlay(eGAME_STATE state) {
    return state == eGAME_STATE::Playing_NormalRegion || state == eGAME_STATE::Playing_NormalRegion_LastStage;
}

}  // namespace

void FAutoPlayRunWatch::Begin(const FAutoPlayRunRecord& base) {
    // Replacing the whole record drops the totals and lists of the run before; the stat levels
    // stay zero until the first Observe reads them.
    const FAutoPlayRunRecord fresh;
    _record = fresh;
    _record.Seed = base.Seed;
    _record.CharacterID = base.CharacterID;
    _record.PlanetLevel = base.PlanetLevel;
    _record.StatLevel = base.StatLevel;
    _wasLive = false;
    _started = false;
    // A negative value means no reading yet, so the first hit points seen become the baseline and
    // not damage.
    _lastHP = -1;
    _reachedBoss = false;
    _sinceFirstWave = -1;
    _emptySeconds = 0;
    _sinceRevive = -1;
}

void FAutoPlayRunWatch::Observe(float scaledDt) {
    const UScene_Ingame* stage = UScene_Ingame::Inst();
    // Until the stage has a state, nothing is recorded and IsStarted stays false.
    if (!stage || stage->GetGameState() == eGAME_STATE::None) return;
    if (!_started) {
        // What the stage was entered with; a first clear moves the account on to the next planet.
        if (UAccountData* account = UAccountData::Inst()) {
            // These replace the ids copied by Begin, where 0 stands for the account's own choice.
            const FAccountData& data = account->GetAccountData();
            _record.CharacterID = data.SelectCharacterID;
            _record.PlanetLevel = data.CurPlanetLevel;
            if (const FCharacterData* character = account->GetCurrentCharacterData())
                for (int stat = 0; stat < FCharacterStatRules::StatCount; ++stat)
                    _record.StatLevels[static_cast<std::size_t>(stat)] =
                        character->*FCharacterStatRules::Stat(stat).Level;
        }
    }
    // Set even when no account was found, so the entry values are read on the first observed frame
    // or not at all.
    _started = true;
    const eGAME_STATE state = stage->GetGameState();
    if (state != eGAME_STATE::Result) _record.GameSeconds += scaledDt;
    _record.StageLevelReached = std::max(_record.StageLevelReached, stage->CurSpawnLevel);
    if (state == eGAME_STATE::End_Clear || state == eGAME_STATE::Result) _record.Cleared = true;
    const UPlayerData* run = UPlayerData::Inst();
    if (run) {
        // Running totals are overwritten, not added, so the extra Observe in Finish cannot count
        // them twice.
        _record.Kills = run->KillMonsterCount;
        _record.GoldBanked = run->GetSavedGainGold();
    }
    // Both states count, so the mark is still made if no frame happens to see Next_BossRegion.
    const bool bossRegion = state == eGAME_STATE::Next_BossRegion || state == eGAME_STATE::Playing_BossRegion;
    // Runs once per run: with 120 monsters in total and 95 killed, 25 go down as survivors.
    if (bossRegion && !_reachedBoss) {
        _reachedBoss = true;
        _record.PicksBeforeBoss = static_cast<std::int32_t>(_record.AbilitiesChosen.size());
        // The bosses grow with the monsters left alive, counted as the placeholder counts them.
        if (run) _record.SurvivorsAtBoss = run->TotalMonsterCount - run->KillMonsterCount;
    }
    const UPlayer* player = stage->Player.get();
    if (!player) return;
    _record.Continues = player->UsedContinue ? 1 : 0;
    if (player->IsLive() && state == eGAME_STATE::Playing_BossRegion) _record.BossFightSeconds += scaledDt;
    // Advanced before _ObserveLife, so a fall seen in this frame is judged with this frame's time
    // included.
    if (_sinceRevive >= 0) _sinceRevive += scaledDt;
    _ObserveLife(*player);
    _ObserveMonsters(*stage, *player, scaledDt);
    const UStatBase* stat = player->GetStat();
    if (!stat) return;
    const float hp = stat->GetCurHP();
    // Adding 0.5 rounds to the nearest whole number: a drop from 100 to 87.4 gives 13.1, stored as
    // 13. A rise adds nothing and only moves the baseline.
    if (_lastHP >= 0 && hp < _lastHP) _record.DamageTaken += static_cast<std::int64_t>(_lastHP - hp + 0.5f);
    _lastHP = hp;
}

void FAutoPlayRunWatch::_ObserveLife(const UPlayer& player) {
    const bool live = player.IsLive();
    // Only the change from live to fallen counts, so lying down for many frames is one death.
    if (_wasLive && !live) {
        ++_record.Deaths;
        if (_sinceRevive >= 0 && _sinceRevive <= kQuickDeathSeconds) ++_record.QuickDeaths;
        _sinceRevive = -1;
    }
    // Back on its feet after a death: a revive or a continue.
    if (!_wasLive && live && _record.Deaths > 0) _sinceRevive = 0;
    _wasLive = live;
}

void FAutoPlayRunWatch::_ObserveMonsters(const UScene_Ingame& stage, const UPlayer& player, float scaledDt) {
    const qv::Vec3 at = player.transform().position();
    const float reach = player.GetFindTarget_Dist();
    const qv::Camera* camera = qv::Camera::main();
    bool inReach = false;
    bool onScreen = false;
    auto meet = [&](const UMonster& monster) {
        if (const FTable_Monster::INFO* row = monster.GetTableInfo()) _record.MonstersMet.insert(row->ID);
    };
    // Item boxes count as monsters met, but not for reach or sight.
    for (const qv::Ref<UMonster>& box : stage.ItemBoxList)
        if (box) meet(*box);
    for (const qv::Ref<UMonster>& monster : stage.MonsterList) {
        if (!monster) continue;
        meet(*monster);
        if (!monster->IsLive()) continue;
        const qv::Vec3 position = monster->transform().position();
        const qv::Vec3 offset = position - at;
        // Squares are compared to avoid a root: with a reach of 5, an offset of (3, 0, 4) gives 25
        // and is just inside.
        inReach = inReach || offset.x * offset.x + offset.y * offset.y + offset.z * offset.z <= reach * reach;
        onScreen = onScreen || (camera && IsOnScreen(camera->PixelSize(), camera->WorldToScreenPoint(position)));
    }
    // Monsters are noted in any state, but the times below belong to the normal region alone.
    if (!IsNormalRegionPlay(stage.GetGameState())) return;
    // The first such frame starts the clock at 0, so a monster already in view gives a first sight
    // of 0 seconds.
    if (_sinceFirstWave < 0) _sinceFirstWave = 0;
    else _sinceFirstWave += scaledDt;
    if (onScreen && _record.FirstSightSeconds < 0) _record.FirstSightSeconds = _sinceFirstWave;
    if (!inReach && player.IsLive()) _record.IdleSeconds += scaledDt;
    _emptySeconds = onScreen ? 0 : _emptySeconds + scaledDt;
    _record.LongestEmptySeconds = std::max(_record.LongestEmptySeconds, _emptySeconds);
}

const FAutoPlayRunRecord& FAutoPlayRunWatch::Finish() {
    // Picks up changes since the last frame without adding time.
    Observe(0);
    // A run that never saw the boss made every pick before it.
    if (!_reachedBoss) _record.PicksBeforeBoss = static_cast<std::int32_t>(_record.AbilitiesChosen.size());
    return _record;
}
