/*
 * Keeps one navigation mesh for the active scene and moves the registered agents over it with a
 * Detour crowd. Scene activation, or the first query after it, collects geometry and bakes,
 * reusing one of two remembered meshes when the input is equal; ResetCrowd then rebuilds query and
 * crowd and adds the agents again. Each frame Update copies outside changes into the crowd, steps
 * it and writes positions back to the transforms. An agent's `crowdIndex_` ties it to its slot: -1
 * means it is not in the crowd, and a value of 0 or more implies that the crowd exists.
 */
#include "engine/nav/NavWorld.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"

namespace qv {

namespace {

constexpr int kMaxAgents = 4096;
// The crowd walks its whole capacity every frame, so it starts small and doubles when full.
constexpr int kInitialAgentCapacity = 64;
// Bounds both the polygons and the corners of a calculated path; a longer path comes back as a
// partial one.
constexpr int kMaxPathPolys = 256;
constexpr float kArriveDistance = 0.05f;
// Below this share of its speed an arriving agent does not brake further, so it really gets there.
constexpr float kCreepShare = 0.1f;
// An object this close to where the crowd left its agent was turned, not moved.
constexpr float kSamePlace = 1e-4f;

struct QueryDeleter {
    void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
};
struct CrowdDeleter {
    void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
};

// Detour expects random numbers below 1, so a draw of exactly 1 is pulled down.
float RandomUnit() { return std::min(Random::Value(), 0.99999f); }

Vec3 ToVec(const float* p) { return {p[0], p[1], p[2]}; }

float HorizontalDistance(const Vec3& a, const Vec3& b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

}  // namespace

// The agents are borrowed pointers and must be unregistered before they die. Members are destroyed
// in reverse order, so the crowd and the query go before the meshes they point into.
struct NavWorld::Impl {
    NavMeshPtr mesh;
    NavGeometry meshGeometry;  // what `mesh` was baked from, with `settings`
    // The last mesh out of use with what it was baked from: stages that come back to the same map
    // (through a loading scene without one) take it again instead of baking afresh.
    NavMeshPtr keptMesh;
    NavGeometry keptGeometry;
    NavBakeSettings keptSettings;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query;
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd;
    dtQueryFilter filter;
    NavBakeSettings settings;
    std::vector<NavMeshAgent*> agents;
    int capacity = kInitialAgentCapacity;
    int sceneHandle = 0;  // the scene whose mesh this is (or that was baked on demand)

    // Finds the polygon under or nearest to `p` within the search box; 0 when none.
    dtPolyRef Nearest(const Vec3& p, const Vec3& halfExtents, Vec3& onMesh) const {
        if (!query) return 0;
        dtPolyRef ref = 0;
        float nearest[3];
        // Detour reports success even when the box holds no polygon, so the reference has to be
        // checked as well. `onMesh` is written only on a hit.
        if (dtStatusFailed(query->findNearestPoly(&p.x, &halfExtents.x, &filter, &ref, nearest)) || !ref) return 0;
        onMesh = ToVec(nearest);
        return ref;
    }
    // Half sizes that grow with the agent: radius 0.5 and height 2 search 3 units sideways and 4
    // up and down.
    Vec3 AgentExtents(const NavMeshAgent& a) const { return {a.radius * 4 + 1, a.height + 2, a.radius * 4 + 1}; }

