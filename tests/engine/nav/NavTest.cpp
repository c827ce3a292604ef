/*
 * Bakes a navigation mesh from a small stage and checks point queries, paths and the agents that
 * walk on it. The fixture loads the stage in its constructor, which also bakes the mesh, so a test
 * can start with queries or place agents straight away. Agents move only while frames run: a test
 * sets a destination, steps a number of frames or uses RunUntil(), and then reads position and
 * velocity. Times are worked out for frames of 0.02 s, so 50 frames are one second.
 */
#include <gmock/gmock.h>

#include <functional>

#include "engine/core/Random.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/Collider.h"
#include "tests/support/EngineTest.h"

namespace qv::test {
namespace {

// A 20 x 20 floor (top at y = 0) with an 8-wide wall across the middle, from x = -4 to 4 at z = 0.
constexpr const char* kStage = R"({"name": "Stage", "settings": {"navAgentRadius": 0.5, "navAgentHeight": 2},
  "objects": [
    {"name": "floor", "layer": 20, "transform": {"position": [0, -0.5, 0]},
     "components": [{"type": "BoxCollider", "size": [20, 1, 20], "navigationStatic": true}]},
    {"name": "wall", "transform": {"position": [0, 1, 0]},
     "components": [{"type": "BoxCollider", "size": [8, 2, 1], "navigationStatic": true}]}
  ]})";

// Measured in the ground plane only, so a difference in height does not make two agents look
// further apart than they are.
float HorizontalGap(const NavMeshAgent* a, const NavMeshAgent* b) {
    const Vec3 d = a->transform().position() - b->transform().position();
    return glm::length(Vec2(d.x, d.z));
}

// Half the wall's size, 4 by 0.5, grown by `margin` on each side; height is ignored. The mesh
// should keep 0.5 away, the agent radius, and the tests ask for 0.45 to leave room for the
// coarseness of a baked mesh. With 0.45 a point at x = 0 counts as inside while |z| < 0.95.
bool InsideWall(const Vec3& p, float margin) { return std::fabs(p.x) < 4 + margin && std::fabs(p.z) < 0.5f + margin; }

class NavTest : public EngineTest {
protected:
    // EXPECT and not ASSERT, because ASSERT returns from the function and cannot be used in a
    // constructor.
    NavTest() { EXPECT_TRUE(LoadSceneJson("Stage", kStage)); }
    NavWorld& nav() { return NavWorld::Get(); }

    NavMeshAgent* Agent(const std::string& name, const Vec3& at) {
        GameObject* go = GameObject::Create(name);
        // The object is placed before the component is added, so the agent begins at this point
        // and not at the origin.
        go->transform().SetPosition(at);
        return go->AddComponent<NavMeshAgent>();
    }
    // Steps frames until `done` or the time runs out; answers the seconds it took.
    template <class Done>
    float RunUntil(Done done, float seconds, const std::function<void()>& eachFrame = {}) {
        // `done` is asked before each frame, so a condition that already holds gives 0 without a
        // step. A run that times out gives about `seconds`.
        float t = 0;
        for (; t < seconds && !done(); t += 0.02f) {
            Step(0.02);
            if (eachFrame) eachFrame();
        }
        return t;
    }
};

TEST_F(NavTest, SceneActivationBakesFromStaticColliders) {
    ASSERT_TRUE(nav().hasMesh());
    EXPECT_FLOAT_EQ(nav().settings().agentRadius, 0.5f);
    Vec3 p;
    ASSERT_TRUE(nav().SamplePosition({5, 1, 5}, 2, p));
    EXPECT_NEAR(p.y, 0, 0.2);
    // The point lies within the wall, whose half depth is 0.5, so the nearest place on the mesh
    // has to be found beside it.
    ASSERT_TRUE(nav().SamplePosition({0, 0, 0.2f}, 3, p)) << "from inside the wall";
    EXPECT_FALSE(InsideWall(p, 0.45f)) << "the mesh keeps an agent radius off the wall: " << p.z;
    EXPECT_FALSE(nav().SamplePosition({40, 0, 40}, 2, p)) << "far off the floor";
}

TEST_F(NavTest, RandomPointsStayInTheCircleAndOnTheMesh) {
    Random::Seed(7);
    for (int i = 0; i < 50; ++i) {
        Vec3 p;
        // The circle reaches from z = -5.5 to z = -0.5, right up to the wall, so part of it has no
        // mesh. Points must be kept out of that strip as well as inside the radius. The fixed seed
        // gives the same 50 points on each run.
        ASSERT_TRUE(nav().RandomPointInCircle({0, 0, -3}, 2.5f, p));
        EXPECT_LE(glm::length(Vec2(p.x, p.z + 3)), 2.5f + 1e-4f);
        EXPECT_FALSE(InsideWall(p, 0.45f));
        Vec3 onMesh;
        EXPECT_TRUE(nav().SamplePosition(p, 0.1f, onMesh));
    }
}

