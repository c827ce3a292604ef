// The emitter templates: how many projectiles each pattern fires and where they point.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/assets/Resources.h"
#include "engine/fsm/GraphAsset.h"
#include "game/frame/FFunc.h"
#include "game/stage/FRemoteActorFactory.h"
#include "game/stage/URemoteGenerator.h"
#include "tests/game/behaviour/BehaviourTestKit.h"

namespace {

// Yaw of a horizontal direction in degrees, clockwise from +z seen from above.
float Yaw(const qv::Vec3& dir) { return glm::degrees(std::atan2(dir.x, dir.z)); }
// Brings an angle into (-180, 180]. A shot facing west has yaw -90; less the shooter's 90 that is
// -180, which becomes 180.
float Wrap(float a) {
    while (a > 180) a -= 360;
    while (a <= -180) a += 360;
    return a;
}

class EmitterTest : public BehaviourTest {
protected:
    // The player stands at the origin, so RainTest can read a projectile's x and z directly as its
    // offset from the player.
    EmitterTest() { player = SpawnPlayer("Player_Nova", {0, 0, 0}); }
    // The shooter stands 6 m north of the player, facing east: "towards the target" and "forward" differ.
    void UseShooter(int monsterID, int stageLevel) {
        shooter = SpawnMonster(monsterID, stageLevel, {0, 0, 6});
        Step();
        // The AI is stopped before the turn, so that the monster's own graphs neither change the
        // facing nor add shots to the ones counted.
        shooter->StopAI();
        shooter->transform().SetRotation(qv::EulerDegrees(0, 90, 0));
        Step();
    }
    URemoteGenerator* Fire(const std::string& name) {
        return FRemoteActorFactory::CreateRemoteGenerator("InGame/RemoteGenerator/Prefab/" + name, shooter, shooter);
    }
    // The projectile's yaw relative to the shooter's facing, or to its own line to the player.
    float RelativeYaw(const URemoteActor& remote, bool aimedAtPlayer) const {
        const qv::Vec3 f = remote.transform().rotation() * qv::Vec3(0, 0, 1);
        // The line to the player starts at the projectile, not at the shooter, so a spawn point
        // off the shooter's centre does not count as an angle error. The 90 is the yaw that
        // UseShooter sets. With the player due south, at yaw 180, a projectile with yaw 160 gives
        // -20.
        const float reference =
            aimedAtPlayer ? Yaw(player->GetLocation(eLOCATION::Center) - remote.transform().position()) : 90.0f;
        return Wrap(Yaw({f.x, 0, f.z}) - reference);
    }
    std::vector<float> RelativeYaws(bool aimedAtPlayer) const {
        std::vector<float> out;
        for (URemoteActor* remote : RemoteActors()) out.push_back(RelativeYaw(*remote, aimedAtPlayer));
        // Sorted so that callers can compare by index without depending on the order in which the
        // projectiles are found.
        std::sort(out.begin(), out.end());
        return out;
    }