    dtCrowdAgentParams ParamsOf(const NavMeshAgent& a, float maxSpeed) const {
        dtCrowdAgentParams p{};
        const float ts = std::max(a.timeScale, 0.0f);
        p.radius = std::max(a.radius, 0.01f);
        p.height = std::max(a.height, 0.01f);
        // Slowing a clock by ts scales speed by ts but acceleration by its square: at 0.5, a speed
        // of 3.5 becomes 1.75 and an acceleration of 8 becomes 2, and the agent follows the same
        // curve at half pace.
        p.maxAcceleration = std::max(a.acceleration, 0.0f) * ts * ts;
        p.maxSpeed = maxSpeed;
        p.collisionQueryRange = p.radius * 12;
        p.pathOptimizationRange = p.radius * 30;
        p.separationWeight = 2;
        p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                        DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
        // Selects the avoidance settings that ResetCrowd stores at index 0.
        p.obstacleAvoidanceType = 0;
        p.queryFilterType = 0;
        p.userData = const_cast<NavMeshAgent*>(&a);
        return p;
    }
    // Top speed, lowered near the end so the agent brakes to a stop at its stopping distance.
    float MaxSpeed(const NavMeshAgent& a) const {
        const float ts = std::max(a.timeScale, 0.0f);
        const float top = std::max(a.speed, 0.0f) * ts;
        if (!a.hasPath_ || a.isStopped) return a.isStopped ? 0.0f : top;
        const float left = std::max(a.remaining_ - a.stoppingDistance, 0.0f);
        // The speed from which the agent can still stop in the distance left, v = sqrt(2 * a * d).
        // With acceleration 8 and 0.25 units left that is 2; a top speed of 3.5 starts to drop at
        // about 0.77 units.
        const float braking = std::sqrt(2 * std::max(a.acceleration, 0.0f) * ts * ts * left);
        return std::clamp(braking, top * kCreepShare, top);
    }

    // Gives the agent a slot at the mesh point nearest `at`. The agent must already be in
    // `agents`, because growing the crowd adds back only those listed there. If the mesh is not
    // near, it stays out with index -1.
    void AddToCrowd(NavMeshAgent& a, const Vec3& at) {
        if (!crowd) return;
        Vec3 onMesh;
        if (!Nearest(at, AgentExtents(a), onMesh)) {
            Log::Warning("NavMeshAgent on \"" + a.gameObject().name() + "\" is not near the navigation mesh");
            return;
        }
        const dtCrowdAgentParams p = ParamsOf(a, MaxSpeed(a));
        a.crowdIndex_ = crowd->addAgent(&onMesh.x, &p);
        if (a.crowdIndex_ < 0 && capacity < kMaxAgents) {
            // A bigger crowd takes every agent afresh, this one included.
            capacity = std::min(capacity * 2, kMaxAgents);
            ResetCrowd();
            return;
        }
        if (a.crowdIndex_ < 0) {
            Log::Error("Too many navigation agents (" + std::to_string(kMaxAgents) + ")");
            return;
        }
        // Records the current transform as known, so the next Update does not take it for an
        // outside move.
        a.placedVersion_ = a.transform().version();
        // A destination set while the agent was off the mesh, or before the crowd was rebuilt, is
        // asked for now.
        if (a.hasPath_) RequestTarget(a);
    }
    // Leaves `hasPath_` and `destination_` alone, so adding the agent again resumes its walk.
    void RemoveFromCrowd(NavMeshAgent& a) {
        if (crowd && a.crowdIndex_ >= 0) crowd->removeAgent(a.crowdIndex_);
        a.crowdIndex_ = -1;
    }
    bool RequestTarget(NavMeshAgent& a) {
        Vec3 onMesh;
        const dtPolyRef ref = Nearest(a.destination_, AgentExtents(a), onMesh);
        // The index check also guards the `crowd` pointer used below.
        if (!ref || a.crowdIndex_ < 0) return false;
        a.destination_ = onMesh;
        // Update does not measure the path while it is pending, so the straight distance stands
        // in, for braking as well.
        a.remaining_ = glm::distance(a.transform().position(), onMesh);
        return crowd->requestMoveTarget(a.crowdIndex_, ref, &onMesh.x);
    }

    // Path length from the agent along its corners; past the known corners, the straight distance to the goal.
    static float Remaining(const dtCrowdAgent& ag, const Vec3& goal) {
        // Detour knows only the next few corners. With corners 3 and then 4 units on, and a goal 5
        // units past the last one, the result is 12.
        Vec3 at = ToVec(ag.npos);
        float sum = 0;
        for (int i = 0; i < ag.ncorners; ++i) {
            const Vec3 c = ToVec(&ag.cornerVerts[i * 3]);
            sum += glm::distance(at, c);
            at = c;
        }
        // When the last known corner is the end of the path, the goal is already counted.
        if (ag.ncorners == 0 || !(ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END))
            sum += glm::distance(at, goal);
        return sum;
    }