TEST_F(NavTest, PathGoesAroundTheWall) {
    std::vector<Vec3> corners;
    ASSERT_TRUE(nav().CalculatePath({0, 0, -5}, {0, 0, 5}, corners));
    // Start and end are two corners, so a third one means at least one turn.
    ASSERT_GE(corners.size(), 3u) << "a straight line would cross the wall";
    for (const Vec3& c : corners) EXPECT_FALSE(InsideWall(c, 0.45f));
}

TEST_F(NavTest, AgentWalksAroundTheWallAndStopsWithinItsStoppingDistance) {
    NavMeshAgent* agent = Agent("monster", {0, 0, -5});
    agent->stoppingDistance = 1.0f;
    ASSERT_TRUE(agent->SetDestination({0, 0, 5}));
    EXPECT_TRUE(agent->pathPending());
    bool crossedWall = false;
    // RunUntil() asks its condition before the first frame, so this relies on hasPath() being true
    // as soon as a destination is accepted, while the path itself is still pending.
    RunUntil([&] { return !agent->hasPath(); }, 15,
             [&] { crossedWall |= InsideWall(agent->transform().position(), 0.3f); });
    StepFrames(50);  // braking done
    const Vec3 end = agent->transform().position();
    EXPECT_FALSE(crossedWall);
    // The two limits belong together: the agent must come within its stopping distance of 1, with
    // 0.05 to spare, but must not walk on to the point itself.
    EXPECT_LE(glm::distance(end, Vec3(0, 0, 5)), 1.0f + 0.05f);
    EXPECT_GE(glm::distance(end, Vec3(0, 0, 5)), 0.5f) << "stopped short instead of walking to the point";
    EXPECT_LT(glm::length(agent->velocity()), 0.05f);
}

TEST_F(NavTest, RemainingDistanceAndVelocityWhileMoving) {
    NavMeshAgent* agent = Agent("monster", {0, 0, -5});
    agent->speed = 3;
    agent->SetDestination({0, 0, 5});
    StepFrames(50);
    ASSERT_FALSE(agent->pathPending());
    ASSERT_TRUE(agent->hasPath());
    const float left = agent->remainingDistance();
    // One second into the walk. The way round the end of the wall is roughly 14 units long and
    // about 3 of them are done, while the straight way was 10 from the start.
    EXPECT_GT(left, 5.0f) << "the detour is longer than the straight way";
    EXPECT_LT(left, 12.0f);
    EXPECT_NEAR(glm::length(agent->velocity()), 3.0f, 0.3f);
    StepFrames(25);
    EXPECT_NEAR(agent->remainingDistance(), left - 1.5f, 0.3f) << "half a second at 3 units per second";
}

TEST_F(NavTest, AgentsDoNotOverlap) {
    NavMeshAgent* a = Agent("a", {-6, 0, -6});
    NavMeshAgent* b = Agent("b", {-6, 0, -4});
    for (NavMeshAgent* agent : {a, b}) agent->SetDestination({6, 0, -5});
    float closest = 100;
    // The condition is false throughout, so this runs the full 8 seconds and records the smallest
    // gap seen after any frame.
    RunUntil([] { return false; }, 8, [&] { closest = std::min(closest, HorizontalGap(a, b)); });
    EXPECT_GT(closest, 0.8f) << "radius 0.5 each";
    // Both agents share one destination and cannot both stand on it, so each only has to come
    // within 2 units.
    EXPECT_LT(glm::distance(a->transform().position(), Vec3(6, 0, -5)), 2.0f);
    EXPECT_LT(glm::distance(b->transform().position(), Vec3(6, 0, -5)), 2.0f);
}

TEST_F(NavTest, OwnTimeScaleSlowsTheAgent) {
    NavMeshAgent* normal = Agent("normal", {-6, 0, -6});
    NavMeshAgent* frozen = Agent("frozen", {-6, 0, 6});
    // Two seconds of game time are only 0.002 s for this agent, so it may leave its start at x =
    // -6 by less than 0.01.
    frozen->timeScale = 0.001f;
    normal->SetDestination({6, 0, -6});
    frozen->SetDestination({6, 0, 6});
    StepFrames(100);
    EXPECT_GT(normal->transform().position().x, 0.0f);
    EXPECT_LT(frozen->transform().position().x, -5.99f);
}

TEST_F(NavTest, RotationFollowsTheWalkUnlessSwitchedOff) {
    NavMeshAgent* turning = Agent("turning", {-6, 0, -6});
    NavMeshAgent* fixed = Agent("fixed", {-6, 0, 6});
    // At 720 degrees per second the quarter turn from +z to +x takes 0.125 s, well within the
    // second that is stepped.
    turning->angularSpeed = 720;
    fixed->updateRotation = false;
    turning->SetDestination({6, 0, -6});
    fixed->SetDestination({6, 0, 6});
    StepFrames(50);
    EXPECT_GT(turning->transform().forward().x, 0.95f) << "faces +x, where it walks";
    EXPECT_GT(fixed->transform().forward().z, 0.999f) << "still faces +z";
}

