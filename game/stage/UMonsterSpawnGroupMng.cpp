/*
 * Shares the spawn rows of a stage level among the map's spawn groups. Awake registers the manager
 * with the stage, lists the groups and counts them per spawn type; MonsterSpawn then deals each
 * spawn to a group by its index within the type. Counts and list are built together, and the
 * counts are not updated afterwards.
 */
#include "game/stage/UMonsterSpawnGroupMng.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/frame/assert_cs.h"
#include "game/stage/UMonsterSpawnGroup.h"
#include "game/stage/UScene_Ingame.h"

QV_COMPONENT(UMonsterSpawnGroupMng) { t.Field("EnableMonsterSpawn", &UMonsterSpawnGroupMng::EnableMonsterSpawn); }

void UMonsterSpawnGroupMng::Awake() {
    if (UScene_Ingame* stage = UScene_Ingame::Inst())
        stage->MonsterSpawnGroupMng = qv::Ref<UMonsterSpawnGroupMng>(this);
    MonsterSpawnGroupList.clear();
    SpawnTypeGroupCount.clear();
    // When spawning is switched off, both containers stay empty and MonsterSpawn returns at its
    // first lookup.
    if (EnableMonsterSpawn) {
        for (UMonsterSpawnGroup* group : gameObject().GetComponentsInChildren<UMonsterSpawnGroup>(false))
            MonsterSpawnGroupList.emplace_back(group);
    }
    for (const qv::Ref<UMonsterSpawnGroup>& group : MonsterSpawnGroupList) ++SpawnTypeGroupCount[group->SpawnType];
}

void UMonsterSpawnGroupMng::OnDestroy() {
    UScene_Ingame* stage = UScene_Ingame::_IsInstance() ? UScene_Ingame::Inst() : nullptr;
    // Clears the stage's reference only if it still names this manager, so one that registered
    // later is kept.
    if (stage && stage->MonsterSpawnGroupMng.get() == this) stage->MonsterSpawnGroupMng = {};
}

// `count` must not be negative, as it is cast to an unsigned size. For 3, picks 1, 1, 0 take 1
// from {0,1,2}, 2 from {0,2}, then 0, giving {1,2,0}.
std::vector<int> UMonsterSpawnGroupMng::_Shuffle(int count) {
    std::vector<int> remain;
    remain.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) remain.push_back(i);
    std::vector<int> shuffled;
    shuffled.reserve(remain.size());
    while (!remain.empty()) {
        const int pick = qv::Random::Range(0, static_cast<int>(remain.size()));
        shuffled.push_back(remain[static_cast<std::size_t>(pick)]);
        remain.erase(remain.begin() + pick);
    }
    return shuffled;
}

void UMonsterSpawnGroupMng::MonsterSpawn(int stageLevel, int spawn_type,
                                         const std::vector<FTable_SpawnGroup::INFO>& list) {
    const auto found = SpawnTypeGroupCount.find(spawn_type);
    if (found == SpawnTypeGroupCount.end()) return;
    const int groups = found->second;
    int spawns = 0;
    for (const FTable_SpawnGroup::INFO& row : list) spawns += row.SpawnCount;
    if (groups <= 0 || spawns <= 0) return;
    // Every residue 0..groups-1 occurs equally often, so no group gets more than ceil(spawns / groups).
    const int perGroup = (spawns + groups - 1) / groups;
    // With 3 groups and 7 spawns, perGroup is (7 + 2) / 3 = 3, so 0 to 8 are shuffled. Modulo 3
    // each group occurs three times, and the first 7 numbers are used.
    const std::vector<int> shuffled = _Shuffle(groups * perGroup);
    std::size_t p = 0;
    for (const FTable_SpawnGroup::INFO& row : list) {
        for (int k = 0; k < row.SpawnCount; ++k) {
            const int index = shuffled[p + static_cast<std::size_t>(k)] % groups;
            UMonsterSpawnGroup* group = _GetMonsterSpawnGroup(spawn_type, index);
            // The count dates from Awake, but the lookup skips groups that are gone, so an index
            // can run past those left. Only that spawn is lost.
            if (!group) {
                assert_cs::set(false, "스폰타입 : " + std::to_string(spawn_type) + " 이 모자랍니다.");
                continue;
            }
            group->OnMonsterSpawn(stageLevel, row);
        }
        // Moves past the numbers this row used, so the next row continues the same deal and the
        // limit per group holds across rows.
        p += static_cast<std::size_t>(std::max(row.SpawnCount, 0));
    }
}

UMonsterSpawnGroup* UMonsterSpawnGroupMng::_GetMonsterSpawnGroup(int spawn_type, int index) const {
    int seen = 0;
    for (const qv::Ref<UMonsterSpawnGroup>& group : MonsterSpawnGroupList) {
        if (!group || group->SpawnType != spawn_type) continue;
        if (seen++ == index) return group.get();
    }
    return nullptr;
}