    // Turns the object about the vertical towards its motion by at most this frame's step. Below
    // 0.01 units per second the direction means little, so the heading is kept.
    void Turn(NavMeshAgent& a, const Vec3& velocity, float dt) {
        const Vec3 flat{velocity.x, 0, velocity.z};
        if (glm::dot(flat, flat) < 1e-4f) return;
        Transform& t = a.transform();
        const Quat from = t.rotation();
        const Quat to = LookRotation(glm::normalize(flat));
        // The dot product of two rotations is the cosine of half the angle between them. A
        // quaternion and its negative are the same rotation, hence the absolute value; rounding
        // can exceed 1, hence the minimum.
        const float angle = glm::degrees(2 * std::acos(std::min(std::fabs(glm::dot(from, to)), 1.0f)));
        const float step = a.angularSpeed * std::max(a.timeScale, 0.0f) * dt;
        // At 120 degrees per second and a frame of 0.02 s the step is 2.4 degrees, so a 90 degree
        // turn advances by 2.4 / 90 of the way. The tiny-angle case avoids dividing by zero.
        t.SetRotation(angle <= step || angle < 1e-3f ? to : glm::slerp(from, to, step / angle));
    }

    // Puts the current mesh aside as the kept one.
    void KeepMesh() {
        // Returning here leaves the older kept mesh in place, which is how it outlasts a scene
        // without a mesh.
        if (!mesh) return;
        keptMesh = std::move(mesh);
        keptGeometry = std::move(meshGeometry);
        keptSettings = settings;
        meshGeometry = {};
    }
    // The kept or current mesh when it was baked from exactly this; none otherwise.
    NavMeshPtr TakeBaked(const NavGeometry& geometry, const NavBakeSettings& with) {
        // Taking the current mesh empties `mesh` while the crowd still points to it, so the caller
        // must put it back and reset the crowd.
        if (mesh && meshGeometry == geometry && settings == with) return std::move(mesh);
        if (keptMesh && keptGeometry == geometry && keptSettings == with) return std::move(keptMesh);
        return nullptr;
    }

    // Rebuilds query and crowd for the current mesh, or leaves both empty when there is none.
    // Agents keep their destinations, and the walk towards them is requested again as they are
    // added.
    void ResetCrowd() {
        // Every slot number dies with the old crowd, so the indices are cleared before anything
        // can use them.
        for (NavMeshAgent* a : agents) a->crowdIndex_ = -1;
        crowd.reset();
        query.reset();
        if (!mesh) return;
        query.reset(dtAllocNavMeshQuery());
        query->init(mesh.get(), 4096);
        while (capacity < kMaxAgents && capacity < static_cast<int>(agents.size())) capacity *= 2;
        // The doubling above makes room for all registered agents, 200 of them taking 64 to 256,
        // so adding them below cannot trigger another reset. Capacity never shrinks.
        capacity = std::min(capacity, kMaxAgents);
        crowd.reset(dtAllocCrowd());
        // The crowd sizes its grid and search boxes by the largest agent radius, so this leaves
        // room for agents wider than the baked one: 0.5 gives 1.5, and 1 gives 2.
        crowd->init(capacity, std::max(settings.agentRadius * 2, 1.5f), mesh.get());
        dtObstacleAvoidanceParams low = *crowd->getObstacleAvoidanceParams(0);
        low.velBias = 0.5f;
        low.adaptiveDivs = 5;
        low.adaptiveRings = 2;
        low.adaptiveDepth = 1;
        crowd->setObstacleAvoidanceParams(0, &low);
        for (NavMeshAgent* a : agents) AddToCrowd(*a, a->transform().position());
    }

