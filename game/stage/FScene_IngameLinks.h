#pragma once
#include "game/actors/FActorLinks.h"
#include "game/actors/FCharacterLinks.h"
#include "game/actors/FCombatLinks.h"

class UScene_Ingame;

// The stage controller (with the run's progress) as the actors, characters and projectiles see it.
// The controller installs it when it registers and removes it when it goes.
class FScene_IngameLinks : public IActorStage, public ICharacterStage, public ICombatStage {
public:
    explicit FScene_IngameLinks(UScene_Ingame& stage) : _stage(stage) {}

    void Install();
    void Uninstall();

    // IActorStage
    UCharacter* GetPlayer() override;
    qv::Transform* GetEffectRoot() override;
    float GetPlanetLevel_MonInc_HP() override;
    float GetPlanetLevel_MonInc_AtkPow() override;
    float& GlobalMonster_AttackPowerRate() override;
    float& GlobalMonster_MoveSpeedRate() override;
    float& GlobalMonster_AttackSpeedRate() override;
    float& GoldIncreaseRate() override;
    void ReapplyMonsterMoveSpeed() override;
    void ReapplyMonsterAnimationSpeed() override;
    void AddRemainStateTime(float seconds) override;
    void AddGold(int gold) override;
    void OpenAbilitySelect() override;

    // ICharacterStage
    void AddMonsterData(UMonsterData& data) override;
    void RemoveMonsterData(UMonsterData& data) override;
    void InsertUMonster(UMonster& monster) override;
    void RemoveUMonster(UMonster& monster, eCAUSE_DIE cause) override;
    void InsertLoadModelQueue(UMonsterData& data) override;
    void InsertWaitLoadModelList(UMonsterData& data) override;
    void RemoveWaitLoadModelList(UMonsterData& data) override;
    bool IsEnableMonsterSpawn() override;
    bool IsWaitLoadMonster() override;
    int GetGameState() override;
    void SetGameState(int state) override;
    qv::Transform* GetTr_Monster() override;
    UMonster* FindMonster_ByDist(const qv::Transform& origin, float dist) override;
    UCameraArm* GetCurCameraArm() override;

    // ICombatStage
    qv::Transform* GetRemoteActorRoot() override;
    UObject* GetWorld() override;
    UCharacter* FindMonster_ByDist(const qv::Transform& origin, float dist, const UCharacter* except) override;
    void RegistCameraArm(UCameraArm* arm) override;
    void RegistCameraShakeMng(UCameraShakeMng* mng) override;
    UCameraShakeMng* GetCameraShakeMng() override;

private:
    UScene_Ingame& _stage;
    // The run-wide rates when no run progress exists (a stage without its UPlayerData).
    float _neutralRates[4] = {0, 0, 0, 1};
};
