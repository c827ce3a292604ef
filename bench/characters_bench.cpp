#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/Collider.h"
#include "game/actors/FActorLinks.h"
#include "game/actors/FCharacterLinks.h"
#include "game/actors/UCalcHitMng.h"
#include "game/actors/UMonster.h"
#include "game/actors/UPlayer.h"
#include "game/actors/UStatBase.h"
#include "game/tables/UTableManager.h"
#include "tests/support/StageScene.h"

namespace {

// The least of a stage the characters need: the monster list, the nearest-monster query and a playing state.
class BenchStage : public ICharacterStage, public IActorStage {
public:
    void AddMonsterData(UMonsterData&) override {}
    void RemoveMonsterData(UMonsterData&) override {}
    // The list holds plain pointers and owns nothing; the monsters belong to their game objects.
    void InsertUMonster(UMonster& monster) override { monsters.push_back(&monster); }
    void RemoveUMonster(UMonster& monster, eCAUSE_DIE) override {
        // Erases every entry equal to this monster and does nothing if it is not listed.
        monsters.erase(std::remove(monsters.begin(), monsters.end(), &monster), monsters.end());
    }
    void InsertLoadModelQueue(UMonsterData&) override {}
    void InsertWaitLoadModelList(UMonsterData&) override {}
    void RemoveWaitLoadModelList(UMonsterData&) override {}
    bool IsEnableMonsterSpawn() override { return true; }
    bool IsWaitLoadMonster() override { return false; }
    int GetGameState() override { return 2; }
    // Ignored, so the state reported above stays the same for the whole run whatever the
    // characters ask for.
    void SetGameState(int) override {}
    qv::Transform* GetTr_Monster() override { return nullptr; }
    // Scans the whole list and compares squared distances, which spares a square root per monster.
    // The best value starts at the squared limit, so a monster exactly at the limit still counts,
    // and of two equally near ones the later in the list wins. With a limit of 5 the start is 25;
    // a monster at distance 3 lowers it to 9, and one at 4 (16) is then passed over. Returns null
    // when no live monster is in range.
    UMonster* FindMonster_ByDist(const qv::Transform& origin, float dist) override {
        UMonster* best = nullptr;
        float bestSqr = dist * dist;
        for (UMonster* m : monsters) {
            if (!m->IsLive()) continue;
            const qv::Vec3 d = m->transform().position() - origin.position();
            const float s = glm::dot(d, d);
            if (s <= bestSqr) {
                bestSqr = s;
                best = m;
            }
        }
        return best;
    }
    UCameraArm* GetCurCameraArm() override { return nullptr; }

    UCharacter* GetPlayer() override { return player; }
    qv::Transform* GetEffectRoot() override { return nullptr; }
    float GetPlanetLevel_MonInc_HP() override { return 0; }
    float GetPlanetLevel_MonInc_AtkPow() override { return 0; }
    // These four hand out references into the rates array, so a caller can change a rate and later
    // callers see the new value.
    float& GlobalMonster_AttackPowerRate() override { return rates[0]; }
    float& GlobalMonster_MoveSpeedRate() override { return rates[1]; }
    float& GlobalMonster_AttackSpeedRate() override { return rates[2]; }
    float& GoldIncreaseRate() override { return rates[3]; }
    void ReapplyMonsterMoveSpeed() override {}
    void ReapplyMonsterAnimationSpeed() override {}
    void AddRemainStateTime(float) override {}
    void AddGold(int) override {}
    void OpenAbilitySelect() override {}

    UCharacter* player = nullptr;
    std::vector<UMonster*> monsters;
    // The three monster rates start at 0 and the gold rate at 1.
    float rates[4] = {0, 0, 0, 1};
};

// The player's shots go nowhere: the frame cost of the characters is what is measured.
class BenchAbilityMng : public qv::Component, public IPlayerAbilityMng {
public:
    void OnNormalShot(int, bool) override {}
    void OnHit(UCharacter&) override {}
    void AddAbilityByBuff(int) override {}
    void RemoveAbilityByBuff(int) override {}
};

// A stage frame: the player standing and aiming, `count` monsters from the shipped templates chasing it
// across a walkable floor with their behaviour graphs, animators and navigation.
void BM_StageFrameWithMonsters(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    BenchStage stage;  // outlives the engine, whose monsters report to it until they go
    qv::Engine engine;
    engine.scenes().LoadSceneFromText("Map01", qv::test::StageSceneJson({.groundSize = 80, .walkableGround = true}));
    FActorLinks::Get().Stage = &stage;
    FCharacterLinks::Get().Stage = &stage;
    // Made under a switched-off holder, so its ability manager is in place when the player wakes.
    qv::GameObject* holder = qv::GameObject::Create("Holder");
    holder->SetActive(false);
    qv::GameObject* playerObject = qv::Resources::Instantiate("InGame/Player/Prefab/Player_Nova", &holder->transform());
    auto* standIn =
        qv::GameObject::Create("BenchAbilityMng", &playerObject->transform())->AddComponent<BenchAbilityMng>();
    // The stand-in takes the place of the template's own manager, which stays asleep.
    playerObject->GetComponent<UPlayer>()->AbilityMng = qv::Ref<qv::Component>(standIn);
    if (qv::Transform* real = playerObject->transform().Find("AbilityMng")) real->gameObject().SetActive(false);
    playerObject->transform().SetParent(nullptr, false);
    stage.player = playerObject->GetComponent<UPlayer>();
    const char* kinds[] = {"Mon_Slime", "Mon_Bat", "Mon_Mushroom", "Mon_Slime"};
    const int ids[] = {100101, 100102, 100103, 100101};
    for (int i = 0; i < count; ++i) {
        qv::GameObject* object = qv::Resources::Instantiate(std::string("InGame/Monster/Prefab/") + kinds[i % 4]);
        const float angle = static_cast<float>(i) * 2.39996f;
        const float radius = 8.0f + static_cast<float>(i % 10) * 2.5f;
        object->transform().SetPosition({radius * std::cos(angle), 0, radius * std::sin(angle)});
        auto* monster = object->GetComponent<UMonster>();
        monster->Create(*UTableManager::Inst()->Monster.Get(ids[i % 4], 1));
        monster->GetStat()->SetHPRate(1);
        stage.InsertUMonster(*monster);
    }
    // Nobody dies: the player keeps its hit points for the whole run.
    stage.player->GetStat()->Increase_Invisible();
    for (int i = 0; i < 5; ++i) engine.Step(1.0 / 60);
    for (auto _ : state) engine.Step(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_StageFrameWithMonsters)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
