/*
 * Runs particle effects in fixed 0.02 s steps without graphics and checks how many particles live,
 * for how long, and how far they fall. The fixture builds an effect with a one-second cycle and
 * half-second particles; a test may adjust it before the first step, then reads its counts and
 * positions.
 */
#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "tests/support/EngineTest.h"

namespace qv::test {
namespace {

class ParticleTest : public EngineTest {
protected:
    ParticleSystem* Make(bool looping, float rate, int burst) {
        GameObject* go = GameObject::Create("Effect");
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->looping = looping;
        ps->duration = 1;
        ps->emissionRate = rate;
        ps->startLifetime = 0.5f;
        if (burst > 0) ps->bursts = {{0, burst}};
        return ps;
    }
};

TEST_F(ParticleTest, HeadlessBurstLivesItsLifetimeThenIsNotAlive) {
    ParticleSystem* ps = Make(false, 0, 30);
    Step(0.02);
    EXPECT_FALSE(engine.GetSystem<RenderSystem>().hasGraphics());
    EXPECT_EQ(ps->particleCount(), 30);
    EXPECT_TRUE(ps->IsAlive());
    StepFrames(23, 0.02);  // 0.48 s
    EXPECT_TRUE(ps->IsAlive());
    // Another 0.8 s brings the total to 1.28 s, past both the particles' lifetime and the single
    // cycle.
    StepFrames(40, 0.02);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleTest, StopEndsEmissionButParticlesLiveOn) {
    ParticleSystem* ps = Make(true, 100, 0);
    StepFrames(10, 0.02);  // 0.2 s at 100 per second
    EXPECT_NEAR(ps->particleCount(), 20, 1);
    ps->Stop();
    Step(0.02);
    EXPECT_TRUE(ps->IsAlive()) << "stopped, but particles remain";
    // 0.6 s outlasts the 0.5 s lifetime of the last particle emitted before the stop.
    StepFrames(30, 0.02);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleTest, LoopingBurstRepeatsEveryCycleAndGravityPulls) {
    ParticleSystem* ps = Make(true, 0, 5);
    // Longer than the 2.1 s run, so no burst has died when the count is taken: 3 x 5 = 15.
    ps->startLifetime = 3;
    ps->startSpeed = 0;
    ps->gravity = 1;
    StepFrames(105, 0.02);  // 2.1 s: bursts at 0, 1 and 2 s
    EXPECT_EQ(ps->particleCount(), 15);
    float lowest = 0;
    for (const auto& p : ps->particles()) lowest = std::min(lowest, p.position.y);
    EXPECT_LT(lowest, -15.0f) << "two seconds of fall";
}

}  // namespace
}  // namespace qv::test
