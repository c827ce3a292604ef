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

namespace {

// A stage with the real controller, which creates the account's character with its ability manager.
constexpr const char* kStage = R"({"name": "Map01", "objects": [
  {"name": "TableManager", "components": [{"type": "UTableManager"}]},
  {"name": "GlobalData", "components": [{"type": "UGlobalData"}]},
  {"name": "AccountData", "components": [{"type": "UAccountData"}]},
  {"name": "ResourcesMng", "template": "Common/Resources/Prefab/ResourcesMng"},
  {"name": "CalcHitMng", "components": [{"type": "UCalcHitMng"}]},
  {"name": "Stage", "components": [
     {"type": "UScene_Ingame", "Tr_PlayerStartPosition": "StartPoint", "Tr_RemoteActor": "Stage/RemoteActors",
      "NormalRegion_StageTime": 100000},
     {"type": "UPlayerData"}],
   "children": [{"name": "RemoteActors"}]},
  {"name": "World", "components": [{"type": "UWorld"}]},
  {"name": "Ground", "layer": 20, "components": [{"type": "BoxCollider", "center": [0, -0.5, 0], "size": [120, 1, 120]}]},
  {"name": "StartPoint"}
]})";

struct BenchRun {
    FTempDataFolder data;  // the account the stage reads, never over the player's saves
    qv::Engine engine;
    UAbilityMng* mng = nullptr;
    BenchRun() {
        engine.scenes().LoadSceneFromText("Map01", kStage);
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
