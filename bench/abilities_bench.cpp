#include <benchmark/benchmark.h>

#include "bench/TempDataFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/abilities/UAbilityMng.h"
#include "game/actors/FActorLinks.h"
#include "game/actors/FCharacterLinks.h"
#include "game/actors/FCombatLinks.h"
#include "game/actors/UPlayer.h"
#include "game/stage/UScene_Ingame.h"
#include "tests/support/StageScene.h"

namespace {

struct BenchRun {
    FTempDataFolder data;  // the account the stage reads, never over the player's saves
    qv::Engine engine;
    UAbilityMng* mng = nullptr;
    BenchRun() {
        // The real controller creates the account's character with its ability manager.
        engine.scenes().LoadSceneFromText("Map01", qv::test::StageSceneJson({.controller = true, .stageTime = 100000}));
        for (int i = 0; i < 5; ++i) engine.Step(0.02);
        UPlayer* player = UScene_Ingame::Inst()->Player.get();
        mng = dynamic_cast<UAbilityMng*>(player->GetAbilityMng());
    }
};

// One level-up offer from the shipped pool.
void BM_DrawThreeOffers(benchmark::State& state) {
    BenchRun run;
    int a = 0, b = 0, c = 0;
    for (auto _ : state) {
        run.mng->GetMultyAbilityShuffle(a, b, c);
        benchmark::DoNotOptimize(a + b + c);
    }
}
BENCHMARK(BM_DrawThreeOffers);

// One normal attack with double shot, two extra bullets and a fire trail: four projectiles with
// their trails; the frame after each shot clears them away again.
void BM_NormalShotWithAbilities(benchmark::State& state) {
    BenchRun run;
    run.mng->AddAbility(UAbilityMng::eADD_CAUSE::Buff, 1005);
    run.mng->AddAbility(UAbilityMng::eADD_CAUSE::Buff, 1045);
    run.mng->AddAbility(UAbilityMng::eADD_CAUSE::Buff, 1007);
    qv::Transform* root = FCombatLinks::Get().Stage->GetRemoteActorRoot();
    for (auto _ : state) {
        run.mng->OnNormalShot(5001, false);
        state.PauseTiming();
        for (qv::Transform* shot : root->children()) qv::GameObject::Destroy(&shot->gameObject());
        run.engine.Step(0.02);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 4);
}
BENCHMARK(BM_NormalShotWithAbilities)->Unit(benchmark::kMicrosecond);

}  // namespace