TEST_F(NavTest, StoppedAgentKeepsItsPath) {
    NavMeshAgent* agent = Agent("monster", {-6, 0, -6});
    agent->SetDestination({6, 0, -6});
    StepFrames(10);
    agent->isStopped = true;
    // Time for braking. The position is taken only afterwards, so the next 10 frames must show no
    // movement at all.
    StepFrames(30);
    const Vec3 held = agent->transform().position();
    StepFrames(10);
    EXPECT_NEAR(glm::distance(held, agent->transform().position()), 0, 1e-3);
    // No new destination is set: the agent has to go on along the path it kept.
    agent->isStopped = false;
    RunUntil([&] { return !agent->hasPath(); }, 10);
    EXPECT_LT(glm::distance(agent->transform().position(), Vec3(6, 0, -6)), 0.2f);
}

TEST_F(NavTest, MovingTheObjectWarpsTheAgentAndResetPathStopsIt) {
    NavMeshAgent* agent = Agent("monster", {-6, 0, -6});
    // Moves the object directly, without Warp(). The agent must accept the new place in the next
    // frame and not pull the object back to its old one.
    agent->transform().SetPosition({6, 0, 6});
    Step();
    EXPECT_LT(glm::distance(agent->transform().position(), Vec3(6, 0, 6)), 0.1f);
    agent->SetDestination({-6, 0, 6});
    StepFrames(20);
    agent->ResetPath();
    EXPECT_FALSE(agent->hasPath());
    StepFrames(50);
    EXPECT_LT(glm::length(agent->velocity()), 0.05f);
    EXPECT_TRUE(agent->Warp({0, 0, 0.1f}));
    EXPECT_FALSE(InsideWall(agent->transform().position(), 0.45f)) << "warped onto the mesh beside the wall";
}

TEST_F(NavTest, TurningTheObjectStopsTheAgentWhereItStandsAndKeepsItsPath) {
    NavMeshAgent* agent = Agent("monster", {-6, 0, -6});
    agent->updateRotation = false;
    agent->SetDestination({6, 0, -6});
    StepFrames(50);
    // Makes sure that the agent is at speed first; otherwise the check for a standstill would
    // prove nothing.
    ASSERT_GT(glm::length(agent->velocity()), 2.0f);
    const Vec3 before = agent->transform().position();
    agent->transform().SetRotation(LookRotation({0, 0, 1}));
    Step(0.02);
    EXPECT_LT(glm::length(agent->velocity()), 0.5f) << "starts again from a standstill";
    // An agent still walking at 2 units per second would cover 0.04 in this frame, twice what is
    // allowed.
    EXPECT_LT(glm::distance(before, agent->transform().position()), 0.02f) << "not moved by the turn";
    EXPECT_TRUE(agent->hasPath());
    RunUntil([&] { return !agent->hasPath(); }, 10);
    EXPECT_LT(glm::distance(agent->transform().position(), Vec3(6, 0, -6)), 0.2f);
}

TEST_F(NavTest, AgentWaitingForAMeshJoinsWhenItIsBaked) {
    // Drops the mesh that the fixture's scene has baked.
    nav().Clear();
    NavMeshAgent* agent = Agent("early", {-6, 0, -6});
    EXPECT_FALSE(agent->isOnNavMesh());
    // Answers false for lack of a mesh, yet the destination is remembered: after the bake the
    // agent walks there without being asked again.
    EXPECT_FALSE(agent->SetDestination({-6, 0, -2}));
    // No geometry is passed, so the bake takes the static colliders of the loaded scene. The agent
    // is on the mesh right after the call, before any frame.
    ASSERT_TRUE(nav().Bake(NavBakeSettings{}));
    EXPECT_TRUE(agent->isOnNavMesh());
    RunUntil([&] { return !agent->hasPath(); }, 5);
    EXPECT_LT(glm::distance(agent->transform().position(), Vec3(-6, 0, -2)), 0.2f);
}

TEST_F(NavTest, BakingWithoutGroundFailsWithAReason) {
    LogCapture log;
    NavGeometry none;
    EXPECT_FALSE(nav().Bake(none, NavBakeSettings{}));
    EXPECT_TRUE(log.Contains("Navigation mesh not baked: no static colliders to bake from"));
    EXPECT_FALSE(nav().hasMesh());
    NavGeometry wallOnly;
    // There is geometry this time, but no ground, so the bake gets further than the empty one and
    // must fail for a different reason.
    wallOnly.AddBox({0, 1, 0}, Quat{1, 0, 0, 0}, {4, 1, 0.5f}, false);
    EXPECT_FALSE(nav().Bake(wallOnly, NavBakeSettings{}));
    EXPECT_TRUE(log.Contains("nothing is walkable"));
}

}  // namespace
}  // namespace qv::test
