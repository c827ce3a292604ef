#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "game/account/UGlobalData.h"
#include "game/actors/FCharacterLinks.h"
#include "game/actors/UMonsterData.h"
#include "game/actors/UPlayer.h"
#include "game/actors/UStatBase.h"
#include "game/frame/Constant.h"
#include "game/frame/FFunc.h"
#include "game/stage/UMonsterSpawnGroupMng.h"
#include "game/stage/UScene_Ingame.h"
#include "game/tables/UTableManager.h"

namespace {

// Fires every shot the player's attack clips ask for straight at its target, as the run's ability
// manager does without abilities.
class FBenchAbilityMng : public qv::Component, public IPlayerAbilityMng {
public:
    void OnNormalShot(int remoteActorID, bool) override {
        if (auto* player = gameObject().GetComponentInParent<UPlayer>())
            FFunc::CreateRemoteActor(remoteActorID, player, player, player->GetAttackTarget());
    }
    void OnHit(UCharacter&, UObject*) override {}
    void AddAbilityByBuff(int) override {}
    void RemoveAbilityByBuff(int) override {}
};

// A headless "Map01" in an endless first stage level with `monsters` live monsters around a player healed
// every frame, so the fight goes on for the whole measurement. Killed monsters are replaced.
class FStageBench {
public:
    explicit FStageBench(int monsters) : _count(monsters) {
        qv::Random::Seed(7);
        _folder = std::filesystem::temp_directory_path() / ("qv_stage_bench_" + std::to_string(::getpid()));
        std::filesystem::create_directories(_folder);
        Constant::SetDataFolder(_folder);
        _engine.scenes().LoadScene("Map01");
        _stage = UScene_Ingame::Inst();
        _stage->NormalRegion_StageTime = 1e9f;  // one endless stage level
        _stage->MonsterSpawnGroupMng->SpawnTypeGroupCount.clear();  // no waves: only the monsters made here
        _stage->MaxActiveMonsterCount = monsters;
        if (UGlobalData* global = UGlobalData::Inst()) {
            global->LoadModel_SqrDist = 30 * 30;
            global->UnloadModel_SqrDist = 40 * 40;
        }
        for (int i = 0; i < 130; ++i) _engine.Step(1.0 / 60);  // the ready countdown
        UPlayer* player = _stage->Player.get();
        player->AbilityMng = qv::Ref<qv::Component>(
            qv::GameObject::Create("AbilityMng", &player->transform())->AddComponent<FBenchAbilityMng>());

        Refill();
        for (int i = 0; i < 120; ++i) _engine.Step(1.0 / 60);  // settle into the fight
    }
    ~FStageBench() {
        Constant::SetDataFolder({});
        std::filesystem::remove_all(_folder);
    }

    void Frame() {
        _stage->Player->GetStat()->SetHPFullRecovery();  // the player outlives the measurement
        _engine.Step(1.0 / 60);
        if (static_cast<int>(_stage->MonsterList.size()) < _count) Refill();
    }
    std::size_t Live() const { return _stage->MonsterList.size(); }
    std::size_t Projectiles() const {
        const qv::Transform* root = _stage->GetTr(_stage->Tr_RemoteActor);
        return root ? static_cast<std::size_t>(root->childCount()) : 0;
    }

private:
    // Placeholders in rings around the player, their models made at once.
    void Refill() {
        const qv::Vec3 at = _stage->Player->transform().position();
        const FTable_Monster::INFO* row = UTableManager::Inst()->Monster.Get(100101, 1);
        for (int i = static_cast<int>(_stage->MonsterList.size()); i < _count; ++i) {
            const float angle = static_cast<float>(i) * 2.39996f;
            const float radius = 3.0f + 0.5f * std::sqrt(static_cast<float>(i));
            qv::Vec3 p = at + qv::Vec3(std::cos(angle) * radius, 0, std::sin(angle) * radius);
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

    qv::Engine _engine;
    int _count;
    std::filesystem::path _folder;
    UScene_Ingame* _stage = nullptr;
};

void RunStage(benchmark::State& state) {
    FStageBench bench(static_cast<int>(state.range(0)));
    std::size_t live = 0, projectiles = 0;
    for (auto _ : state) {
        bench.Frame();
        live += bench.Live();
        projectiles += bench.Projectiles();
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["live_monsters"] = static_cast<double>(live) / frames;
    state.counters["projectiles"] = static_cast<double>(projectiles) / frames;
}

// The design load: 20 live monsters, the player firing at them.
void BM_StageFrame_DesignLoad(benchmark::State& state) { RunStage(state); }
BENCHMARK(BM_StageFrame_DesignLoad)->Arg(20)->Unit(benchmark::kMicrosecond);

// The cap raised to 500 monsters.
void BM_StageFrame_500Monsters(benchmark::State& state) { RunStage(state); }
BENCHMARK(BM_StageFrame_500Monsters)->Arg(500)->Unit(benchmark::kMicrosecond)->Iterations(300);

}  // namespace
