#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/actors/UCalcHitMng.h"
#include "game/actors/UCharacter.h"
#include "game/actors/UStat_Monster.h"
#include "game/frame/UProjectMng.h"
#include "game/tables/UTableManager.h"

namespace {

class BenchMonster : public UCharacter {
public:
    eRTTI GetRTTI() const override { return eRTTI::Monster; }
};

// A stage's worth of characters under the managers they need: monsters with their stats.
struct Crowd {
    explicit Crowd(int count) {
        qv::GameObject* managers = qv::GameObject::Create("Managers");
        managers->AddComponent<UCalcHitMng>();
        managers->AddComponent<UTableManager>();
        managers->AddComponent<UProjectMng>();
        for (int i = 0; i < count; ++i) {
            qv::GameObject* object = qv::GameObject::Create("Monster" + std::to_string(i));
            auto* stat = object->AddComponent<UStat_Monster>();
            monsters.push_back(object->AddComponent<BenchMonster>());
            FTable_Monster::INFO row;
            row.HP = 1e6f;
            row.AttackPower = 1;
            row.AttackSpeed = 1;
            row.MoveSpeedRate = 1;
            row.RemoteActorSpeedRate = 1;
            stat->SetTableInfo(row);
        }
    }
    std::vector<BenchMonster*> monsters;
};

// Melee hits between monsters: one resolution each, with damage and drain.
void BM_HitResolution(benchmark::State& state) {
    qv::Engine engine;
    Crowd crowd(20);
    engine.Step(0.02);
    UCalcHitMng* hit = UCalcHitMng::Inst();
    std::size_t i = 0;
    const std::size_t before = AllocationCount();
    for (auto _ : state) {
        BenchMonster* attacker = crowd.monsters[i % 20];
        BenchMonster* target = crowd.monsters[(i + 7) % 20];
        hit->OnHit(attacker, target, nullptr, 1.0f, 0);
        if (++i % 1000 == 0) target->GetStat()->SetHPFullRecovery();  // nobody dies during the run
    }
    state.counters["allocs/hit"] =
        benchmark::Counter(static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_HitResolution);

// One frame of 200 characters each holding a burn ticking every second, a slow and an attack buff
// (shipped rows; all three restart before the timed ones run out).
void BM_FrameOf200CharactersWithBuffs(benchmark::State& state) {
    qv::Engine engine;
    Crowd crowd(200);
    engine.Step(0.02);
    const auto addBuffs = [&crowd] {
        for (BenchMonster* monster : crowd.monsters)
            for (int id : {2001, 2004, 1701}) monster->AddBuff(id, 1.0f, {0, 0, 0});
    };
    addBuffs();
    int frame = 0;
    for (auto _ : state) {
        engine.Step(1.0 / 120);
        if (++frame % 200 == 0) {
            state.PauseTiming();
            addBuffs();
            for (BenchMonster* monster : crowd.monsters) monster->GetStat()->SetHPFullRecovery();
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_FrameOf200CharactersWithBuffs)->Unit(benchmark::kMicrosecond);

}  // namespace
