#pragma once
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/tables/FTable_SpawnGroup.h"

class UMonsterSpawnGroup;

// The map's root of spawn groups: spreads each stage level's spawn rows evenly and randomly over the
// groups of their spawn type.
class UMonsterSpawnGroupMng : public qv::Component {
public:
    bool EnableMonsterSpawn = true;
    std::vector<qv::Ref<UMonsterSpawnGroup>> MonsterSpawnGroupList;
    std::map<int, int> SpawnTypeGroupCount;

    void Awake() override;
    void OnDestroy() override;

    // Spawns every row of one spawn type for a stage level.
    void MonsterSpawn(int stageLevel, int spawn_type, const std::vector<FTable_SpawnGroup::INFO>& list);
    // The index-th group (from 0) of a spawn type in list order; none when there are fewer.
    UMonsterSpawnGroup* _GetMonsterSpawnGroup(int spawn_type, int index) const;

    // The numbers 0 .. count-1 in a random order, drawn one by one from the remaining ones.
    static std::vector<int> _Shuffle(int count);
};