    UPlayer* player = nullptr;
    UMonster* shooter = nullptr;
};

struct FanCase {
    const char* emitter;
    int monsterID, stageLevel;
    bool aimedAtPlayer;  // else along the shooter's facing
    // In ascending order, because they are compared index by index with the sorted result of
    // RelativeYaws.
    std::vector<float> yaws;
};
class FanTest : public EmitterTest, public ::testing::WithParamInterface<FanCase> {};

TEST_P(FanTest, FiresEveryProjectileAtOnceAtItsAngle) {
    const FanCase& c = GetParam();
    UseShooter(c.monsterID, c.stageLevel);
    ASSERT_TRUE(Fire(c.emitter));
    // No frame is stepped between firing and reading: a shot that came later would be missing from
    // the count, and none has flown yet.
    const std::vector<float> yaws = RelativeYaws(c.aimedAtPlayer);
    // A fatal check, because the loop below indexes both lists with the same i.
    ASSERT_EQ(yaws.size(), c.yaws.size());
    for (std::size_t i = 0; i < yaws.size(); ++i) EXPECT_NEAR(yaws[i], c.yaws[i], 0.5f) << c.emitter << " shot " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, FanTest,
    ::testing::Values(FanCase{"Gen_FrostMage_Fan", 100202, 5, true, {-20, 0, 20}},
                      FanCase{"Gen_Titan_OrbFan", 110101, 1, true, {-30, -15, 0, 15, 30}},
                      FanCase{"Gen_Golem_ShardRing", 100301, 8, false, {-135, -90, -45, 0, 45, 90, 135, 180}}));

struct SpreadCase {
    const char* emitter;
    int monsterID, stageLevel;
    int count;
    // The full angle in degrees, half of it to each side of the line to the player.
    float spread;
    double duration;
};
class SpreadTest : public EmitterTest, public ::testing::WithParamInterface<SpreadCase> {};

TEST_P(SpreadTest, FiresItsCountOverTimeWithinTheSpreadAroundThePlayer) {
    const SpreadCase& c = GetParam();
    UseShooter(c.monsterID, c.stageLevel);
    ASSERT_TRUE(Fire(c.emitter));
    EXPECT_EQ(RemoteActors().size(), 1u);     // the first at once, the rest one by one
    std::vector<qv::Ref<URemoteActor>> seen;  // handles: a new projectile may reuse a gone one's memory
    // The extra 0.05 s leaves room for a last shot that falls due right at the end of the
    // duration.
    for (double t = 0; t < c.duration + 0.05; t += 0.01) {
        // Each projectile is read in the frame it appears, before it flies.
        for (URemoteActor* remote : RemoteActors()) {
            if (std::find(seen.begin(), seen.end(), qv::Ref<URemoteActor>(remote)) != seen.end()) continue;
            seen.emplace_back(remote);
            // A spread of 50 allows 25 degrees to either side, plus one degree of tolerance.
            EXPECT_LE(std::abs(RelativeYaw(*remote, true)), c.spread / 2 + 1.0f) << c.emitter;
        }
        Step(0.01);
    }
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.count)) << c.emitter;
}

INSTANTIATE_TEST_SUITE_P(Patterns, SpreadTest,
                         ::testing::Values(SpreadCase{"Gen_Scorpion_Spread", 100203, 9, 4, 50, 0.3},
                                           SpreadCase{"Gen_Queen_Spread", 100302, 12, 6, 70, 0.35}));

struct RainCase {
    const char* emitter;
    // fallingRow is the table ID of the projectiles that fall; it separates them from the others
    // the same emitter leads to.
    int monsterID, fallingRow;
    int count;
    float radius;
    double duration;
};
class RainTest : public EmitterTest, public ::testing::WithParamInterface<RainCase> {};

TEST_P(RainTest, DropsItsCountAtRandomPointsAroundThePlayerFromAbove) {
    const RainCase& c = GetParam();
    UseShooter(c.monsterID, 1);
    ASSERT_TRUE(Fire(c.emitter));
    std::vector<qv::Ref<URemoteActor>> seen;  // handles: a new projectile may reuse a gone one's memory
    for (double t = 0; t < c.duration; t += 0.01) {
        for (URemoteActor* remote : RemoteActors()) {
            if (remote->TableInfo.ID != c.fallingRow) continue;  // the blasts where they land
            if (std::find(seen.begin(), seen.end(), qv::Ref<URemoteActor>(remote)) != seen.end()) continue;
            seen.emplace_back(remote);
            const qv::Vec3 p = remote->transform().position();
            const qv::Vec3 down = remote->transform().rotation() * qv::Vec3(0, 0, 1);
            // The limit is the corner of a square, not a circle: an offset of up to the radius on
            // each axis passes. For a radius of 3 that is 3 * 1.414, about 4.24 m.
            EXPECT_LE(std::hypot(p.x, p.z), c.radius * std::sqrt(2.0f) + 0.01f);
            EXPECT_GT(p.y, 5.0f);  // it falls from high up, so its mark shows before it lands
            // The projectile's forward axis has to point almost straight down.
            EXPECT_LT(down.y, -0.99f);
        }
        Step(0.01);
    }
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.count));
}

INSTANTIATE_TEST_SUITE_P(Patterns, RainTest,
                         ::testing::Values(RainCase{"Gen_Titan_MeteorRain", 110101, 5215, 6, 3, 1.4},
                                           RainCase{"Gen_Wyrm_FireRain", 110102, 5216, 5, 3.5, 1.4}));

