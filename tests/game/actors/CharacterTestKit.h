/*
 * Replaces the systems around a character with recorders that store what they are told and give
 * simple, settable answers. CharacterTest owns one of each and connects them through the shared
 * links, so game code calls the interfaces while the test reads the public lists and changes the
 * public fields. The stage recorder does more than record: it keeps the monster lists, enforces
 * the spawn cap, searches for the nearest monster and loads queued models when the test asks.
 * Lists are kept in call order.
 */
#pragma once
#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/VirtualJoystick.h"
#include "game/actors/FActorLinks.h"
#include "game/actors/FCharacterLinks.h"
#include "game/actors/FCombatLinks.h"
#include "game/actors/UMonster.h"
#include "game/actors/UMonsterData.h"
#include "game/actors/UPlayer.h"
#include "game/frame/UResourcesMng.h"
#include "tests/support/EngineTest.h"

// Recorders of the stage systems the characters reach, and a headless stage scene ("Map01") with the
// real tables and the real character and monster templates.

// The stage controller as the characters see it: its lists, a load queue the test serves, the cap,
// the game state and the nearest-monster rule over the monster list.
class FRecordingCharacterStage : public ICharacterStage, public IActorStage {
public:
    // ICharacterStage
    void AddMonsterData(UMonsterData& data) override { monsterData.push_back(qv::Ref<UMonsterData>(&data)); }
    // Removing something that is not listed has no effect.
    void RemoveMonsterData(UMonsterData& data) override { Erase(monsterData, &data); }
    // Item boxes go to their own list, so they do not count towards the spawn cap and the
    // nearest-monster search does not find them.
    void InsertUMonster(UMonster& monster) override {
        (monster.GetMonsterType() == eMONSTER_TYPE::ItemBox ? itemBoxes : monsters)
            .push_back(qv::Ref<UMonster>(&monster));
    }
    void RemoveUMonster(UMonster& monster, eCAUSE_DIE cause) override {
        // A cause is recorded when the monster was still in one of the two lists, so removing it
        // twice leaves one entry.
        if (Erase(monsters, &monster) || Erase(itemBoxes, &monster)) removedCauses.push_back(cause);
    }
    void InsertLoadModelQueue(UMonsterData& data) override { loadQueue.push_back(qv::Ref<UMonsterData>(&data)); }
    void InsertWaitLoadModelList(UMonsterData& data) override { waitList.push_back(qv::Ref<UMonsterData>(&data)); }
    void RemoveWaitLoadModelList(UMonsterData& data) override { Erase(waitList, &data); }
    // Queued models count as well as live ones, so a burst of requests cannot overshoot the cap.
    // With maxActive 20, 18 monsters and 2 queued refuse another spawn. The wait list and item
    // boxes are left out.
    bool IsEnableMonsterSpawn() override { return static_cast<int>(monsters.size() + loadQueue.size()) < maxActive; }
    bool IsWaitLoadMonster() override { return !waitList.empty(); }
    int GetGameState() override { return gameState; }
    // The assignment inside the call sets the current state and logs the same value.
    void SetGameState(int state) override { gameStates.push_back(gameState = state); }
    qv::Transform* GetTr_Monster() override { return monsterRoot ? &monsterRoot->transform() : nullptr; }
    // Returns the nearest live monster within dist, or null. Squared distances are compared,
    // height included, and the limit is inclusive: with dist 5, a monster at offset (3, 0, 4)
    // gives 25 and qualifies. On a tie the later one in the list wins, because the comparison is
    // <=.
    UMonster* FindMonster_ByDist(const qv::Transform& origin, float dist) override {
        // Logged before the search, so attempts that find nothing are recorded too.
        searches.push_back({&origin, dist});
        UMonster* best = nullptr;
        float bestSqr = 3.4e38f;
        for (const qv::Ref<UMonster>& m : monsters) {
            // A reference can be empty by now, and a dead monster can still be listed until it is
            // removed.
            if (!m || !m->IsLive()) continue;
            const qv::Vec3 d = m->transform().position() - origin.position();
            const float s = glm::dot(d, d);
            if (s <= bestSqr && s <= dist * dist) {
                bestSqr = s;
                best = m.get();
            }
        }
        return best;
    }
    UCameraArm* GetCurCameraArm() override { return cameraArm; }

