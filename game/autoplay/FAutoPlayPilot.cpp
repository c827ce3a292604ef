#include "game/autoplay/FAutoPlayPilot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/core/Transform.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/actors/UMonster.h"
#include "game/actors/UMonsterData.h"
#include "game/actors/UPlayer.h"
#include "game/frame/PhysicsLayer.h"
#include "game/stage/URemoteActor.h"
#include "game/stage/UScene_Ingame.h"

namespace {

constexpr int kDirections = 16;
constexpr int kMaxThreats = 32;
constexpr float kNoticeDistance = 8.0f;  // monsters farther away do not change where the bot steps
constexpr float kEyeHeight = 0.5f;       // rays start at the height of the player's body
constexpr float kBodyRadius = 0.5f;      // what the player's capsule needs beside a wall
constexpr float kLookAhead = 1.6f;       // metres a flight step is judged by
constexpr int kMaxShots = 16;
constexpr float kShotWatchRadius = 6.0f;  // enemy shots farther away are not looked at
constexpr float kShotLane = 1.3f;         // half the width of a shot's path the player must leave
constexpr float kShotWarning = 1.5f;      // seconds before a shot arrives that the bot starts to move
constexpr qv::LayerMask kWallMask = PhysicsLayer::Bit(PhysicsLayer::Default) | PhysicsLayer::Bit(PhysicsLayer::TransparentWall);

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
    const bool blocked = qv::PhysicsWorld::Get().Raycast(origin, direction, hit, length + kBodyRadius,
                                                         kWallMask,
                                                         qv::QueryTriggers::Ignore);
    return blocked ? std::max(0.0f, hit.distance - kBodyRadius) : length;
}

int FAutoPlayPilot::_IncomingShots(const qv::Vec2& me, FShot* shots, int capacity) const {
    static thread_local std::vector<qv::Collider*> found;
    found.clear();
    qv::PhysicsWorld::Get().OverlapSphere({me.x, kEyeHeight, me.y}, kShotWatchRadius, found,
                                          PhysicsLayer::Bit(PhysicsLayer::EnemyRemote));
    int count = 0;
    for (qv::Collider* collider : found) {
        const URemoteActor* shot = collider ? collider->gameObject().GetComponentInParent<URemoteActor>() : nullptr;
        if (!shot || count == capacity) continue;
        const qv::Vec2 at = Ground(shot->transform().position());
        const qv::Vec2 dir = Normalized(Ground(shot->transform().forward()));
        const qv::Vec2 toMe = me - at;
        const float along = glm::dot(toMe, dir);
        if (along < 0 || dir == qv::Vec2{0, 0}) continue;  // flying away
        const float speed = std::max(shot->Speed, 0.1f);
        const float lateral = glm::length(toMe - dir * along);
        if (lateral > kShotLane || along / speed > kShotWarning) continue;
        bool known = false;  // a shot has several colliders
        for (int i = 0; i < count; ++i) known = known || glm::distance(shots[i].Position, at) < 1e-3f;
        if (!known) shots[count++] = {at, dir, speed};
    }
    return count;
}

qv::Vec2 FAutoPlayPilot::_FleeDirection(const qv::Vec2& from, const FThreat* threats, int count, const FShot* shots,
                                        int shotCount, float lookAhead) const {
    qv::Vec2 best = _lastDir;
    float bestScore = -std::numeric_limits<float>::max();
    for (int i = 0; i < kDirections; ++i) {
        const qv::Vec2 dir = Direction(i);
        const float free = _FreeDistance(from, dir, lookAhead);
        const qv::Vec2 landing = from + dir * free;
        float clearance = count > 0 ? std::numeric_limits<float>::max() : lookAhead;
        for (int t = 0; t < count; ++t)
            clearance = std::min(clearance, glm::distance(landing, threats[t].Position) - threats[t].Reach);
        // Out of every shot's lane, and not along it.
        for (int k = 0; k < shotCount; ++k) {
            const qv::Vec2 rel = landing - shots[k].Position;
            const float lateral = glm::length(rel - shots[k].Direction * glm::dot(rel, shots[k].Direction));
            clearance -= 3.0f * std::max(0.0f, kShotLane - lateral);
        }
        // Room to run matters as much as distance: a corner is a trap even when it is far from everyone.
        const float score = clearance + 0.8f * free + 0.3f * glm::dot(dir, _lastDir) - 0.02f * glm::length(landing);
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
    bool threatened = false;
    float nearest = std::numeric_limits<float>::max();
    for (const qv::Ref<UMonster>& monster : stage.MonsterList) {
        if (!monster || !monster->IsLive() || count == kMaxThreats) continue;
        const qv::Vec2 at = Ground(monster->transform().position());
        const float d = glm::distance(me, at);
        if (d > kNoticeDistance) continue;
        const FTable_Monster::INFO* row = monster->GetTableInfo();
        const float reach = FleeDistance + std::clamp((row ? row->AttackRange : 1.5f) - 1.5f, 0.0f, 1.0f);
        threats[count++] = {at, reach};
        nearest = std::min(nearest, d);
        if (d < (_fleeing ? reach + (CalmDistance - FleeDistance) : reach)) threatened = true;
    }
    FShot shots[kMaxShots];
    const int shotCount = _IncomingShots(me, shots, kMaxShots);
    _fleeing = threatened;
    threatened = threatened || shotCount > 0;
    steer.UseSkill = nearest < SkillDistance && player._IsUseSkill();

    const bool rethink = _sinceThink >= ThinkInterval;
    if (rethink) _sinceThink = 0;
    if (threatened) {
        if (rethink || _lastDir == qv::Vec2{0, 0}) _lastDir = _FleeDirection(me, threats, count, shots, shotCount, kLookAhead);
        steer.Stick = _lastDir;
        return steer;
    }
    if (stage.FindMonster_ByDist(player.transform(), player.GetFindTarget_Dist())) {
        _lastDir = {0, 0};
        return steer;  // standing still is what makes the player shoot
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
