#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/tables/FTable_SpawnGroup.h"
#include "game/tables/MonsterEnums.h"

namespace qv {
class Transform;
}

// A placed group of spawn points on the map. A random group is group -> areas -> points; a centre
// group spawns everything on its own position.
class UMonsterSpawnGroup : public qv::Component {
public:
    eSPAWN_GROUP_TYPE GroupType = eSPAWN_GROUP_TYPE::RandomSpawn;
    int SpawnType = 0;
    float RegionSize = 8;  // editing size only
    std::vector<qv::Transform*> SpawnPosition;

    void Start() override;

    // One spawn point drawn uniformly; none when the group has no point.
    qv::Transform* _GetRandomPosition() const;
    // Places the monsters of one spawn row in this group.
    void OnMonsterSpawn(int stageLevel, const FTable_SpawnGroup::INFO& info);

private:
    void _CollectSpawnPositions();
    void _SpawnOne(int stageLevel, int monsterGroupID);
};
