/*
 * Runs whole hits through UCalcHitMng::OnHit and checks what they leave behind: hit points, buffs,
 * effects, damage numbers, camera shakes and the order of callbacks. The fixture sets up a player
 * and a monster with the player's evasion and criticals switched off, and tests set a chance to 1
 * when they need it, so that results do not depend on luck. What happens during a hit is recorded
 * in effects, feedback and log. A hit may come with a shot, whose saved power matters once the
 * shooter is dead.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "game/actors/UCalcHitMng.h"
#include "game/actors/UStat_Player.h"
#include "game/actors/UStat_PlayerDoubleTeam.h"
#include "game/actors/UStatBase.h"
#include "tests/game/actors/ActorTestKit.h"

namespace {

// A projectile as hit resolution sees it.
class UTest_Shot : public UObject, public IHitMethod {
public:
    eRTTI GetRTTI() const override { return eRTTI::RemoteActor; }
    // Used in place of the attacker's own power once the attacker is dead; while it lives, this
    // value is ignored.
    float GetSavedAttackPower() const override { return savedAttackPower; }
    bool IsDoNotEvade() const override { return doNotEvade; }
    std::string GetHitEffect() const override { return "Shot/HitEffect"; }
    qv::Vec3 GetHitPosition() const override { return transform().position(); }
    // Null is allowed and means that the shot runs no hit hook.
    IPlayerCombat* GetOwnerHitHook() const override { return ownerHook; }
    float savedAttackPower = 0;
    IPlayerCombat* ownerHook = nullptr;
    bool doNotEvade = false;
};

// The player's clone: a character that fights for the player without being it.
class UTest_Clone : public UCharacter {
public:
    eRTTI GetRTTI() const override { return eRTTI::PlayerDoubleTeam; }
};

class HitResolutionTest : public ActorTest {
protected:
    HitResolutionTest() {
        // Buff 1 is a debuff, the kind an invisible target refuses; tests pass its ID as the last
        // argument of Hit.
        UseBuffRows(
            "BUFF_ID,STRING,BUFF_ICON,BUFF_CLASS,EFF_START,EFF_END,BUFF_TYPE,OVERLAP,BUFF_VALUE01,BUFF_VALUE02,TIME,CYCLE,"
            "SKILL_ABLE\n"
            "1,T_1,Icon,2,,,300,1,-0.3,0,2,0,0\n");
        player = SpawnPlayer({0, 0, 0});
        monster = SpawnMonster({0, 0, 3});
        playerStat = player->GetStat_Player();
        // Zero evasion makes the monster's hits land, zero critical rate makes the player's hits
        // deal a plain 10.
        playerStat->Evade = 0;
        playerStat->CriticalRate = 0;
    }
    UTest_Shot* Shot(float savedAttackPower) {
        auto* shot = qv::GameObject::Create("Shot")->AddComponent<UTest_Shot>();
        shot->savedAttackPower = savedAttackPower;
        return shot;
    }
    // A null method makes the hit a melee one, and rate scales its damage.
    void Hit(UObject* attacker, UObject* hitter, const IHitMethod* method = nullptr, float rate = 1, int buff = 0) {
        UCalcHitMng::Inst()->OnHit(attacker, hitter, method, rate, buff);
    }

    UTest_Player* player = nullptr;
    UTest_Monster* monster = nullptr;
    UStat_Player* playerStat = nullptr;
};

TEST_F(HitResolutionTest, DamageTypesChooseTheirFeedback) {
    struct Case {
        const char* what;
        float critical, headShot, rate;
        float damage;
        eDAMAGE_TYPE type;
        const char* text;
        bool shake;
    };
    const Case cases[] = {
        {"normal", 0, 0, 1, 10, eDAMAGE_TYPE::Normal, nullptr, false},
        {"critical", 1, 0, 1, 20, eDAMAGE_TYPE::Critical, "Common/Critical", true},
        {"head shot", 0, 1, 1, 40, eDAMAGE_TYPE::HeadShot, "Common/HeadShotText", false},
        {"half-rate head shot", 0, 1, 0.5f, 20, eDAMAGE_TYPE::HeadShot, "Common/HeadShotText", false},
    };
    for (const Case& c : cases) {
        UTest_Monster* target = SpawnMonster();
        // A head shot is worth the hit points set here, so it deals 40 at rate 1 and 20 at rate
        // 0.5.
        target->GetStat()->_SetHP(40);
        playerStat->CriticalRate = c.critical;
        playerStat->HeadShotRate = c.headShot;
        // The recorders keep adding up across cases, so they are emptied before each hit.
        feedback.numbers.clear();
        feedback.shakes.clear();
        effects.spawned.clear();

        Hit(player, target, nullptr, c.rate);
        EXPECT_FLOAT_EQ(40 - target->GetStat()->GetCurHP(), std::min(40.0f, c.damage)) << c.what;
        if (c.type == eDAMAGE_TYPE::HeadShot) {
            EXPECT_TRUE(feedback.numbers.empty()) << c.what;
        } else {
            ASSERT_EQ(feedback.numbers.size(), 1u) << c.what;
            EXPECT_EQ(feedback.numbers[0].type, c.type) << c.what;
            EXPECT_EQ(feedback.numbers[0].value, static_cast<int>(c.damage)) << c.what;
            EXPECT_EQ(feedback.numbers[0].position, target->GetLocation(eLOCATION::Top)) << c.what;
        }
        // The text effect is spawned before the hit effect, hence front here and back below.
        if (c.text) {
            EXPECT_EQ(effects.spawned.front(), "Test_Monster " + std::string(c.text)) << c.what;
        }
        EXPECT_EQ(effects.spawned.back(), "Test_Monster Common/HitEffect") << c.what;
        EXPECT_EQ(feedback.shakes.size(), c.shake ? 1u : 0u) << c.what;
    }
}

// Criticals and kills hold the struck body's look a moment (kills longer); a plain hit does not.
TEST_F(HitResolutionTest, CriticalsAndKillsHoldTheStruckBodysLook) {
    struct Case {
        const char* what;
        float critical, hp;
        bool heldAtFirst, heldLater;
    };
    const Case cases[] = {
        {"normal", 0, 100, false, false},
        {"critical", 1, 100, true, false},
        {"kill", 0, 5, true, true},
    };
    for (const Case& c : cases) {
        UTest_Monster* target = SpawnMonster({0, 0, 3});
        target->GetStat()->_SetHP(c.hp);
        playerStat->CriticalRate = c.critical;
        ASSERT_FALSE(target->GetMeshList().empty());
        const qv::MeshRenderer& body = *target->GetMeshList()[0]._Renderer;
        const qv::Mat4 struck = body.transform().localToWorld();
        Hit(player, target);
        // Without this move a held and a free body would be drawn at the same place and the
        // comparison would prove nothing.
        target->transform().SetPosition({4, 0, 3});  // the play goes on: pushed aside
        // Asked for later moments at once: a killed body may be taken away by the next frame.
        const double now = qv::Time::unscaledTime();
        // Asks which matrix would be drawn at a later time: a critical is released by 0.06 s, a
        // kill between 0.06 and 0.12 s.
        const auto heldAt = [&](double later) { return body.drawnModel(now + later) == struck; };
        EXPECT_EQ(heldAt(0), c.heldAtFirst) << c.what;
        EXPECT_EQ(heldAt(0.06), c.heldLater) << c.what;
        EXPECT_FALSE(heldAt(0.12)) << c.what;
        // Only the drawing is held back; the transform has already moved.
        EXPECT_EQ(body.transform().position().x, 4.0f) << c.what;
        Step(0.2);
    }
}

TEST_F(HitResolutionTest, AHeadShotKillsANormalMonsterExactly) {
    playerStat->HeadShotRate = 1;
    monster->GetStat()->_SetHP(57.4f);
    // 57.4 x 0.5 leaves 28.7, so no rounding to whole points takes place.
    Hit(player, monster, nullptr, 0.5f);
    EXPECT_FLOAT_EQ(monster->GetStat()->GetCurHP(), 28.7f);
    EXPECT_TRUE(monster->IsLive());
    Hit(player, monster);
    EXPECT_FALSE(monster->IsLive());
}

TEST_F(HitResolutionTest, EveryHitDealsAtLeastOnePoint) {
    // 0.3 is raised to 1, so 100 drops to 99, and the zero-rate hit takes another point.
    monster->GetStat()->Base_AttackPower = 0.3f;
    Hit(monster, player, nullptr, 1);
    EXPECT_FLOAT_EQ(playerStat->GetCurHP(), 99);
    Hit(monster, player, nullptr, 0);  // a zero rate still hurts, without a number
    EXPECT_FLOAT_EQ(playerStat->GetCurHP(), 98);
    EXPECT_EQ(feedback.numbers.size(), 1u);
}

TEST_F(HitResolutionTest, AnEvadedHitShowsMissAndDoesNothingElse) {
    playerStat->Evade = 1;
    playerStat->DrainHP = 1;
    Hit(monster, player, nullptr, 1, 1);
    EXPECT_FLOAT_EQ(playerStat->GetCurHP(), 100);
    EXPECT_TRUE(player->BuffList.empty());
    EXPECT_EQ(effects.spawned, (std::vector<std::string>{"Test_Character Common/MissText"}));
    EXPECT_TRUE(feedback.numbers.empty());
    // An empty log means that no hit, death, drain or hook call was recorded.
    EXPECT_TRUE(log.empty());

    auto* shot = Shot(5);
    // Overrides the certain evasion set above; the hit then costs 3, the monster's power, and not
    // the 5 saved in the shot.
    shot->doNotEvade = true;
    Hit(monster, player, shot);
    EXPECT_FLOAT_EQ(playerStat->GetCurHP(), 97);  // the monster's own power counts while it lives
}

TEST_F(HitResolutionTest, TheHitBuffLandsBeforeTheDamageAndTheDrainAfterTheDeath) {
    playerStat->DrainHP = 0.5f;
    playerStat->_SetHP(50);
    // The hit is worth 10 against 8 hit points: the drain is reckoned on the full 10, so 10 x 0.5
    // lifts the player from 50 to 55.
    monster->GetStat()->_SetHP(8);
    Hit(player, monster, nullptr, 1, 1);
    // The drain and the hook run after the die callback, so both must cope with a target that is
    // already dead.
    EXPECT_EQ(log,
              (FCallLog{"hitted Test_Monster", "die Test_Monster", "drain 10.000000", "ability hit Test_Monster"}));
    EXPECT_EQ(monster->BuffList.size(), 1u);  // taken while it still lived
    EXPECT_FLOAT_EQ(playerStat->GetCurHP(), 55);
}

TEST_F(HitResolutionTest, APlayersShotRunsTheHitHookItCarries) {
    // Enough hit points to outlive both shots.
    monster->GetStat()->_SetHP(1000);
    const auto hooksRun = [this] {
        return std::count_if(log.begin(), log.end(),
                             [](const std::string& line) { return line.starts_with("ability hit"); });
    };
    auto* shot = Shot(5);
    Hit(player, monster, shot);
    EXPECT_EQ(hooksRun(), 0) << "a shot that carries no hook";

    shot->ownerHook = player;
    Hit(player, monster, shot);
    EXPECT_EQ(hooksRun(), 1);

    Hit(monster, player, shot);  // the hook is the player's: only the player's hits run it
    EXPECT_EQ(hooksRun(), 1);
}

TEST_F(HitResolutionTest, AnInvisibleTargetTakesNoDamageAndShowsNothingButIsOfferedTheBuff) {
    // Evasion is still 0, so the missing damage comes from the invisibility and not from a miss.
    playerStat->Increase_Invisible();
    Hit(monster, player, nullptr, 1, 1);
    EXPECT_FLOAT_EQ(playerStat->GetCurHP(), 100);
    EXPECT_TRUE(feedback.numbers.empty());
    EXPECT_TRUE(effects.spawned.empty());
    EXPECT_TRUE(player->BuffList.empty());                                         // a debuff, refused while invisible
    EXPECT_EQ(player->GetMeshList()[0]._Renderer->sharedMaterial, effects.white);  // the flash still plays
}

TEST_F(HitResolutionTest, AShotOutlivingItsShooterHurtsOnlyThePlayerAndItsClone) {
    auto* shot = Shot(7);
    // Marks the shooter dead without running its death, so the shot's saved power is what counts.
    monster->bLive = false;
    Hit(monster, player, shot);
    EXPECT_FLOAT_EQ(playerStat->GetCurHP(), 93);
    EXPECT_EQ(effects.spawned.back(), "Test_Character Shot/HitEffect");

    qv::GameObject* object = qv::GameObject::Create("Clone");
    UStatBase* cloneStat = object->AddComponent<UStat_PlayerDoubleTeam>();
    auto* clone = object->AddComponent<UTest_Clone>();
    const float cloneHP = cloneStat->GetCurHP();
    Hit(monster, clone, shot);
    EXPECT_FLOAT_EQ(cloneStat->GetCurHP(), cloneHP - 7) << "the clone is hit like the player, with nothing reported";

    UTest_Monster* other = SpawnMonster();
    // With the player dead, its shot does nothing to a monster: the 50 points stay, though the
    // shot still carries 7.
    player->bLive = false;
    Hit(player, other, shot);
    EXPECT_FLOAT_EQ(other->GetStat()->GetCurHP(), 50);

    player->bLive = true;
    Hit(nullptr, player, nullptr);  // melee without an attacker does nothing
    EXPECT_FLOAT_EQ(playerStat->GetCurHP(), 93);
}

TEST_F(HitResolutionTest, TheCloneShowsCriticalNumbersWithoutShakingTheCamera) {
    playerStat->CriticalRate = 1;
    qv::GameObject* object = qv::GameObject::Create("Clone");
    object->AddComponent<UStat_PlayerDoubleTeam>();
    auto* clone = object->AddComponent<UTest_Clone>();

    // Only the player's critical rate has been set, and it decides the clone's hit too.
    Hit(clone, monster);
    ASSERT_EQ(feedback.numbers.size(), 1u);
    EXPECT_EQ(feedback.numbers[0].type, eDAMAGE_TYPE::Critical);
    EXPECT_EQ(feedback.numbers[0].value, 20);  // the player's 10 x skill power 1, doubled
    EXPECT_TRUE(feedback.shakes.empty());

    // The same hit from the player does shake, which shows that the attacker makes the difference.
    Hit(player, monster);
    EXPECT_EQ(feedback.shakes, (std::vector<int>{0}));
}

TEST_F(HitResolutionTest, NumbersStayHiddenWhenTheSettingIsOff) {
    project->_EnableDamageNum = false;
    playerStat->CriticalRate = 1;
    // The setting hides the number alone; the critical text is still spawned.
    Hit(player, monster);
    EXPECT_TRUE(feedback.numbers.empty());
    EXPECT_EQ(effects.spawned.front(), "Test_Monster Common/Critical");
}

}  // namespace