    // IActorStage
    UCharacter* GetPlayer() override { return player; }
    // There is no effect root here, so callers get null.
    qv::Transform* GetEffectRoot() override { return nullptr; }
    float GetPlanetLevel_MonInc_HP() override { return 0; }
    float GetPlanetLevel_MonInc_AtkPow() override { return 0; }
    // The four rate getters return references into globalRate, so what game code writes persists
    // and a test can read or preset it.
    float& GlobalMonster_AttackPowerRate() override { return globalRate[0]; }
    float& GlobalMonster_MoveSpeedRate() override { return globalRate[1]; }
    float& GlobalMonster_AttackSpeedRate() override { return globalRate[2]; }
    float& GoldIncreaseRate() override { return globalRate[3]; }
    void ReapplyMonsterMoveSpeed() override {}
    void ReapplyMonsterAnimationSpeed() override {}
    // Time, gold and ability-select calls are accepted and dropped without a record.
    void AddRemainStateTime(float) override {}
    void AddGold(int) override {}
    void OpenAbilitySelect() override {}

    // The stage's load-queue routine: one model per call, skipping placeholders that died queued.
    void ServeLoadQueue() {
        while (!loadQueue.empty()) {
            qv::Ref<UMonsterData> next = loadQueue.front();
            // The entry is copied and popped before LoadModel runs, so the queue is already
            // consistent if loading leads back to it.
            loadQueue.pop_front();
            if (next && next->IsLive()) {
                next->LoadModel();
                // Ends the call after one load; dead or empty entries are dropped on the way
                // without using it up. From dead, live, live, one call loads the second and leaves
                // the third queued.
                return;
            }
        }
    }

    struct Search {
        // A borrowed address: compare it freely, but read through it only while that object
        // exists.
        const qv::Transform* origin;
        float dist;
    };
    UCharacter* player = nullptr;
    qv::GameObject* monsterRoot = nullptr;
    int gameState = 2;  // playing
    int maxActive = 20;
    std::vector<qv::Ref<UMonsterData>> monsterData;
    std::vector<qv::Ref<UMonster>> monsters;
    std::vector<qv::Ref<UMonster>> itemBoxes;
    std::deque<qv::Ref<UMonsterData>> loadQueue;
    std::vector<qv::Ref<UMonsterData>> waitList;
    std::vector<eCAUSE_DIE> removedCauses;
    std::vector<int> gameStates;
    std::vector<Search> searches;
    UCameraArm* cameraArm = nullptr;
    // In getter order: monster attack power, move speed, attack speed, then gold. The first three
    // start at 0 and gold at 1.
    float globalRate[4] = {0, 0, 0, 1};

private:
    // Works on both the vectors and the deque. It removes the first match, so an item listed twice
    // would stay once, and the result tells whether anything was found.
    template <class T, class U>
    static bool Erase(T& list, U* item) {
        auto it = std::find_if(list.begin(), list.end(), [item](const auto& r) { return r.get() == item; });
        if (it == list.end()) return false;
        list.erase(it);
        return true;
    }
};

class FRecordingRun : public IRunProgress {
public:
    void AddTotalMonsterCount() override { ++total; }
    void AddKillMonsterCount() override { ++kills; }
    void AddGainItemBoxCount() override { ++itemBoxes; }
    // Amounts are kept apart rather than summed, so a test can see how many grants there were.
    void AddExp(int value) override { exp.push_back(value); }
    // Normally total minus kills, so 5 and 2 give 3. A liveOverride of 0 or more replaces that,
    // which makes 0 a usable value and -1 the off setting.
    int GetLiveMonsterCount() override { return liveOverride >= 0 ? liveOverride : total - kills; }

    int total = 0, kills = 0, itemBoxes = 0, liveOverride = -1;
    std::vector<int> exp;
};

class FRecordingHud : public IStageHud {
public:
    qv::VirtualJoystick* GetJoystick() override { return joystick; }
    void OpenContinuePopup() override { popups.push_back("continue"); }
    // The flag is folded into the text, so popup order and outcome can be checked with one list.
    void OpenResultPopup(bool isClear) override { popups.push_back(isClear ? "result clear" : "result"); }
    void OpenBossAppear(const FBossAppearInfo& info) override { bossAppear.push_back(info); }

    qv::VirtualJoystick* joystick = nullptr;
    std::vector<std::string> popups;
    std::vector<FBossAppearInfo> bossAppear;
};

