#include "game/screens/UIGP_StartCount.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Engine.h"

QV_COMPONENT(UIGP_StartCount) {
    t.Inherit<UIB_Popup>()
        .Field("CountFrom", &UIGP_StartCount::CountFrom)
        .Field("StepTime", &UIGP_StartCount::StepTime)
        .Field("T_Count", &UIGP_StartCount::T_Count);
}

void UIGP_StartCount::Start() { StartRoutine(CO_Count()); }

qv::Routine UIGP_StartCount::CO_Count() {
    for (int n = CountFrom; n > 0; --n) {
        if (T_Count) T_Count->text = std::to_string(n);
        co_await qv::WaitRealSeconds{StepTime};
    }
    // A close is ignored under two fingers; wait them out rather than stay paused.
    co_await qv::WaitUntil{[] { return qv::Engine::Get().input().touchCount() < 2; }};
    OnClose();
}