    // Works in three steps: take over what other code did to the agents, step the crowd, then
    // write the results back and settle arrivals. Agents without a slot are skipped.
    void Update(float dt) {
        for (NavMeshAgent* a : agents) {
            if (a->crowdIndex_ < 0) continue;
            // A version other than the one recorded after the last write means someone else
            // touched the transform.
            if (a->transform().version() != a->placedVersion_) {
                const Vec3 at = a->transform().position();
                dtCrowdAgent* ag = crowd->getEditableAgent(a->crowdIndex_);
                if (glm::distance(at, ToVec(ag->npos)) < kSamePlace) {
                    // Only turned: the agent stays where it is but starts again from a standstill, as a
                    // character that turns in place does.
                    StopAgent(*ag);
                    a->placedVersion_ = a->transform().version();
                } else {
                    // Moved by someone else: the agent follows its object.
                    RemoveFromCrowd(*a);
                    AddToCrowd(*a, at);
                    if (a->crowdIndex_ < 0) continue;
                }
            }
            if (a->isStopped != a->wasStopped_) {
                a->wasStopped_ = a->isStopped;
                if (a->isStopped) {
                    const float zero[3] = {0, 0, 0};
                    // A velocity request replaces the move target in the crowd, which is why
                    // resuming has to request the destination again.
                    crowd->requestMoveVelocity(a->crowdIndex_, zero);
                } else if (a->hasPath_) {
                    RequestTarget(*a);
                }
            }
            // Sent every frame, since the public fields may change at any time and the braking
            // speed follows the remaining distance.
            const dtCrowdAgentParams p = ParamsOf(*a, MaxSpeed(*a));
            crowd->updateAgentParameters(a->crowdIndex_, &p);
        }
        crowd->update(dt, nullptr);
        for (NavMeshAgent* a : agents) {
            if (a->crowdIndex_ < 0) continue;
            const dtCrowdAgent* ag = crowd->getAgent(a->crowdIndex_);
            a->transform().SetPosition(ToVec(ag->npos));
            if (a->updateRotation) Turn(*a, ToVec(ag->vel), dt);
            // Taken after both position and rotation are written; otherwise the agent's own move
            // would look like an outside one next frame.
            a->placedVersion_ = a->transform().version();
            if (!a->hasPath_ || a->isStopped || IsPending(*ag)) continue;
            if (ag->targetState == DT_CROWDAGENT_TARGET_FAILED) {
                a->hasPath_ = false;
                continue;
            }
            a->remaining_ = Remaining(*ag, a->destination_);
            // The floor of 0.05 lets an agent with stopping distance 0 arrive, as it would hardly
            // ever hit the goal exactly.
            if (a->remaining_ <= std::max(a->stoppingDistance, kArriveDistance)) {
                crowd->resetMoveTarget(a->crowdIndex_);
                a->hasPath_ = false;
            }
        }
    }

    // Clears the actual velocity and both planned ones, so none of the old motion carries into the
    // next step.
    static void StopAgent(dtCrowdAgent& ag) {
        dtVset(ag.vel, 0, 0, 0);
        dtVset(ag.nvel, 0, 0, 0);
        dtVset(ag.dvel, 0, 0, 0);
    }

