/*
 * Gives the actor tests a minimal game around the real UCharacter code. The test player and
 * monster write events into one shared log and pass hits and deaths on to the base classes, so the
 * real behaviour still runs. The three recorders answer the calls that actors make to the stage,
 * the feedback and the effects, and keep what they were given in public fields. ActorTest owns the
 * recorders and the log and installs them. Actors should be spawned through its helpers, because
 * one without a log pointer records nothing.
 */
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/actors/FActorLinks.h"
#include "game/actors/UCharacter.h"
#include "game/account/UAccountData.h"
#include "game/frame/UProjectMng.h"
#include "game/tables/UTableManager.h"
#include "tests/support/EngineTest.h"

// Stand-ins for the kinds and systems that later build on the actors: a player and a monster kind,
// and recorders of the links.

// Everything the recorders see, in order ("hitted Test_Monster", "die Test_Monster", ...).
using FCallLog = std::vector<std::string>;

class UTest_Player : public UCharacter, public IPlayerCombat {
public:
    eRTTI GetRTTI() const override { return eRTTI::Player; }
    // Returned by reference, so a caller can change the rate in place and a test can set
    // skillPower directly.
    float& Skill_AttackPowerRate() override { return skillPower; }
    float& Skill_CoolTimeReduceRate() override { return coolTimeReduce; }
    void OnAbilityHit(UCharacter& hitChar) override { Log("ability hit " + hitChar.gameObject().name()); }
    void AddAbilityByBuff(int id) override { Log("add ability " + std::to_string(id)); }
    void RemoveAbilityByBuff(int id) override { Log("remove ability " + std::to_string(id)); }
    // Recorded before the base class acts, so this line stands ahead of whatever the damage sets
    // off.
    void OnAttacked(float damage) override {
        Log("drain " + std::to_string(damage));
        UCharacter::OnAttacked(damage);
    }
    // Goes straight to UObject's version. The line is written first, so a second death is logged
    // even though it is then reported as an error.
    void OnDie(eCAUSE_DIE cause) override {
        Log("die " + gameObject().name());
        UObject::OnDie(cause);
    }

    float skillPower = 1;
    float coolTimeReduce = 0;
    FCallLog* log = nullptr;

protected:
    // The player stays in the scene when it dies; its die action is its own business.
    eDESTROY_GAMEOBJECT _GetDestroyGameObject() const override { return eDESTROY_GAMEOBJECT::Never_Destroy; }
    // Does its work without waiting: co_return only makes the function a coroutine, and the buffs
    // go as soon as it runs.
    qv::Routine CO_DieAction(eCAUSE_DIE) override {
        _RemoveAllBuff();
        co_return;
    }

private:
    // Does nothing until SpawnPlayer has set the pointer.
    void Log(std::string line) {
        if (log) log->push_back(std::move(line));
    }
};

class UTest_Monster : public UCharacter, public IMonsterKind {
public:
    eRTTI GetRTTI() const override { return eRTTI::Monster; }
    eMONSTER_TYPE GetMonsterType() const override { return monsterType; }
    // Reads the type at the time of the call, so a test can turn a spawned monster into a boss by
    // setting monsterType.
    bool _IsEnableIce() const override {
        return monsterType != eMONSTER_TYPE::MiniBoss && monsterType != eMONSTER_TYPE::FinalBoss;
    }
    void OnHitted(const qv::Vec3& attackerPosition, float damage, float attackPower, int buffID) override {
        if (log) log->push_back("hitted " + gameObject().name());
        UCharacter::OnHitted(attackerPosition, damage, attackPower, buffID);
    }
    void OnDie(eCAUSE_DIE cause) override {
        if (log) log->push_back("die " + gameObject().name());
        UObject::OnDie(cause);
    }

    eMONSTER_TYPE monsterType = eMONSTER_TYPE::Normal;
    FCallLog* log = nullptr;
};

