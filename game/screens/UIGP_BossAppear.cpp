/*
 * Plays a counting animation that runs the remaining monsters down to zero while the three stats
 * move from their current to their next values. SetInfo stores both ends, draws the starting
 * values and starts the routine, which then redraws them each frame through _Show. The animator's
 * step number marks the phases, and the ready button stays locked until the last delay has passed.
 */
#include "game/frame/FNumberText.h"
#include "game/screens/UIGP_BossAppear.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Time.h"
#include "game/stage/UPlayerData.h"

QV_COMPONENT(UIGP_BossAppear) {
    t.Inherit<UIB_Popup>()
        .Field("BeginDelayTime01", &UIGP_BossAppear::BeginDelayTime01)
        .Field("BeginDelayTime02", &UIGP_BossAppear::BeginDelayTime02)
        .Field("CountDurationTime", &UIGP_BossAppear::CountDurationTime)
        .Field("EndDelayTime", &UIGP_BossAppear::EndDelayTime)
        .Field("T_TotalMonster", &UIGP_BossAppear::T_TotalMonster)
        .Field("T_KillMonster", &UIGP_BossAppear::T_KillMonster)
        .Field("T_RemainMonster", &UIGP_BossAppear::T_RemainMonster)
        .Field("T_HP", &UIGP_BossAppear::T_HP)
        .Field("T_AttackPower", &UIGP_BossAppear::T_AttackPower)
        .Field("T_RemoteSpeedRate", &UIGP_BossAppear::T_RemoteSpeedRate)
        .Field("Btn_Ready", &UIGP_BossAppear::Btn_Ready);
}

void UIGP_BossAppear::Awake() {
    _Animator = gameObject().GetComponent<qv::Animator>();
    if (Btn_Ready) Btn_Ready->SetInteractable(false);
}

// The values are stored before the routine starts, since it reads them from the members. Drawing
// the current values here fills the texts during the two opening delays.
void UIGP_BossAppear::SetInfo(bool bRemainMaxCount, int remainCount, float curHP, float curAttackPower,
                              float curRemoteSpeedRate, float nextHP, float nextAttackPower,
                              float nextRemoteSpeedRate) {
    _maxRemain = bRemainMaxCount;
    _remain = remainCount;
    _cur[0] = curHP, _cur[1] = curAttackPower, _cur[2] = curRemoteSpeedRate;
    _next[0] = nextHP, _next[1] = nextAttackPower, _next[2] = nextRemoteSpeedRate;
    if (const UPlayerData* run = UPlayerData::Inst()) {
        if (T_TotalMonster) T_TotalMonster->text = FNumberText::Grouped(run->TotalMonsterCount);
        if (T_KillMonster) T_KillMonster->text = FNumberText::Grouped(run->KillMonsterCount);
    }
    _Show(static_cast<float>(remainCount), curHP, curAttackPower, curRemoteSpeedRate);
    StartRoutine(CO_Count());
}

// The speed is held as a rate and shown in percent, so 1.5 is formatted as 150 with a percent
// sign. The other values are shown unscaled.
void UIGP_BossAppear::_Show(float remain, float hp, float attackPower, float remoteSpeedRate) {
    if (T_RemainMonster) T_RemainMonster->text = (_maxRemain ? "Max " : "") + FNumberText::Grouped(remain);
    if (T_HP) T_HP->text = FNumberText::Grouped(hp);
    if (T_AttackPower) T_AttackPower->text = FNumberText::Grouped(attackPower);
    if (T_RemoteSpeedRate) T_RemoteSpeedRate->text = FNumberText::Grouped(remoteSpeedRate * 100.0f) + "%";
}

void UIGP_BossAppear::_SetStep(int step) {
    if (_Animator) _Animator->SetInteger("Step", step);
}

// Both the waits and the count use real, unscaled time, so slowing or stopping game time does not
// hold them up.
qv::Routine UIGP_BossAppear::CO_Count() {
    co_await qv::WaitRealSeconds{BeginDelayTime01};
    _SetStep(1);
    co_await qv::WaitRealSeconds{BeginDelayTime02};
    _SetStep(2);
    float left = CountDurationTime;
    while (left > 0) {
        const float p = CountDurationTime > 0 ? (CountDurationTime - left) / CountDurationTime : 1.0f;
        // Moves in a straight line from a to b. With a duration of 2 seconds and 0.5 left, p is
        // 0.75: 40 remaining monsters show as 10, and a stat going from 100 to 200 shows as 175.
        const auto blend = [p](float a, float b) { return a + (b - a) * p; };
        _Show(blend(static_cast<float>(_remain), 0), blend(_cur[0], _next[0]), blend(_cur[1], _next[1]),
              blend(_cur[2], _next[2]));
        co_await qv::NextFrame{};
        left -= qv::Time::unscaledDeltaTime();
    }
    _maxRemain = false;  // the count ends at a plain "0"
    // The last frame of the loop still has p below 1, so the exact end values are drawn here. A
    // duration of 0 skips the loop and comes straight to this line.
    _Show(0, _next[0], _next[1], _next[2]);
    _SetStep(3);
    co_await qv::WaitRealSeconds{EndDelayTime};
    if (Btn_Ready) Btn_Ready->SetInteractable(true);
}