// The effects actors spawn on themselves, and the combat systems a monster's death reaches.
class FRecordingCharacterEffects : public IActorEffects,
                                   public IOrbs,
                                   public IItemDisplay,
                                   public IRemoteGenerators,
                                   public IRemoteActorAbilities {
public:
    // Holds the actor's name rather than a pointer, so the entry outlives the actor.
    struct ItemBuff {
        int buffID;
        std::string from;
        eITEM_BUFF_DISPLAY display;
    };
    // The paths are labels that tell effects apart in the spawned list; this recorder loads
    // nothing from them.
    std::string Prefab_HitEffect() override { return "Fx/Hit"; }
    std::string Prefab_HitWallEffect() override { return "Fx/HitWall"; }
    std::string Prefab_MissText() override { return "Fx/Miss"; }
    std::string Prefab_Critical() override { return "Fx/Critical"; }
    std::string Prefab_HeadShotText() override { return "Fx/HeadShot"; }
    qv::MaterialRef Material_White() override { return white; }
    // Records the actor's name, a space and the path, as in \"Slime Fx/Hit\". It returns null, so
    // no effect object exists for the caller to hold or stop.
    qv::GameObject* SpawnEffect(UObject& actor, std::string_view path) override {
        spawned.push_back(actor.gameObject().name() + " " + std::string(path));
        return nullptr;
    }
    void StopEffect(qv::GameObject&) override {}

    // Fills two lists together: the same index in orbs and orbDirections describes one orb.
    void InitOrb(qv::GameObject&, const qv::Vec3& dir, int exp) override {
        orbs.push_back(exp);
        orbDirections.push_back(dir);
    }
    void OnApplyItem(int buffID, UCharacter& from, eITEM_BUFF_DISPLAY display) override {
        itemBuffs.push_back({buffID, from.gameObject().name(), display});
    }
    void CreateRemoteGenerator(const std::string& templatePath, UCharacter*, UObject*) override {
        generators.push_back(templatePath);
    }
    void OnCreatedRemoteActor(URemoteActor& remote) override;

    // One material for the recorder's whole life, so a test can recognise it on a renderer by
    // comparing pointers.
    qv::MaterialRef white = std::make_shared<qv::Material>();
    std::vector<std::string> spawned, generators;
    std::vector<int> orbs, remoteActors;
    std::vector<qv::Vec3> orbDirections;
    std::vector<ItemBuff> itemBuffs;
};

class FRecordingAchievements : public ICharacterAchievements {
public:
    void CheckTreasureHunter() override { checks.push_back("treasure"); }
    void CheckMonsterHunter() override { checks.push_back("monster"); }
    void CheckUniqueSlayer() override { checks.push_back("unique"); }
    std::vector<std::string> checks;
};

// A stand-in for the run's ability manager on the player.
class UTest_AbilityMng : public qv::Component, public IPlayerAbilityMng {
public:
    // Stores the remote actor ID with the multi-shot flag, in firing order. The other three calls
    // are ignored, so hits and buffs change nothing here.
    void OnNormalShot(int remoteActorID, bool useMultiShot) override { shots.push_back({remoteActorID, useMultiShot}); }
    void OnHit(UCharacter&) override {}
    void AddAbilityByBuff(int) override {}
    void RemoveAbilityByBuff(int) override {}
    std::vector<std::pair<int, bool>> shots;
};

// Fixture that owns the recorders and lends their addresses to the shared links, which hold them
// from the constructor until the destructor.
class CharacterTest : public qv::test::EngineTest {
protected:
    CharacterTest();
    ~CharacterTest() override;

    // The player of a playable character's template, at `position`, with a test ability manager.
    UPlayer* SpawnPlayer(const std::string& prefab = "Player_Nova", const qv::Vec3& position = {0, 0, 0});
    // A spawn placeholder made from the real template and a row of the monster table.
    UMonsterData* SpawnPlaceholder(int monsterID, int stageLevel, const qv::Vec3& position);
    // A monster straight from its template and row, listed with the stage.
    UMonster* SpawnMonster(int monsterID, int stageLevel, const qv::Vec3& position);
    static UTest_AbilityMng* AbilitiesOf(UPlayer& player);
    const FTable_Monster::INFO& Row(int monsterID, int stageLevel) const;
    // Holds a key through the next frames (the joystick reads the keyboard).
    void HoldKey(qv::Key key, bool down);

    FRecordingCharacterStage stage;
    FRecordingRun run;
    FRecordingHud hud;
    FRecordingCharacterEffects effects;
    // Points at the shared resource manager and is not owned; the constructor sets it once the
    // scene has loaded.
    UResourcesMng* resources = nullptr;
    FRecordingAchievements achievements;
    // Found in the loaded scene and also handed to the HUD recorder; it stays null if no root
    // object carries one.
    qv::VirtualJoystick* joystick = nullptr;
};
