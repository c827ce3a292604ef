#pragma once
#include "game/actors/fsm/PM_FsmStateAction.h"

// Sends its event once the character's current clip has nearly ended. It waits a little first, so
// that a clip asked for in the same frame has begun and the end of the previous one does not count.
class PM_IsEndAni : public PM_FsmStateAction {
public:
    static constexpr float kStartWait = 0.15f;

    qv::FsmOwner _Owner;
    qv::FsmEvent _Event;
    float WaitTime = 0;

    void OnEnter() override;
    void OnUpdate() override;

private:
    bool _Sent = false;
};
