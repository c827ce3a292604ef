#include "game/autoplay/FAutoPlayPilot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/actors/UMonster.h"
#include "game/actors/UMonsterData.h"
#include "game/actors/UPlayer.h"
#include "game/actors/UStatBase.h"
#include "game/frame/PhysicsLayer.h"
#include "game/stage/URemoteActor.h"
#include "game/stage/UScene_Ingame.h"

namespace {

constexpr int kDirections = 16;
constexpr qv::LayerMask kWallMask =
    PhysicsLayer::Bit(PhysicsLayer::Default) | PhysicsLayer::Bit(PhysicsLayer::TransparentWall);
constexpr float kEyeHeight = 0.5f;         // rays start at the height of the player's body
constexpr float kBodyRadius = 0.5f;        // what the player's capsule needs beside a wall
constexpr float kDefaultMoveSpeed = 3.0f;  // of a player without stats

// Monsters.
constexpr int kMaxThreats = 32;
constexpr float kNoticeDistance = 8.0f;     // monsters farther away do not change where the bot steps
constexpr float kShooterRange = 3.0f;       // monsters that reach this far attack with shots
constexpr float kDefaultBodyRadius = 0.5f;  // of a monster without a navigation agent
constexpr float kEnoughClearance = 2.0f;    // metres from every monster that make a landing point safe

// Enemy shots.
constexpr int kMaxShots = 16;
constexpr float kShotWatchRadius = 6.0f;  // enemy shots farther away are not looked at
constexpr float kSkyHeight = 15.0f;       // shots this high above the ground are watched too
constexpr float kBodyHitRadius = 0.6f;    // a shot hits when its collider comes this near the player's middle
constexpr float kBlastReach = 2.7f;       // a shot falling from above hits this far around where it lands
constexpr float kShotMargin = 0.4f;       // a dodge keeps this much more room
constexpr float kShotWarning = 1.5f;      // seconds before a shot arrives that the bot starts to move
constexpr float kShotHorizon = 2.2f;      // seconds of a shot's course a dodge is judged over
constexpr float kShotStep = 0.1f;         // seconds between two looks along a shot's course

qv::Vec2 Ground(const qv::Vec3& p) { return {p.x, p.z}; }

qv::Vec2 Direction(int index) {
    const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(index) / kDirections;
    return {std::cos(angle), std::sin(angle)};
}

qv::Vec2 Normalized(const qv::Vec2& v) {
    const float length = glm::length(v);
    return length > 1e-4f ? v / length : qv::Vec2{0, 0};
}

}  // namespace

float FAutoPlayPilot::_FreeDistance(const qv::Vec2& from, const qv::Vec2& dir, float length) const {
    qv::RaycastHit hit;
    const qv::Vec3 origin{from.x, kEyeHeight, from.y};
    const qv::Vec3 direction{dir.x, 0, dir.y};
    const bool blocked = qv::PhysicsWorld::Get().Raycast(origin, direction, hit, length + kBodyRadius, kWallMask,
                                                         qv::QueryTriggers::Ignore);
    return blocked ? std::max(0.0f, hit.distance - kBodyRadius) : length;
}

float FAutoPlayPilot::FShot::Miss(const qv::Vec2& where, float t) const {
    return glm::distance(where, Position + Direction * (Speed * t));
}

int FAutoPlayPilot::_NearbyShots(const qv::Vec2& me, FShot* shots, int capacity) const {
    static thread_local std::vector<qv::Collider*> found;
    found.clear();
    // Up to the sky: what falls is seen before it lands.
    qv::PhysicsWorld::Get().OverlapCapsule({me.x, 0, me.y}, {me.x, kSkyHeight, me.y}, kShotWatchRadius, found,
                                           PhysicsLayer::Bit(PhysicsLayer::EnemyRemote));
    int count = 0;
    for (qv::Collider* collider : found) {
        const URemoteActor* shot = collider ? collider->gameObject().GetComponentInParent<URemoteActor>() : nullptr;
        if (!shot || count == capacity) continue;
        const qv::Vec2 at = Ground(shot->transform().position());
        bool known = false;  // a shot has several colliders
        for (int i = 0; i < count; ++i) known = known || glm::distance(shots[i].Position, at) < 1e-3f;
        if (known) continue;
        // A shot falling from above lands where it is; one flying flat keeps its course.
        const bool flying = shot->MoveType != eMOVE_TYPE::None;
        const qv::Vec2 dir = flying ? Normalized(Ground(shot->transform().forward())) : qv::Vec2{0, 0};
        const auto* sphere = dynamic_cast<const qv::SphereCollider*>(collider);
        const float scale = shot->transform().lossyScale().x;
        float reach = (sphere ? sphere->radius * scale : 0.5f) + kBodyHitRadius;
        // What falls from above bursts where it lands.
        if (flying && dir == qv::Vec2{0, 0}) reach = std::max(reach, kBlastReach);
        shots[count++] = {at, dir, dir == qv::Vec2{0, 0} ? 0.0f : shot->Speed, reach};
    }
    return count;
}

