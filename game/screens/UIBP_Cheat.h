#pragma once
#include <cstdint>

#include "engine/core/Object.h"
#include "engine/ui/InputField.h"
#include "game/ui/UIB_Popup.h"

class FCharacterData;

// The developer panel (only in runs started with --dev): sets currencies, the planet level and the
// selected character's stat levels, and adds buffs or abilities to the stage's player. Pauses the game while shown.
class UIBP_Cheat : public UIB_Popup {
public:
    qv::Ref<qv::InputField> IF_ID;
    qv::Ref<qv::InputField> IF_PlanetLevel;
    qv::Ref<qv::InputField> IF_StatHP;
    qv::Ref<qv::InputField> IF_StatAttackPower;
    qv::Ref<qv::InputField> IF_StatAttackSpeed;
    qv::Ref<qv::InputField> IF_StatMoveSpeed;
    qv::Ref<qv::InputField> IF_StatCoolTime;

    // True only in a developer run.
    static bool IsAvailable();

    void OnAddBuff();
    void OnAddAbility();
    void OnSetPlay();
    void OnSetGold();
    void OnSetCristal();
    void OnSet_PlanetLevel();
    void OnSetStat_HP();
    void OnSetStat_AttackPower();
    void OnSetStat_AttackSpeed();
    void OnSetStat_MoveSpeed();
    void OnSetStat_CoolTime();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Sets a level of the selected character from a field; clamped to 1..10 when `capped`.
    void _SetStat(const qv::Ref<qv::InputField>& field, std::int32_t FCharacterData::*level, bool capped);

    bool _Paused = false;
};
