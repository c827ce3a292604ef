/*
 * Shared steps behind the emitter actions, which fire through the URemoteGenerator on the graph's
 * object. The base finds that emitter and works out the aim, rotation and height for a position
 * shot. The multi-shot frame fires once on entering, then either empties its count in a loop or
 * lets OnUpdate fire on a timer. Both routes go through _Fire, which keeps the count and calls
 * _End when the shots or the target run out.
 */
#include "game/stage/fsm/PM_FsmRemoteGenerator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/actors/UCharacter.h"
#include "game/frame/FFunc.h"
#include "game/frame/PhysicsLayer.h"
#include "game/frame/assert_cs.h"

namespace {
// The ground ray starts at y = 50 and runs 100 down, so only ground or water between y = 50 and y
// = -50 is found.
constexpr float kRayStartHeight = 50;
constexpr float kRayLength = 100;
}  // namespace

void PM_FsmRemoteGenerator::OnReset() {
    _Generator = nullptr;
    RemoteActorID = 0;
}

// The first emitter found is kept until OnReset, so `owner` matters only while nothing is cached.
// A failed lookup is not remembered and is tried again on the next call.
URemoteGenerator* PM_FsmRemoteGenerator::_GetOwner(const qv::FsmOwner& owner) {
    if (_Generator) return _Generator.get();
    qv::GameObject* object = owner.Get();
    _Generator = object ? object->GetComponent<URemoteGenerator>() : nullptr;
    assert_cs::set(_Generator, "PM_FsmRemoteGenerator : " + (object ? object->name() : std::string("none")) +
                                   " 에 URemoteGenerator 가 없습니다.");
    return _Generator.get();
}

UObject* PM_FsmRemoteGenerator::_GetTarget(URemoteGenerator::eTARGET target) {
    URemoteGenerator* generator = _GetOwner();
    UCharacter* parent = generator ? generator->Parent.get() : nullptr;
    UObject* found = nullptr;
    switch (target) {
        case URemoteGenerator::eTARGET::Owner: found = parent; break;
        case URemoteGenerator::eTARGET::AttackTarget: found = parent ? parent->GetAttackTarget() : nullptr; break;
        default: assert_cs::def(EnumName(target)); return nullptr;
    }
    return found && found->IsLive() ? found : nullptr;
}

qv::Quat PM_FsmRemoteGenerator::_GetRotation(eROTATION rotation) {
    switch (rotation) {
        case eROTATION::Random: return qv::EulerDegrees(0, qv::Random::Range(-180.0f, 180.0f), 0);
        case eROTATION::ParentForward: {
            URemoteGenerator* generator = _GetOwner();
            if (generator && generator->Parent) return generator->Parent->transform().rotation();
            return qv::Quat{1, 0, 0, 0};
        }
        case eROTATION::Identy: return qv::Quat{1, 0, 0, 0};
    }
    assert_cs::def("eROTATION " + std::to_string(static_cast<int>(rotation)));
    return qv::Quat{1, 0, 0, 0};
}

// Casts straight down through the origin's x and z. An origin at y = 3 over ground at y = 1 gives
// 2; with no ground hit the height counts as 0.
float PM_FsmRemoteGenerator::_GetOffsetHeight(const qv::Vec3& origin) {
    FRayHit hit;
    const bool found = FFunc::Raycast({origin.x, kRayStartHeight, origin.z}, {0, -1, 0}, kRayLength,
                                      PhysicsLayer::Mask_GroundOrWater, hit);
    assert_cs::set(found, "PM_FsmRemoteGenerator : 땅 위치 못찾음 " + owner().name());
    return found ? origin.y - hit.point.y : 0.0f;
}

bool PM_FsmRemoteGenerator::_ShotByPos(URemoteGenerator::eTARGET target, eLOCATION location, bool useRandomPosition,
                                       float randomRadius, eROTATION rotation) {
    UObject* aim = _GetTarget(target);
    URemoteGenerator* generator = _GetOwner();
    if (!aim || !generator) return false;
    qv::Vec3 position = aim->GetLocation(location);
    if (useRandomPosition) {
        // Measured before `position` is replaced. A target point 2 above its ground keeps that
        // height: a random ground point at y = 4 becomes a shot at y = 6.
        OffsetHeight = _GetOffsetHeight(position);
        position = FFunc::GetRandomRaycast(position, randomRadius, PhysicsLayer::Mask_GroundOrWater);
        position.y += OffsetHeight;
    }
    generator->OnShotByPos(RemoteActorID.Value(), position, _GetRotation(rotation));
    return true;
}

void PM_FsmRemoteGeneratorMulty::OnReset() {
    PM_FsmRemoteGenerator::OnReset();
    RemoteCount = 3;
    DeltaTime = 0.1f;
}

void PM_FsmRemoteGeneratorMulty::OnEnter() {
    _GetOwner();
    RemainCount = static_cast<float>(RemoteCount.Value());
    RemainTime = 0;
    _OnBegin();
    if (!_Fire()) return;
    if (DeltaTime.Value() <= 0) {
        while (RemainCount > 0 && _Fire()) {
        }
        return;
    }
    RemainTime = DeltaTime.Value();
}

void PM_FsmRemoteGeneratorMulty::OnUpdate() {
    URemoteGenerator* generator = _GetOwner();
    UCharacter* parent = generator ? generator->Parent.get() : nullptr;
    if (!parent) {
        _End();
        return;
    }
    RemainTime -= parent->GetDeltaTime();
    if (RemainTime > 0) return;
    // Restarts from the full interval and drops any overshoot, so one update fires at most one
    // shot however long the frame was.
    RemainTime = DeltaTime.Value();
    _Fire();
}

void PM_FsmRemoteGeneratorMulty::_End() {
    if (!EndEvent.IsNone()) SendEvent(EndEvent);
    Finish();
}

bool PM_FsmRemoteGeneratorMulty::_Fire() {
    if (finished()) return false;
    // Counts up as RemainCount counts down: with RemoteCount 3, the remaining 3, 2, 1 give index
    // 0, 1, 2.
    const int index = RemoteCount.Value() - static_cast<int>(RemainCount);
    if (!_Shot(index)) {
        _End();
        return false;
    }
    RemainCount -= 1;
    if (RemainCount > 0) return true;
    _End();
    return false;
}