bool FAutoPlayPilot::_IsInLine(const qv::Vec2& me, const FShot* shots, int shotCount) {
    for (int k = 0; k < shotCount; ++k)
        for (float t = 0; t <= kShotWarning; t += kShotStep)
            if (shots[k].Miss(me, t) < shots[k].Reach) return true;
    return false;
}

qv::Vec2 FAutoPlayPilot::_FleeDirection(const qv::Vec2& from, const FThreat* threats, int count, const FShot* shots,
                                        int shotCount, float speed) const {
    qv::Vec2 best = _lastDir;
    float bestScore = -std::numeric_limits<float>::max();
    const float lookAhead = std::max(speed * kShotHorizon * 0.5f, 1.0f);
    for (int i = 0; i < kDirections; ++i) {
        const qv::Vec2 dir = Direction(i);
        const float free = _FreeDistance(from, dir, lookAhead);
        const qv::Vec2 landing = from + dir * free;
        // Distance from the monsters counts up to a point: beyond it only the shots matter.
        float clearance = kEnoughClearance;
        for (int t = 0; t < count; ++t)
            clearance = std::min(clearance, glm::distance(landing, threats[t].Position) - threats[t].Reach);
        // Where the player will be and where every shot will be, step by step along the way.
        // Running along a shot's course only puts the hit off: sideways is the way out.
        for (int k = 0; k < shotCount; ++k) {
            for (float t = kShotStep; t <= kShotHorizon; t += kShotStep) {
                const qv::Vec2 at = from + dir * std::min(free, speed * t);
                clearance -= 4.0f * std::max(0.0f, shots[k].Reach + kShotMargin - shots[k].Miss(at, t));
            }
            if (shots[k].Speed > 0 && _IsInLine(from, &shots[k], 1))
                clearance -= std::abs(glm::dot(dir, shots[k].Direction));
        }
        // Room to run matters as much as distance: a corner is a trap even when it is far from everyone.
        const float score = clearance + 0.5f * free + 0.3f * glm::dot(dir, _lastDir) - 0.02f * glm::length(landing);
        if (score > bestScore) {
            bestScore = score;
            best = dir;
        }
    }
    return best;
}

qv::Vec2 FAutoPlayPilot::_WalkDirection(const qv::Vec2& from, const qv::Vec2& to) const {
    const qv::Vec2 wanted = Normalized(to - from);
    const float needed = std::min(glm::distance(from, to), 1.2f);
    if (_FreeDistance(from, wanted, needed) >= needed) return wanted;
    // Around the obstacle: the open direction closest to the wanted one.
    qv::Vec2 best{0, 0};
    float bestScore = -std::numeric_limits<float>::max();
    for (int i = 0; i < kDirections; ++i) {
        const qv::Vec2 dir = Direction(i);
        if (_FreeDistance(from, dir, needed) < needed) continue;
        const float score = glm::dot(dir, wanted) + 0.2f * glm::dot(dir, _lastDir);
        if (score > bestScore) {
            bestScore = score;
            best = dir;
        }
    }
    return best;
}

bool FAutoPlayPilot::_IsAsleep(const UMonsterData* data) {
    if (!data || !data->IsLive() || data->SpawnState != UMonsterData::eSPAWN_STATE::UnloadModel) return false;
    // A monster that died with its model switched off still has its placeholder; nothing to wake there.
    const UMonster* monster = data->GetMonster();
    return !monster || monster->IsLive();
}

UMonsterData* FAutoPlayPilot::_NearestSleeper(UScene_Ingame& stage, const qv::Vec2& from) {
    UMonsterData* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const qv::Ref<UMonsterData>& data : stage.MonsterDataList) {
        if (!_IsAsleep(data.get())) continue;
        const float d = glm::distance(from, Ground(data->transform().position()));
        if (d < best) {
            best = d;
            nearest = data.get();
        }
    }
    return nearest;
}

