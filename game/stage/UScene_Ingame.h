#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/actors/ActorEnums.h"
#include "game/frame/ComDelegate.h"
#include "game/frame/FUIPrefabPath.h"
#include "game/frame/USingleton.h"
#include "game/stage/FMonsterGrid.h"
#include "game/stage/StageEnums.h"

namespace qv {
class Transform;
}
class UPlayer;
class UMonster;
class UMonsterData;
class UMonsterDataAppoint;
class UCameraArm;
class UCameraShakeMng;
class UMonsterSpawnGroupMng;
class UWorld;
class FScene_IngameLinks;

// The controller of one stage: creates the player, runs the game-state machine (ready, timed stage
// levels with a wave each, the boss-region switch, the boss fight, the clear, the result), keeps the
// placeholder and monster lists with the rate-limited model-loading queue, and answers
// nearest-monster queries.
class UScene_Ingame : public USingleton<UScene_Ingame> {
public:
    static constexpr int NoticeSlotCount = 10;

    qv::Ref<UPlayer> Player;
    qv::Ref<UCameraArm> CurCameraArm;
    qv::Ref<UMonsterSpawnGroupMng> MonsterSpawnGroupMng;
    qv::Ref<qv::Component> DamageMng;  // the HUD's damage-number manager registers here
    qv::Ref<UCameraShakeMng> CameraShakeMng;
    bool UsePreload = true;       // editor switch; the preload runs regardless
    bool TestBossRegion = false;  // editor switch
    float PlanetLevel_MonInc_HP = 0.1f;
    float PlanetLevel_MonInc_AtkPow = 0.1f;
    // Planet p spawns monster group g + step x (p - 1) in place of g where the monster-group table has it,
    // so each planet has its own mix; 0 keeps the same groups everywhere.
    int PlanetMonsterGroupStep = 0;
    int AlarmSec = 3;
    float CurAlarmCount = 0;
    std::vector<std::string> NoticeStageStartArray = std::vector<std::string>(NoticeSlotCount);
    qv::Ref<qv::GameObject> Tr_PlayerStartPosition;
    qv::Ref<qv::GameObject> MapRegion_Root;
    int LastStageLevel = 2;
    int CurSpawnLevel = 1;
    int StartLevelBuff = 0;
    int MaxActiveMonsterCount = 20;
    float NormalRegion_ReadyTime = 2;
    float NormalRegion_StageTime = 40;
    float NotSpawnDistance = 3;  // editor value
    qv::Ref<qv::GameObject> BossRegion_Root;
    qv::Ref<qv::GameObject> BossRegion_PlayerPos;
    qv::Ref<UMonsterDataAppoint> BossRegion_BossData;
    FUIPrefabPath UIBossAppearPath;
    float BossKillResultDelayTime = 3;
    int NextBossRegionBuff = 1400;
    std::int64_t FirstPlanetClear_Gold = 1000;
    float FirstPlanetClear_GoldRate = 0.5f;
    std::int64_t FirstPlanetClear_Cristal = 1000;
    float FirstPlanetClear_CristalRate = 0.5f;
    qv::Ref<qv::GameObject> Tr_Monster;
    qv::Ref<qv::GameObject> Tr_Effect;
    qv::Ref<qv::GameObject> Tr_RemoteActor;
    qv::Ref<qv::GameObject> Tr_DamageNumber;
    float RemainStateTime = 0;
    float RemainEventTime = 0;
    qv::Ref<UWorld> World;
    bool bPreload = false;
    eGAME_STATE GameState = eGAME_STATE::None;
    ComDelegate _ChangedGameState;
    std::vector<qv::Ref<UMonsterData>> MonsterDataList;
    std::vector<qv::Ref<UMonster>> MonsterList;
    std::vector<qv::Ref<UMonster>> ItemBoxList;
    std::deque<qv::Ref<UMonsterData>> LoadModelQueue;
    // Placeholders held back by the monster cap; kept per engine, across stage reloads.
    static std::vector<qv::Ref<UMonsterData>>& WaitLoadModelList();

    UScene_Ingame();
    ~UScene_Ingame() override;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    eGAME_STATE GetGameState() const { return GameState; }
    void SetGameState(eGAME_STATE state);

    void AddMonsterData(UMonsterData* data);
    void RemoveMonsterData(UMonsterData* data);
    void InsertUMonster(UMonster* obj);
    void RemoveUMonster(UMonster* obj, eCAUSE_DIE cause);
    void InsertLoadModelQueue(UMonsterData* data);
    void InsertWaitLoadModelList(UMonsterData* data);
    void RemoveWaitLoadModelList(UMonsterData* data);
    bool IsEnableMonsterSpawn() const;
    bool IsWaitLoadMonster() const;

    // The nearest live monster (item boxes are not listed) within `dist` of `origin`; ties go to the
    // monster listed later; one exactly at `dist` counts.
    UMonster* FindMonster_ByDist(const qv::Transform& origin, float dist);
    UMonster* FindMonster_ByDist(const qv::Transform& origin, float dist, const UMonster* except);
    // Also skips monsters more than half of `angle` degrees off `forward` on the ground plane.
    UMonster* FindMonster_ByDistAngle(const qv::Transform& origin, const qv::Vec3& forward, float dist, float angle);

    void AllMonsterModifiedMoveSpeed();
    void AllMonsterModifiedAnimationSpeed();

    // The planet this stage is played on: the account's current planet level (1 without an account).
    static int GetPlanetLevel();
    // Monster growth with the account's current planet level.
    float GetPlanetLevel_HPRate() const;
    float GetPlanetLevel_AttackPowerRate() const;
    // The monster group a spawn row's group stands for on the current planet.
    int GetPlanetMonsterGroupID(int monsterGroupID) const;
    // The first-clear reward of a planet level, rounded to the nearest whole number.
    std::int64_t GetFirstPlanetClear_Gold(int planetLevel) const;
    std::int64_t GetFirstPlanetClear_Cristal(int planetLevel) const;

    qv::Transform* GetTr(const qv::Ref<qv::GameObject>& tr) const;

protected:
    void _ResetInstance() override;

private:
    void _Preload();
    void _CreatePlayer();
    void _EnterState(eGAME_STATE state);
    void _SpawnWave();
    void _ShowStageStartNotice();
    void _NextStageLevel();
    void _ClearNormalRegion();
    void _UpdateReady(float dt);
    void _UpdatePlaying(float dt);
    void _UpdateLastStage(float dt);
    void _UpdateEndClear(float dt);
    void _AddPlayScaledTime(float dt);
    qv::Routine CO_LoadModel();
    qv::Routine CO_NextBossRegion();
    static void _DropStaleWaiting();

    FMonsterGrid _MonsterGrid;
    std::unique_ptr<FScene_IngameLinks> _Links;
    ComIntDelegate::Handle _levelUpListener = 0;
};
