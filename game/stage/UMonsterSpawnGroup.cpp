/*
 * Turns one spawn row into monsters standing on the map. Start gathers the group's points once;
 * after that, each monster of a row draws a point, is dropped to the ground below it, gets a
 * random table row for its group and stage level, and is built from the shared monster data
 * prefab. A monster that fails at one of these steps is left out and the rest of the row goes on.
 */
#include "game/stage/UMonsterSpawnGroup.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/actors/UMonsterData.h"
#include "game/frame/FFunc.h"
#include "game/frame/UResourcesMng.h"
#include "game/frame/assert_cs.h"
#include "game/stage/UScene_Ingame.h"
#include "game/tables/UTableManager.h"

// SpawnPosition is not registered here because Start rebuilds it from the child transforms.
QV_COMPONENT(UMonsterSpawnGroup) {
    t.Field("GroupType", &UMonsterSpawnGroup::GroupType)
        .Field("SpawnType", &UMonsterSpawnGroup::SpawnType)
        .Field("RegionSize", &UMonsterSpawnGroup::RegionSize);
}

namespace {
constexpr const char* kMonsterDataPath = "InGame/Monster/MonsterData";
}

void UMonsterSpawnGroup::Start() { _CollectSpawnPositions(); }

// The list holds plain pointers to child transforms and reads the area switches only at this
// moment, so switching an area on or off later does not change the points.
void UMonsterSpawnGroup::_CollectSpawnPositions() {
    SpawnPosition.clear();
    qv::Transform& self = transform();
    if (GroupType == eSPAWN_GROUP_TYPE::CenterSpawn) {
        SpawnPosition.push_back(&self);
        return;
    }
    if (self.childCount() == 0) {
        assert_cs::set(false, gameObject().name() + " : 스폰그룹에서 자식이 존재하지 않음");
        return;
    }
    for (qv::Transform* area : self.children()) {
        if (!area->gameObject().activeSelf()) continue;
        if (area->childCount() == 0) {
            assert_cs::set(false, area->gameObject().name() + " : 스폰그룹에서 자식의 자식이 존재하지 않음");
            continue;
        }
        // Points count whether or not they are switched on: only the areas are switches.
        for (qv::Transform* point : area->children()) SpawnPosition.push_back(point);
    }
}

qv::Transform* UMonsterSpawnGroup::_GetRandomPosition() const {
    // Without this check an empty list would be indexed. The draw relies on Range leaving out its
    // upper bound: 3 points must give 0 to 2.
    if (SpawnPosition.empty()) return nullptr;
    return SpawnPosition[static_cast<std::size_t>(qv::Random::Range(0, static_cast<int>(SpawnPosition.size())))];
}

// Each monster draws its own point, so several may share one. Entries with counts 2 and 3 make
// five separate draws.
void UMonsterSpawnGroup::OnMonsterSpawn(int stageLevel, const FTable_SpawnGroup::INFO& info) {
    for (const FTable_SpawnGroup::MONSTER_GROUP& entry : info.MonsterGroupArray)
        for (int i = 0; i < entry.MonsterCount; ++i) _SpawnOne(stageLevel, entry.MonsterGroupID);
}

void UMonsterSpawnGroup::_SpawnOne(int stageLevel, int monsterGroupID) {
    qv::Transform* point = _GetRandomPosition();
    if (!point) {
        // A group without points has nowhere to put the monster: it is reported and skipped.
        assert_cs::set(false, gameObject().name() + " : 스폰그룹에서 자식이 존재하지 않음");
        return;
    }
    const qv::Vec3 ground = FFunc::GetGroundPosition(point->position(), false);
    // The zero vector is taken to mean that no ground was found.
    if (ground == qv::Vec3(0, 0, 0)) {
        assert_cs::set(false, gameObject().name() + " : 스폰그룹에서 땅위치 못찾음 : " + point->gameObject().name());
        return;
    }
    const UTableManager* tables = UTableManager::Inst();
    if (!tables) return;
    const UScene_Ingame* stage = UScene_Ingame::Inst();
    // The stage may swap the group ID for the planet's own; without a stage the ID from the row is
    // used as it is.
    const int groupID = stage ? stage->GetPlanetMonsterGroupID(monsterGroupID) : monsterGroupID;
    const FTable_Monster::INFO* row = tables->MonsterGroup.GetRandomMonster(groupID, stageLevel, tables->Monster);
    if (!row) return;
    UResourcesMng* resources = UResourcesMng::Inst();
    // Loaded only after point, ground and table row are known, so the earlier exits leave no
    // half-made object behind.
    UMonsterData* data = resources ? resources->LoadObject<UMonsterData>(kMonsterDataPath) : nullptr;
    if (!data) return;
    qv::Transform& tr = data->transform();
    tr.SetParent(&transform(), false);
    // Position and rotation are set in world space after parenting, so the group's own placement
    // does not shift the monster off the ground point.
    tr.SetPositionAndRotation(ground,
                              qv::EulerDegrees(qv::Vec3(0, static_cast<float>(qv::Random::Range(-180, 180)), 0)));
    data->Create(*row);
}
