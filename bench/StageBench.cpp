/*
 * Stages a fight of a fixed size for the benchmarks and counts its heap allocations and shots in
 * flight. Enter loads the scene, arms the player, fills the crowd and lets it settle; Frame then
 * advances the engine one step at a time and has Refill top up the crowd when the monster list
 * falls below _count. FProjectileTally samples a stage through Projectiles and turns the sums into
 * averages.
 */
#include "bench/StageBench.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "bench/AllocationCounter.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "game/account/UGlobalData.h"
#include "game/actors/FCharacterLinks.h"
#include "game/actors/UMonsterData.h"
#include "game/actors/UPlayer.h"
#include "game/actors/UStatBase.h"
#include "game/abilities/UAbilityMng.h"
#include "game/frame/FFunc.h"
#include "game/stage/UMonsterSpawnGroupMng.h"
#include "game/stage/UScene_Ingame.h"
#include "game/stage/URemoteActor.h"
#include "game/tables/UTableManager.h"

namespace {

constexpr double kFrame = 1.0 / 60;

// Extra bullets to the sides and diagonals, bouncing shots, a repeated shot and a fire trail on every bullet.
constexpr int kShotAbilities[] = {1002, 1003, 1027, 1006, 1007};

// The real ability manager of the player's template, with the shot abilities above.
void ArmPlayer(UPlayer& player) {
    auto* abilities = player.gameObject().GetComponentInChildren<UAbilityMng>(true);
    if (!abilities) throw std::runtime_error("the player's template has no ability manager");
    player.AbilityMng = qv::Ref<qv::Component>(abilities);
    for (int id : kShotAbilities) abilities->AddAbility(UAbilityMng::eADD_CAUSE::ShuffleSelectAbility, id);
}

}  // namespace

FStageBench::FStageBench(int monsters) { Enter(monsters); }

void FStageBench::Enter(int monsters) {
    _count = monsters;
    _mix = MixFor(monsters);
    _stepAllocations = 0;
    _made = 0;
    // Seeded before the scene loads, so the random draws of each entry start from the same point.
    qv::Random::Seed(7);
    _engine.scenes().LoadScene("Bench_Stress");
    // Frame, Live, Projectiles and Refill use this pointer unchecked, so Enter has to run before
    // them.
    _stage = UScene_Ingame::Inst();
    _stage->MonsterSpawnGroupMng->SpawnTypeGroupCount.clear();  // no waves: only the monsters made here
    _stage->MaxActiveMonsterCount = monsters;
    if (UGlobalData* global = UGlobalData::Inst()) {
        global->LoadModel_SqrDist = 30 * 30;
        global->UnloadModel_SqrDist = 40 * 40;
    }
    for (int i = 0; i < 130; ++i) _engine.Step(kFrame);  // the ready countdown
    ArmPlayer(*_stage->Player);

    Refill();
    for (int i = 0; i < 120; ++i) _engine.Step(kFrame);  // settle into the fight
    _stepAllocations = 0;
}

void FStageBench::Frame() {
    _stage->Player->GetStat()->SetHPFullRecovery();  // the player outlives the measurement
    // Read right around the step, so allocations by the healing above or by Refill below stay out
    // of the sum; Refill's time still falls within Frame.
    const std::size_t before = AllocationCount();
    _engine.Step(kFrame);
    _stepAllocations += AllocationCount() - before;
    if (static_cast<int>(_stage->MonsterList.size()) < _count) Refill();
}

std::size_t FStageBench::Live() const { return _stage->MonsterList.size(); }

FStageBench::FProjectiles FStageBench::Projectiles() const {
    FProjectiles count;
    const qv::Transform* root = _stage->GetTr(_stage->Tr_RemoteActor);
    if (!root) return count;
    const UCharacter* player = _stage->Player.get();
    for (const qv::Transform* child : root->children()) {
        const auto* shot = child->gameObject().GetComponent<URemoteActor>();
        if (!shot || !child->gameObject().activeSelf()) continue;
        // A shot whose Parent is anything but the player, null included while the player exists,
        // counts for the monsters.
        ++(shot->Parent.get() == player ? count.player : count.monsters);
    }
    return count;
}

// Placeholders in rings around the player, their models made at once.
void FStageBench::Refill() {
    const qv::Vec3 at = _stage->Player->transform().position();
    // Makes only the shortage: with 200 wanted and 197 in the list, i runs from 197 to 199. As i
    // also sets the position, replacements land on the outer rings.
    for (int i = static_cast<int>(_stage->MonsterList.size()); i < _count; ++i) {
        // The kinds in turns over every monster made, so killed ones are not always replaced by the same kind.
        const int monsterID = _mix.monsterIDs[_made++ % _mix.monsterIDs.size()];
        // Dereferenced below without a check, so each id of the mix needs a row at its stageLevel.
        const FTable_Monster::INFO* row = UTableManager::Inst()->Monster.Get(monsterID, _mix.stageLevel);
        // Each index turns about 137.5 degrees further while the radius grows with the square root
        // of i, 4 at i = 0 and 10 at i = 100, which spreads the crowd evenly instead of in spokes.
        const float angle = static_cast<float>(i) * 2.39996f;
        const float radius = 4.0f + 0.6f * std::sqrt(static_cast<float>(i));
        qv::Vec3 p = at + qv::Vec3(std::cos(angle) * radius, 0, std::sin(angle) * radius);
        // The limits are world coordinates, not offsets from the player, so near an edge the rings
        // are flattened against it.
        p.x = std::clamp(p.x, -20.0f, 20.0f);
        p.z = std::clamp(p.z, -20.0f, 20.0f);
        qv::GameObject* object = qv::Resources::Instantiate("InGame/Monster/MonsterData");
        object->transform().SetPosition(p);
        auto* data = object->GetComponent<UMonsterData>();
        data->Create(*row);
        // Made at once rather than one per 0.1 s through the queue.
        std::erase_if(_stage->LoadModelQueue, [data](const qv::Ref<UMonsterData>& q) { return q.get() == data; });
        data->SpawnState = UMonsterData::eSPAWN_STATE::LoadModelQueue;
        data->LoadModel();
    }
}

void FProjectileTally::Sample(benchmark::State& state, const FStageBench& bench) {
    constexpr std::size_t kEvery = 8;
    // The count is tested before it goes up, so frames 0, 8, 16 and so on are sampled, the first
    // one included.
    if (_frames++ % kEvery != 0) return;
    state.PauseTiming();
    const FStageBench::FProjectiles now = bench.Projectiles();
    _sum.player += now.player;
    _sum.monsters += now.monsters;
    ++_samples;
    state.ResumeTiming();
}

void FProjectileTally::Report(benchmark::State& state) const {
    // At least 1, so a run without samples reports 0 rather than dividing by zero.
    const double samples = static_cast<double>(std::max<std::size_t>(_samples, 1));
    state.counters["player_shots"] = static_cast<double>(_sum.player) / samples;
    state.counters["monster_shots"] = static_cast<double>(_sum.monsters) / samples;
    if (_sum.player == 0 || _sum.monsters == 0)
        state.SkipWithError(_sum.player == 0 ? "no shot of the player's was in flight: the bench measures no fight"
                                             : "no monster's shot was in flight: the bench measures no fight");
}