    static bool IsPending(const dtCrowdAgent& ag) {
        return ag.targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
               ag.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
               ag.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
    }
};

NavWorld::NavWorld() : impl_(std::make_unique<Impl>()) {}

NavWorld::~NavWorld() {
    // Agents may outlive this system; with the index at -1 they read as off the mesh.
    for (NavMeshAgent* a : impl_->agents) a->crowdIndex_ = -1;
}

NavWorld& NavWorld::Get() { return Engine::Get().GetSystem<NavWorld>(); }

// Compares scene handles, so it is cheap once the active scene has been handled, and queries can
// call it first. It is const for their sake, although it may bake.
void NavWorld::EnsureSceneMesh() const {
    Engine* engine = Engine::TryGet();
    if (!engine) return;
    Scene& active = engine->scenes().activeScene();
    if (active.handle() != impl_->sceneHandle) const_cast<NavWorld*>(this)->OnSceneActivated(active);
}

bool NavWorld::hasMesh() const {
    EnsureSceneMesh();
    return impl_->mesh != nullptr;
}
const NavBakeSettings& NavWorld::settings() const { return impl_->settings; }
int NavWorld::agentCount() const { return static_cast<int>(impl_->agents.size()); }

void NavWorld::Clear() {
    // Marks the active scene as handled; otherwise the next query would bake the mesh straight
    // back.
    if (Engine* engine = Engine::TryGet()) impl_->sceneHandle = engine->scenes().activeScene().handle();
    impl_->KeepMesh();
    impl_->ResetCrowd();
}

// Installs a mesh for this geometry, remembered or new, and moves the agents onto it. On failure
// the world is left without a mesh, and the previous one is set aside.
bool NavWorld::Bake(const NavGeometry& geometry, const NavBakeSettings& settings) {
    impl_->sceneHandle = Engine::Get().scenes().activeScene().handle();
    // Baking is deterministic: the same geometry and settings give the same mesh.
    NavMeshPtr mesh = impl_->TakeBaked(geometry, settings);
    if (!mesh) {
        std::string error;
        mesh = BuildNavMesh(geometry, settings, error);
        if (!mesh) {
            Log::Error("Navigation mesh not baked: " + error);
            Clear();
            return false;
        }
    }
    impl_->KeepMesh();  // still alive for the crowd until the crowd is made anew below
    impl_->settings = settings;
    impl_->mesh = std::move(mesh);
    impl_->meshGeometry = geometry;
    impl_->ResetCrowd();
    return true;
}

bool NavWorld::Bake(const NavBakeSettings& settings, const Scene* scene) {
    return Bake(NavGeometry::FromColliders(scene, settings.walkableLayers), settings);
}

void NavWorld::OnSceneActivated(Scene& scene) {
    // Set before baking, so a scene whose bake fails is not tried again on every query.
    impl_->sceneHandle = scene.handle();
    const NavBakeSettings settings = NavBakeSettings::FromScene(scene);
    NavGeometry geometry = NavGeometry::FromColliders(&scene, settings.walkableLayers);
    // Scenes without static scenery (title, lobby) simply have no mesh.
    if (geometry.triangleCount() == 0) {
        Clear();
        return;
    }
    Bake(geometry, settings);
}

void NavWorld::OnAfterUpdate() {
    EnsureSceneMesh();
    const float dt = Time::deltaTime();
    // With no time passing, as in a paused game, the crowd is not stepped and outside moves wait
    // until time runs again.
    if (impl_->crowd && dt > 0) impl_->Update(dt);
}

// Leaves `result` untouched when it returns false.
bool NavWorld::SamplePosition(const Vec3& position, float maxDistance, Vec3& result) const {
    EnsureSceneMesh();
    Vec3 onMesh;
    if (!impl_->Nearest(position, Vec3(std::max(maxDistance, 0.0f)), onMesh)) return false;
    // The search covers a box, whose corners lie beyond the distance: with a limit of 2, a point
    // at offset (2, 0, 2) is found but is 2.83 away.
    if (glm::distance(onMesh, position) > maxDistance) return false;
    result = onMesh;
    return true;
}

// Draws from polygons connected to the one nearest `center`, so the point can be walked to from
// there.
bool NavWorld::RandomPointInCircle(const Vec3& center, float radius, Vec3& result) const {
    EnsureSceneMesh();
    Vec3 start;
    const dtPolyRef startRef =
        impl_->Nearest(center, Vec3(radius + 1, impl_->settings.agentHeight + 2, radius + 1), start);
    if (!startRef) return false;
    // Detour picks among polygons that touch the circle, so a point may fall outside it: draw again.
    for (int attempt = 0; attempt < 16; ++attempt) {
        dtPolyRef ref = 0;
        float p[3];
        if (dtStatusFailed(impl_->query->findRandomPointAroundCircle(startRef, &start.x, radius, &impl_->filter,
                                                                     RandomUnit, &ref, p)))
            break;
        if (HorizontalDistance(ToVec(p), center) <= radius) {
            result = ToVec(p);
            return true;
        }
    }
    // Falls back to the start point when no draw fits. It is written even when the call returns
    // false because the start lies outside the circle.
    result = start;
    return HorizontalDistance(start, center) <= radius;
}

// Finds a corridor of polygons first, then pulls the corners tight inside it. `corners` stays
// empty when either end is off the mesh.
bool NavWorld::CalculatePath(const Vec3& from, const Vec3& to, std::vector<Vec3>& corners) const {
    EnsureSceneMesh();
    corners.clear();
    const Vec3 extents(2, impl_->settings.agentHeight + 2, 2);
    Vec3 a, b;
    const dtPolyRef startRef = impl_->Nearest(from, extents, a);
    const dtPolyRef endRef = impl_->Nearest(to, extents, b);
    if (!startRef || !endRef) return false;
    dtPolyRef path[kMaxPathPolys];
    int count = 0;
    if (dtStatusFailed(
            impl_->query->findPath(startRef, endRef, &a.x, &b.x, &impl_->filter, path, &count, kMaxPathPolys)) ||
        count == 0)
        return false;
    float straight[kMaxPathPolys * 3];
    int n = 0;
    impl_->query->findStraightPath(&a.x, &b.x, path, count, straight, nullptr, nullptr, &n, kMaxPathPolys);
    for (int i = 0; i < n; ++i) corners.push_back(ToVec(&straight[i * 3]));
    // Detour answers an unreachable goal with a path to the closest polygon it got to. The corners
    // then hold that partial path, and only the last polygon tells the difference.
    return path[count - 1] == endRef;
}

void NavWorld::Register(NavMeshAgent& agent) {
    // Registering twice would give one agent two slots.
    if (std::find(impl_->agents.begin(), impl_->agents.end(), &agent) != impl_->agents.end()) return;
    // Listed before being added, because a full crowd is rebuilt from this list.
    impl_->agents.push_back(&agent);
    impl_->AddToCrowd(agent, agent.transform().position());
}

void NavWorld::Unregister(NavMeshAgent& agent) {
    impl_->RemoveFromCrowd(agent);
    std::erase(impl_->agents, &agent);
}

bool NavWorld::SetDestination(NavMeshAgent& agent, const Vec3& target) {
    // May bake and thereby place the agent, so it comes before the index is read.
    EnsureSceneMesh();
    agent.destination_ = target;
    agent.hasPath_ = true;
    if (agent.crowdIndex_ < 0) return false;  // asked again once the agent is on a mesh
    if (impl_->RequestTarget(agent)) return true;
    agent.hasPath_ = false;
    return false;
}

void NavWorld::ResetPath(NavMeshAgent& agent) {
    agent.hasPath_ = false;
    agent.remaining_ = 0;
    if (agent.crowdIndex_ >= 0) impl_->crowd->resetMoveTarget(agent.crowdIndex_);
}

// Leaves the crowd and enters it afresh, so old motion is dropped while an existing destination is
// requested again. If the mesh is not near, the agent ends up outside the crowd and its object
// does not move.
bool NavWorld::Warp(NavMeshAgent& agent, const Vec3& position) {
    EnsureSceneMesh();
    if (!impl_->crowd) return false;
    impl_->RemoveFromCrowd(agent);
    impl_->AddToCrowd(agent, position);
    if (agent.crowdIndex_ < 0) return false;
    // Uses the crowd's point, which is snapped to the mesh, rather than `position`.
    agent.transform().SetPosition(ToVec(impl_->crowd->getAgent(agent.crowdIndex_)->npos));
    agent.placedVersion_ = agent.transform().version();
    return true;
}

bool NavWorld::PathPending(const NavMeshAgent& agent) const {
    // Off the mesh, a stored destination is a request still waiting to be made.
    if (agent.crowdIndex_ < 0) return agent.hasPath_;
    return Impl::IsPending(*impl_->crowd->getAgent(agent.crowdIndex_));
}

Vec3 NavWorld::Velocity(const NavMeshAgent& agent) const {
    if (agent.crowdIndex_ < 0) return Vec3(0);
    return ToVec(impl_->crowd->getAgent(agent.crowdIndex_)->vel);
}

}  // namespace qv
