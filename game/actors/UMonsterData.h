#pragma once
#include <optional>

#include "engine/core/Object.h"
#include "game/actors/UObject.h"
#include "game/tables/FTable_Monster.h"

class UMonster;

// A monster's spawn placeholder: a light actor that knows its monster row and, by the player's
// distance, has the heavy model made, switched off or switched on again.
class UMonsterData : public UObject {
public:
    enum class eSPAWN_STATE : std::int32_t {
        LoadedModel = 0,
        LoadModelQueue = 1,
        WaitLoadModel = 2,
        UnloadModel = 3,
        Boss = 4
    };

    eSPAWN_STATE SpawnState = eSPAWN_STATE::UnloadModel;

    eRTTI GetRTTI() const override { return eRTTI::MonsterData; }
    void OnDie(eCAUSE_DIE cause) override;

    void Create(const FTable_Monster::INFO& row);
    void _SetTableInfo(const FTable_Monster::INFO& row) { TableInfo = row; }
    const FTable_Monster::INFO* GetTableInfo() const { return TableInfo ? &*TableInfo : nullptr; }
    UMonster* GetMonster() const { return Monster.get(); }
    virtual void LoadModel();
    void OnStageLevelChanged(int stageLevel);

protected:
    qv::Routine CO_Update();
    bool IsItemBox() const;

    std::optional<FTable_Monster::INFO> TableInfo;
    qv::Ref<UMonster> Monster;
    bool bInitialSpawn = true;

private:
    void _UpdateByDistance();
    void _JoinLoadQueue();
    void _Unload();
};

std::string EnumName(UMonsterData::eSPAWN_STATE v);
