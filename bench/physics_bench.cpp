/*
 * Measures what a fixed step of the engine costs on a synthetic stage with moving agents, trigger
 * colliders and ray casts, together and in parts. A benchmark creates its engine first, builds the
 * floor and walls, adds its load and hands over to RunSteps, which times the steps. Where agents
 * take part, the navigation map must be baked after the stage is built and before they are added,
 * since they are placed at points drawn from it. The last benchmark times that bake alone.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

constexpr int kGround = 20;
constexpr int kEnemyHit = 9;
constexpr int kAllyRemote = 11;
constexpr float kHalfMap = 30;

// Walks to random points of the map, one after another.
class Wanderer : public qv::Component {
public:
    void Update() override {
        if (agent_ && agent_->hasPath()) return;
        if (!agent_) agent_ = GetComponent<qv::NavMeshAgent>();
        qv::Vec3 next;
        // The radius of 28 keeps targets 2 units inside the edge. When no point is found the agent
        // stays without a path, so the next Update tries again.
        if (qv::NavWorld::Get().RandomPointInCircle({0, 0, 0}, kHalfMap - 2, next)) agent_->SetDestination(next);
    }

private:
    qv::NavMeshAgent* agent_ = nullptr;
};

// A shot flying straight across the map, wrapping at the edge.
class Flyer : public qv::Component {
public:
    qv::Vec3 velocity{0, 0, 0};
    void FixedUpdate() override {
        qv::Vec3 p = transform().position() + velocity * qv::Time::deltaTime();
        // Shifting by the full width of 60 keeps the overshoot, so 30.1 becomes -29.9, and no shot
        // leaves the map for good. One shift is enough because a shot at speed 8 moves only 0.16
        // units in a step of 0.02.
        if (p.x > kHalfMap) p.x -= 2 * kHalfMap;
        if (p.x < -kHalfMap) p.x += 2 * kHalfMap;
        if (p.z > kHalfMap) p.z -= 2 * kHalfMap;
        if (p.z < -kHalfMap) p.z += 2 * kHalfMap;
        transform().SetPosition(p);
    }
};

// Ground look-ups as the game makes them: straight down from 50 units, 100 long, against the ground layer.
class GroundProbe : public qv::Component {
public:
    int raysPerStep = 0;
    int hits = 0;
    void FixedUpdate() override {
        qv::PhysicsWorld& world = qv::PhysicsWorld::Get();
        qv::RaycastHit hit;
        hits = 0;
        for (int i = 0; i < raysPerStep; ++i) {
            // With 1,000 rays over 997 points, the last three rays of a step reuse the first three
            // points.
            const qv::Vec3& p = points_[static_cast<std::size_t>(i) % points_.size()];
            hits += world.Raycast({p.x, 50, p.z}, {0, -1, 0}, hit, 100, qv::LayerBit(kGround)) ? 1 : 0;
        }
    }
    void Awake() override {
        // Drawn once here, so that random numbers add nothing to the timed steps; the modulo in
        // FixedUpdate needs a filled list.
        for (int i = 0; i < 997; ++i)
            points_.push_back({qv::Random::Range(-kHalfMap, kHalfMap), 0, qv::Random::Range(-kHalfMap, kHalfMap)});
    }

private:
    std::vector<qv::Vec3> points_;
};

// A 60 x 60 stage with sixteen walls, baked; answers the engine-owned probe.
void BuildStage() {
    qv::GameObject* floor = qv::GameObject::Create("floor");
    floor->SetLayer(kGround);
    floor->transform().SetPosition({0, -0.5f, 0});
    auto* ground = floor->AddComponent<qv::BoxCollider>();
    ground->size = {2 * kHalfMap, 1, 2 * kHalfMap};
    ground->navigationStatic = true;
    // Four columns by four rows, 15 units apart: wall 6 stands at x 7.5, z -7.5, turned by 180
    // degrees.
    for (int i = 0; i < 16; ++i) {
        qv::GameObject* wall = qv::GameObject::Create("wall");
        wall->transform().SetPosition(
            {-22.5f + 15.0f * static_cast<float>(i % 4), 1, -22.5f + 15.0f * static_cast<float>(i / 4)});
        wall->transform().SetEulerAngles({0, 30.0f * static_cast<float>(i), 0});
        auto* box = wall->AddComponent<qv::BoxCollider>();
        box->size = {6, 2, 1};
        box->navigationStatic = true;
    }
}

void AddAgents(int count) {
    for (int i = 0; i < count; ++i) {
        qv::GameObject* monster = qv::GameObject::Create("monster");
        qv::Vec3 at;
        qv::NavWorld::Get().RandomPointInCircle({0, 0, 0}, kHalfMap - 2, at);
        monster->transform().SetPosition(at);
        monster->AddComponent<qv::NavMeshAgent>();
        monster->AddComponent<Wanderer>();
        qv::GameObject* hitbox = qv::GameObject::Create("hitbox", &monster->transform());
        hitbox->SetLayer(kEnemyHit);
        hitbox->transform().SetLocalPosition({0, 1, 0});
        auto* capsule = hitbox->AddComponent<qv::CapsuleCollider>();
        capsule->isTrigger = true;
        capsule->radius = 0.5f;
        capsule->height = 2;
    }
}

void AddShots(int count) {
    for (int i = 0; i < count; ++i) {
        qv::GameObject* shot = qv::GameObject::Create("shot");
        shot->SetLayer(kAllyRemote);
        // Height 1 is also that of the enemy hitboxes' centres, so shots cross them instead of
        // passing above.
        shot->transform().SetPosition(
            {qv::Random::Range(-kHalfMap, kHalfMap), 1, qv::Random::Range(-kHalfMap, kHalfMap)});
        auto* sphere = shot->AddComponent<qv::SphereCollider>();
        sphere->isTrigger = true;
        sphere->radius = 0.2f;
        // A full turn in radians, so shots may leave in any horizontal direction, at the same
        // speed of 8.
        const float angle = qv::Random::Range(0.0f, 6.2831853f);
        shot->AddComponent<Flyer>()->velocity = {8 * std::cos(angle), 0, 8 * std::sin(angle)};
    }
}

GroundProbe* AddProbe(int rays) {
    auto* probe = qv::GameObject::Create("probe")->AddComponent<GroundProbe>();
    probe->raysPerStep = rays;
    return probe;
}

// Runs fixed steps (one per frame) and reports the cost of each.
void RunSteps(benchmark::State& state, qv::Engine& engine) {
    // Ten untimed steps let first-time work happen before the allocation count is taken, so it
    // stays out of the per-step figure.
    engine.StepFrames(10, 0.02);
    const std::size_t before = AllocationCount();
    for (auto _ : state) engine.Step(0.02);
    state.counters["allocs/step"] =
        static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
    // The count left by the last step, not an average.
    state.counters["contacts"] = static_cast<double>(qv::PhysicsWorld::Get().contactCount());
}

// The whole load of one stage fixed step: 200 agents, 500 trigger colliders and 1,000 ray casts.
void BM_StageStep_200Agents_500Triggers_1000Rays(benchmark::State& state) {
    qv::Engine engine;
    // The library may call this function several times to settle the iteration count; the same
    // seed keeps the random draws alike each time.
    qv::Random::Seed(1);
    BuildStage();
    qv::NavWorld::Get().Bake(qv::NavBakeSettings{});
    // One hitbox per agent and the 300 shots make up the 500 triggers.
    AddAgents(200);
    AddShots(300);
    AddProbe(1000);
    RunSteps(state, engine);
}
BENCHMARK(BM_StageStep_200Agents_500Triggers_1000Rays)->Unit(benchmark::kMicrosecond);

void BM_Step_500Triggers(benchmark::State& state) {
    qv::Engine engine;
    qv::Random::Seed(1);
    BuildStage();
    AddShots(250);
    for (int i = 0; i < 250; ++i) {
        qv::GameObject* box = qv::GameObject::Create("hitbox");
        box->SetLayer(kEnemyHit);
        box->transform().SetPosition(
            {qv::Random::Range(-kHalfMap, kHalfMap), 1, qv::Random::Range(-kHalfMap, kHalfMap)});
        box->AddComponent<qv::BoxCollider>()->isTrigger = true;
    }
    RunSteps(state, engine);
}
BENCHMARK(BM_Step_500Triggers)->Unit(benchmark::kMicrosecond);

void BM_Step_1000GroundRays(benchmark::State& state) {
    qv::Engine engine;
    qv::Random::Seed(1);
    BuildStage();
    AddProbe(1000);
    RunSteps(state, engine);
}
BENCHMARK(BM_Step_1000GroundRays)->Unit(benchmark::kMicrosecond);

// The agents' 200 hitbox capsules are in the scene too, so the figure is not navigation alone.
void BM_Step_200Agents(benchmark::State& state) {
    qv::Engine engine;
    qv::Random::Seed(1);
    BuildStage();
    qv::NavWorld::Get().Bake(qv::NavBakeSettings{});
    AddAgents(200);
    RunSteps(state, engine);
}
BENCHMARK(BM_Step_200Agents)->Unit(benchmark::kMicrosecond);

void BM_BakeStageMap(benchmark::State& state) {
    qv::Engine engine;
    // Needs no seed, as nothing in the stage is random; each iteration bakes the same geometry
    // again.
    BuildStage();
    for (auto _ : state) benchmark::DoNotOptimize(qv::NavWorld::Get().Bake(qv::NavBakeSettings{}));
}
BENCHMARK(BM_BakeStageMap)->Unit(benchmark::kMillisecond);

}  // namespace