TEST_F(EmitterTest, ArcVolleyThrowsOnePerInterval) {
    UseShooter(110102, 1);
    ASSERT_TRUE(Fire("Gen_Wyrm_FireballArc"));
    std::vector<qv::Ref<URemoteActor>> seen;
    std::vector<int> frames;
    // Projectiles are looked up before the step, so frame 0 is the state right after Fire, and
    // frame n has n steps behind it.
    for (int frame = 0; frame < 50; ++frame) {
        for (URemoteActor* remote : RemoteActors()) {
            if (remote->TableInfo.ID != 5213) continue;  // not the fire left where they land
            if (std::find(seen.begin(), seen.end(), qv::Ref<URemoteActor>(remote)) != seen.end()) continue;
            seen.emplace_back(remote);
            frames.push_back(frame);
        }
        Step(0.02);
    }
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0], 0);
    EXPECT_NEAR(frames[1], 15, 1.5);  // 0.3 s of 0.02 s frames, give or take the rounding of the sum
    // Two intervals are 0.6 s, or 30 exact frames. Each interval may end a frame late, so 30, 31
    // and 32 all pass.
    EXPECT_NEAR(frames[2], 31, 1.5);
}

TEST_F(EmitterTest, ShotTowardsTheTargetFollowsTheFacingWhenTheTargetIsDead) {
    UseShooter(100202, 5);
    player->bLive = false;
    ASSERT_TRUE(Fire("Gen_FrostMage_Fan"));
    // Measured from the facing, not from the player. The player lies 90 degrees clockwise of the
    // facing, so a fan still aimed at it would read about 70, 90 and 110 here.
    const std::vector<float> yaws = RelativeYaws(false);
    ASSERT_EQ(yaws.size(), 3u);
    EXPECT_NEAR(yaws[0], -20, 0.5f);
    EXPECT_NEAR(yaws[1], 0, 0.5f);
    EXPECT_NEAR(yaws[2], 20, 0.5f);
}

TEST_F(EmitterTest, AnEmitterOfADeadCharacterRemovesItselfUnlessToldToFire) {
    UseShooter(100301, 8);
    shooter->bLive = false;
    URemoteGenerator* generator = Fire("Gen_FrostMage_Fan");
    ASSERT_TRUE(generator);
    // The generator can still be read because no frame has been stepped since: it is marked for
    // destruction but not yet gone.
    EXPECT_TRUE(generator->gameObject().IsDestroying());
    EXPECT_TRUE(RemoteActors().empty());
    Step();

    // Put together by hand instead of through Fire, because the flag has to be changed before Init
    // and DoShot run.
    qv::GameObject* object = qv::Resources::Instantiate("InGame/RemoteGenerator/Prefab/Gen_Golem_ShardRing");
    auto* keeper = object->GetComponent<URemoteGenerator>();
    keeper->bCharacterDieToDestroySelf = false;
    keeper->Init(shooter, shooter);
    keeper->DoShot();
    EXPECT_FALSE(object->IsDestroying());
    EXPECT_EQ(RemoteActors().size(), 8u);
}

TEST_F(EmitterTest, AnEmitterIsGoneThreeSecondsAfterItFired) {
    UseShooter(110101, 1);
    // A handle instead of a plain pointer, since it is tested after the object may have been
    // destroyed.
    qv::Ref<URemoteGenerator> generator(Fire("Gen_Titan_MeteorRain"));
    ASSERT_TRUE(generator);
    // 145 frames of 0.02 s are 2.9 s, and the ten that follow make 3.1 s, so the two checks
    // enclose the three-second mark.
    StepFrames(145, 0.02);
    EXPECT_TRUE(generator);
    StepFrames(10, 0.02);
    EXPECT_FALSE(generator);
}

TEST_F(EmitterTest, EveryMonsterAndEmitterGraphLoadsCleanly) {
    for (const char* folder : {"InGame/Monster/Graph", "InGame/RemoteGenerator/Graph"}) {
        int graphs = 0;
        for (const auto& entry : std::filesystem::directory_iterator(qv::Resources::Root() / folder)) {
            // The path is relative to the resource root and has no extension, hence the stem.
            const std::string path = std::string(folder) + "/" + entry.path().stem().string();
            const qv::GraphLoadResult result = qv::Graphs::TryLoad(path);
            EXPECT_TRUE(result.graph) << path << ": " << (result.errors.empty() ? "" : result.errors.front());
            ++graphs;
        }
        // Without this an empty folder would pass, as the loop would have checked nothing.
        EXPECT_GT(graphs, 0) << folder;
    }
}

}  // namespace