FAutoPlaySteer FAutoPlayPilot::Think(UScene_Ingame& stage, UPlayer& player, float dt) {
    _sinceThink += dt;
    _sinceScan += dt;
    FAutoPlaySteer steer;
    const qv::Vec2 me = Ground(player.transform().position());

    FThreat threats[kMaxThreats];
    int count = 0;
    int crowd = 0;
    bool bossNear = false;
    float nearest = std::numeric_limits<float>::max();
    // To the edge of the reach of the nearest monster that shoots (or the boss), and of the nearest
    // that only bites.
    float gap = std::numeric_limits<float>::max();
    float meleeGap = std::numeric_limits<float>::max();
    int closeCount = 0;
    for (const qv::Ref<UMonster>& monster : stage.MonsterList) {
        if (!monster || !monster->IsLive() || count == kMaxThreats) continue;
        const qv::Vec2 at = Ground(monster->transform().position());
        const float d = glm::distance(me, at);
        if (d > kNoticeDistance) continue;
        const FTable_Monster::INFO* row = monster->GetTableInfo();
        const bool boss = row && row->MonsterType == eMONSTER_TYPE::FinalBoss;
        const qv::NavMeshAgent* agent = monster->GetNavMeshAgent();
        const float body = agent ? agent->radius : kDefaultBodyRadius;
        const float reach = CloseDistance + body + (boss ? BossKeepAway : 0.0f);
        threats[count++] = {at, reach};
        nearest = std::min(nearest, d);
        if (d < reach + CalmMargin) ++closeCount;
        if (boss || row == nullptr || row->AttackRange >= kShooterRange) gap = std::min(gap, d - reach);
        else meleeGap = std::min(meleeGap, d - reach);
        bossNear = bossNear || boss;
        if (d < CrowdDistance) ++crowd;
    }
    UStatBase* stat = player.GetStat();
    const bool hurt = stat && stat->GetMaxHP() > 0 && stat->GetCurHP() < HurtRate * stat->GetMaxHP();
    // A lone biter is cheaper to shoot than to run from (it runs as fast as the player); two, a shooter
    // or the boss at arm's length, a crowd, or any monster near while hurt are stepped away from.
    const float margin = _fleeing ? CalmMargin : 0.0f;
    bool threatened = gap < margin || (meleeGap < margin && (closeCount >= 2 || hurt)) || crowd >= CrowdCount ||
                      (hurt && nearest < CrowdDistance);
    if (threatened && !_fleeing) _fleeHold = MinFleeSeconds;
    _fleeHold = std::max(0.0f, _fleeHold - dt);
    threatened = threatened || _fleeHold > 0;  // once it steps away, it goes on for a moment
    FShot shots[kMaxShots];
    const int shotCount = _NearbyShots(me, shots, kMaxShots);
    _fleeing = threatened;
    threatened = threatened || _IsInLine(me, shots, shotCount);
    // The skill strikes what the player aims at, and its animation holds the player in place: it is
    // used when it is ready and a monster is in range, but not against the final boss, whose shots come
    // too often to stand still for it.
    steer.UseSkill =
        !threatened && !bossNear && shotCount == 0 && nearest < player.GetFindTarget_Dist() && player._IsUseSkill();

    const bool rethink = _sinceThink >= ThinkInterval;
    if (rethink) _sinceThink = 0;
    if (threatened) {
        const float speed = stat ? stat->GetMoveSpeed() : kDefaultMoveSpeed;
        if (rethink || _lastDir == qv::Vec2{0, 0})
            _lastDir = _FleeDirection(me, threats, count, shots, shotCount, speed);
        steer.Stick = _lastDir;
        return steer;
    }
    if (const UMonster* target = stage.FindMonster_ByDist(player.transform(), player.GetFindTarget_Dist())) {
        const qv::Vec2 at = Ground(target->transform().position());
        const float d = glm::distance(me, at);
        // Shots do not pass walls: with one between, walk round it towards the target.
        if (d < 1e-3f || _FreeDistance(me, (at - me) / d, d - 1.0f) >= d - 1.0f) {
            _lastDir = {0, 0};
            return steer;  // standing still is what makes the player shoot
        }
        if (rethink || _lastDir == qv::Vec2{0, 0}) _lastDir = _WalkDirection(me, at);
        steer.Stick = _lastDir;
        return steer;
    }

    // Nothing in range: the nearest item box, else the nearest monster, else a monster still asleep.
    qv::Vec2 goal{0, 0};
    bool hasGoal = false;
    float best = std::numeric_limits<float>::max();
    const auto consider = [&](const qv::Ref<UMonster>& monster, float stopAt) {
        if (!monster || !monster->IsLive()) return;
        const qv::Vec2 at = Ground(monster->transform().position());
        if (const float d = glm::distance(me, at); d < best && d > stopAt) {
            best = d;
            goal = at;
            hasGoal = true;
        }
    };
    for (const qv::Ref<UMonster>& box : stage.ItemBoxList) consider(box, 0.0f);
    if (!hasGoal)
        for (const qv::Ref<UMonster>& monster : stage.MonsterList) consider(monster, ApproachStop);
    if (!hasGoal && count == 0) {
        if (_sinceScan >= PlaceholderScanInterval || !_IsAsleep(_sleeper.get())) {
            _sinceScan = 0;
            _sleeper = qv::Ref<UMonsterData>(_NearestSleeper(stage, me));
        }
        if (_sleeper) {
            goal = Ground(_sleeper->transform().position());
            hasGoal = true;
        }
    }
    if (!hasGoal) {
        _lastDir = {0, 0};
        return steer;
    }
    if (rethink || _lastDir == qv::Vec2{0, 0}) _lastDir = _WalkDirection(me, goal);
    steer.Stick = _lastDir;
    return steer;
}
