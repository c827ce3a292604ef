#include "bench/StageBench.h"

#include <algorithm>
#include <cmath>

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
#include "game/frame/FFunc.h"
#include "game/stage/FRemoteActorFactory.h"
#include "game/stage/UMonsterSpawnGroupMng.h"
#include "game/stage/UScene_Ingame.h"
#include "game/tables/UTableManager.h"

namespace {

constexpr double kFrame = 1.0 / 60;

// Fires every shot the player's attack clips ask for straight at its target, as the run's ability
// manager does without abilities.
class FBenchAbilityMng : public qv::Component, public IPlayerAbilityMng {
public:
    void OnNormalShot(int remoteActorID, bool) override {
        if (auto* player = gameObject().GetComponentInParent<UPlayer>())
            FRemoteActorFactory::CreateRemoteActor(remoteActorID, player, player, player->GetAttackTarget());
    }
    void OnHit(UCharacter&, UObject*) override {}
    void AddAbilityByBuff(int) override {}
    void RemoveAbilityByBuff(int) override {}
};

}  // namespace

FStageBench::FStageBench(int monsters) { Enter(monsters); }

void FStageBench::Enter(int monsters) {
    _count = monsters;
    _stepAllocations = 0;
    qv::Random::Seed(7);
    _engine.scenes().LoadScene("Bench_Stress");
    _stage = UScene_Ingame::Inst();
    _stage->MonsterSpawnGroupMng->SpawnTypeGroupCount.clear();  // no waves: only the monsters made here
    _stage->MaxActiveMonsterCount = monsters;
    if (UGlobalData* global = UGlobalData::Inst()) {
        global->LoadModel_SqrDist = 30 * 30;
        global->UnloadModel_SqrDist = 40 * 40;
    }
    for (int i = 0; i < 130; ++i) _engine.Step(kFrame);  // the ready countdown
    UPlayer* player = _stage->Player.get();
    player->AbilityMng = qv::Ref<qv::Component>(
        qv::GameObject::Create("AbilityMng", &player->transform())->AddComponent<FBenchAbilityMng>());

    Refill();
    for (int i = 0; i < 120; ++i) _engine.Step(kFrame);  // settle into the fight
    _stepAllocations = 0;
}

void FStageBench::Frame() {
    _stage->Player->GetStat()->SetHPFullRecovery();  // the player outlives the measurement
    const std::size_t before = AllocationCount();
    _engine.Step(kFrame);
    _stepAllocations += AllocationCount() - before;
    if (static_cast<int>(_stage->MonsterList.size()) < _count) Refill();
}

std::size_t FStageBench::Live() const { return _stage->MonsterList.size(); }

std::size_t FStageBench::Projectiles() const {
    const qv::Transform* root = _stage->GetTr(_stage->Tr_RemoteActor);
    return root ? static_cast<std::size_t>(root->childCount()) : 0;
}

// Placeholders in rings around the player, their models made at once.
void FStageBench::Refill() {
    const qv::Vec3 at = _stage->Player->transform().position();
    for (int i = static_cast<int>(_stage->MonsterList.size()); i < _count; ++i) {
        const int monsterID = _monsterIDs[static_cast<std::size_t>(i) % _monsterIDs.size()];
        const FTable_Monster::INFO* row = UTableManager::Inst()->Monster.Get(monsterID, 1);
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
