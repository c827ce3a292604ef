/*
 * SetInfo copies its arguments into the private members below, and the CO_Count routine reads them
 * over the following frames, stepping the animator and unlocking Btn_Ready last.
 */
#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "game/ui/UIB_Popup.h"
#include "game/ui/UIInteractable.h"

// The boss announcement: how much the boss grew from the monsters left alive, counted up in real time.
class UIGP_BossAppear : public UIB_Popup {
public:
    // In seconds of real time. The defaults run one after another, 1 + 3 + 3 + 1, so Btn_Ready
    // unlocks after about 8 seconds.
    float BeginDelayTime01 = 1;
    float BeginDelayTime02 = 3;
    float CountDurationTime = 3;
    float EndDelayTime = 1;
    qv::Ref<qv::Text> T_TotalMonster;
    qv::Ref<qv::Text> T_KillMonster;
    qv::Ref<qv::Text> T_RemainMonster;
    qv::Ref<qv::Text> T_HP;
    qv::Ref<qv::Text> T_AttackPower;
    qv::Ref<qv::Text> T_RemoteSpeedRate;
    qv::Ref<UIInteractable> Btn_Ready;

    void Awake() override;

    void SetInfo(bool bRemainMaxCount, int remainCount, float curHP, float curAttackPower, float curRemoteSpeedRate,
                 float nextHP, float nextAttackPower, float nextRemoteSpeedRate);

private:
    qv::Routine CO_Count();
    void _SetStep(int step);
    void _Show(float remain, float hp, float attackPower, float remoteSpeedRate);

    qv::Ref<qv::Animator> _Animator;
    bool _maxRemain = false;
    int _remain = 0;
    // Index 0 is HP, 1 attack power and 2 remote speed rate, in _next as well.
    float _cur[3] = {0, 0, 0};
    float _next[3] = {0, 0, 0};
};