class FRecordingStage : public IActorStage {
public:
    UCharacter* GetPlayer() override { return player; }
    qv::Transform* GetEffectRoot() override { return nullptr; }
    float GetPlanetLevel_MonInc_HP() override { return incHP; }
    float GetPlanetLevel_MonInc_AtkPow() override { return incAtk; }
    // These four rates are handed out as references to the fields below, so a test can read back
    // what the actors write there, or set a rate for them.
    float& GlobalMonster_AttackPowerRate() override { return globalAttackPower; }
    float& GlobalMonster_MoveSpeedRate() override { return globalMoveSpeed; }
    float& GlobalMonster_AttackSpeedRate() override { return globalAttackSpeed; }
    float& GoldIncreaseRate() override { return goldIncrease; }
    void ReapplyMonsterMoveSpeed() override { ++moveSpeedReapplied; }
    void ReapplyMonsterAnimationSpeed() override { ++animationSpeedReapplied; }
    void AddRemainStateTime(float seconds) override { remainStateTime += seconds; }
    // Keeps one entry per payment rather than a sum, so a test can check each amount.
    void AddGold(int value) override { gold.push_back(value); }
    void OpenAbilitySelect() override { ++abilitySelects; }

    // Set by SpawnPlayer; null while a test has spawned no player.
    UCharacter* player = nullptr;
    float incHP = 0, incAtk = 0;
    float globalAttackPower = 0, globalMoveSpeed = 0, globalAttackSpeed = 0, goldIncrease = 0;
    int moveSpeedReapplied = 0, animationSpeedReapplied = 0, abilitySelects = 0;
    float remainStateTime = 0;
    std::vector<int> gold;
};

class FRecordingFeedback : public IActorFeedback {
public:
    struct Number {
        eDAMAGE_TYPE type;
        int value;
        qv::Vec3 position;
    };
    void ShowDamageNumber(eDAMAGE_TYPE type, int value, const qv::Vec3& position) override {
        numbers.push_back({type, value, position});
    }
    void CameraShake(int index) override { shakes.push_back(index); }

    std::vector<Number> numbers;
    std::vector<int> shakes;
};

class FRecordingEffects : public IActorEffects {
public:
    std::string Prefab_HitEffect() override { return "Common/HitEffect"; }
    std::string Prefab_HitWallEffect() override { return "Common/HitWallEffect"; }
    std::string Prefab_MissText() override { return "Common/MissText"; }
    std::string Prefab_Critical() override { return "Common/Critical"; }
    std::string Prefab_HeadShotText() override { return "Common/HeadShotText"; }
    qv::MaterialRef Material_White() override { return white; }
    qv::GameObject* SpawnEffect(UObject& actor, std::string_view path) override {
        spawned.push_back(actor.gameObject().name() + " " + std::string(path));
        return qv::GameObject::Create(std::string(path));
    }
    // Only records the name; the object is not destroyed here.
    void StopEffect(qv::GameObject& effect) override { stopped.push_back(effect.name()); }

    qv::MaterialRef white = std::make_shared<qv::Material>();
    std::vector<std::string> spawned;  // "actor path"
    std::vector<std::string> stopped;
};

// A headless stage-like scene: the links installed with recorders, the managers (the hit resolver,
// the shipped tables, the application manager with damage numbers on), and the test character and
// monster templates.
class ActorTest : public qv::test::EngineTest {
protected:
    ActorTest();
    ~ActorTest() override;

    UTest_Player* SpawnPlayer(const qv::Vec3& position = {0, 0, 0});
    UTest_Monster* SpawnMonster(const qv::Vec3& position = {0, 0, 5});
    // An account in a save folder of its own, over the shipped tables.
    UAccountData& UseAccount();
    // Replaces the buff rows with a small table of the test's own ("BUFF_ID,STRING,..." header included).
    void UseBuffRows(const std::string& csv);

    // Both managers belong to the scene object that the constructor creates; the fixture only
    // points at them.
    UTableManager* tables = nullptr;
    UProjectMng* project = nullptr;
    // Null until UseAccount is called, which returns the same account on later calls.
    UAccountData* account = nullptr;
    std::filesystem::path saveFolder;
    FRecordingStage stage;
    FRecordingFeedback feedback;
    FRecordingEffects effects;
    // Shared by all spawned actors, so it also gives the order of events between them.
    FCallLog log;
};
