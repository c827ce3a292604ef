#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/fsm/FsmAction.h"
#include "engine/fsm/FsmValue.h"
#include "game/actors/ActorEnums.h"
#include "game/stage/URemoteGenerator.h"

class UObject;

// Base of the emitter graphs' actions: finds the emitter on the graph's object and answers the
// targets, rotations and ground heights its shots need.
class PM_FsmRemoteGenerator : public qv::FsmAction {
public:
    qv::FsmOwner _Owner;
    qv::FsmInt RemoteActorID;

    void OnReset() override;

protected:
    URemoteGenerator* _GetOwner(const qv::FsmOwner& owner);
    URemoteGenerator* _GetOwner() { return _GetOwner(_Owner); }
    // The emitter's character or its attack target; none when missing or dead.
    UObject* _GetTarget(URemoteGenerator::eTARGET target);
    qv::Quat _GetRotation(eROTATION rotation);
    // How high `origin` stands above the ground or water under it.
    float _GetOffsetHeight(const qv::Vec3& origin);
    // One shot at a point of the target, as the position-shot actions fire; false when there is no target.
    bool _ShotByPos(URemoteGenerator::eTARGET target, eLOCATION location, bool useRandomPosition, float randomRadius,
                    eROTATION rotation);

    qv::Ref<URemoteGenerator> _Generator;
    float OffsetHeight = 0;
};

// The shared frame of the emitter actions that fire several shots: one on entering, then the rest
// at once (DeltaTime 0 or less) or one per DeltaTime of the character's own time, ending with
// EndEvent, and early when the character is gone.
class PM_FsmRemoteGeneratorMulty : public PM_FsmRemoteGenerator {
public:
    qv::FsmInt RemoteCount;
    qv::FsmFloat DeltaTime;
    qv::FsmEvent EndEvent;
    float RemainCount = 0;
    float RemainTime = 0;

    void OnReset() override;
    void OnEnter() override;
    void OnUpdate() override;

protected:
    // Called when a run starts, before its first shot.
    virtual void _OnBegin() {}
    // Fires shot number `index` (from 0); false (nothing to aim at) ends the run.
    virtual bool _Shot(int index) = 0;
    void _End();

private:
    // One shot and the count; false once the run has ended.
    bool _Fire();
};
