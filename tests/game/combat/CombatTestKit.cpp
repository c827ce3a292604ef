/*
 * Builds the scene shared by the combat tests: it installs recorders in the global combat links,
 * creates the projectile root and loads the resource manager. The helpers replace table rows,
 * spawn monsters that the stage's targeting can find, and look up what is left in the scene.
 */
#include "tests/game/combat/CombatTestKit.h"

#include <limits>

#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "game/tables/FTableSource.h"

UCharacter* FRecordingCombatStage::FindMonster_ByDist(const qv::Transform& origin, float dist,
                                                      const UCharacter* except) {
    UCharacter* best = nullptr;
    float bestSq = std::numeric_limits<float>::max();
    for (UCharacter* monster : monsters) {
        if (!monster || !monster->IsLive() || monster == except) continue;
        const qv::Vec3 d = monster->transform().position() - origin.position();
        const float sq = glm::dot(d, d);
        // Both limits are inclusive: a monster exactly dist away counts, and of two equally near
        // ones the later in the list wins.
        if (sq <= bestSq && sq <= dist * dist) {
            bestSq = sq;
            best = monster;
        }
    }
    return best;
}

CombatTest::CombatTest() {
    FCombatLinks::Get().Stage = &combatStage;
    FCombatLinks::Get().Abilities = &hooks;
    FCombatLinks::Get().Generators = &hooks;
    FCombatLinks::Get().Orbs = &hooks;
    FCombatLinks::Get().Items = &hooks;
    remoteRoot = qv::GameObject::Create("RemoteActorRoot");
    combatStage.remoteRoot = &remoteRoot->transform();
    qv::GameObject* manager = qv::Resources::Instantiate("Common/Resources/Prefab/ResourcesMng");
    resources = manager ? manager->GetComponent<UResourcesMng>() : nullptr;
}

// The links point at members of this fixture, so they are cleared before those members and the
// base scene are destroyed.
CombatTest::~CombatTest() { FCombatLinks::Get() = {}; }

void CombatTest::UseRemoteActorRows(const std::string& csv) {
    // A fresh table drops the earlier rows, so a test that adds a row has to pass the old ones
    // again.
    tables->RemoteActor = FTable_RemoteActor{};
    tables->RemoteActor.Init_CSV(FTableSource::FromTexts({{"RemoteActor", csv}}), "RemoteActor");
}

UTest_Monster* CombatTest::SpawnStageMonster(const qv::Vec3& position) {
    UTest_Monster* monster = SpawnMonster(position);
    combatStage.monsters.push_back(monster);
    return monster;
}

int CombatTest::CountObjects(const std::string& name) const {
    int count = 0;
    for (qv::GameObject* root : engine.RootObjectsOf(nullptr))
        if (root->name() == name && !root->IsDestroying()) ++count;
    return count;
}

std::vector<URemoteActor*> CombatTest::RemoteActors() const {
    std::vector<URemoteActor*> out;
    // An object marked for destruction can still be in the hierarchy, so it is filtered out here.
    for (URemoteActor* remote : remoteRoot->GetComponentsInChildren<URemoteActor>(true))
        if (!remote->gameObject().IsDestroying()) out.push_back(remote);
    return out;
}
