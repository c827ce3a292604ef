#pragma once
#include <array>
#include <optional>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"
#include "game/frame/SoundEnums.h"
#include "game/actors/FActorLinks.h"
#include "game/actors/UCharacter.h"
#include "game/tables/FTable_ItemGroup.h"
#include "game/tables/FTable_Monster.h"

namespace qv {
class StateMachine;
}
class UMonsterData;

// A monster or item box model: a character driven by up to five behaviour graphs ("Phase0" to
// "Phase3" and "Hit") that it switches at its late step and feeds with its target and row values.
class UMonster : public UCharacter, public IMonsterKind {
public:
    qv::Ref<UMonsterData> LinkData;
    // Template of the projectile emitter fired where the monster dies; none by default.
    std::string DieGenerator;
    eSOUND_TYPE ItemGetSoundType = eSOUND_TYPE::Sound3D;
    qv::AudioClipPtr ItemGetSound;
    bool bPlayDieAnimation = true;

    eRTTI GetRTTI() const override { return eRTTI::Monster; }
    eMONSTER_TYPE GetMonsterType() const override;
    bool _IsEnableIce() const override;
    void OnDestroy() override;
    void LateUpdate() override { _LateUpdateAI(); }
    void OnHitted(const qv::Vec3& attackerPosition, float damage, float attackPower, int buffID) override;

    void Create(const FTable_Monster::INFO& row);
    void _SetTableInfo(const FTable_Monster::INFO& row);
    const FTable_Monster::INFO* GetTableInfo() const { return TableInfo ? &*TableInfo : nullptr; }
    qv::StateMachine* GetCurFSM() const { return CurFSM.get(); }
    eFSM_TYPE GetCurFSMType() const { return CurFSMType; }
    eFSM_TYPE GetNextFSMType() const { return NextFSMType; }
    qv::StateMachine* GetFSM(eFSM_TYPE type) const;

    void OnNextLevel(const FTable_Monster::INFO& row);
    void _InitAI();
    void _SetAIValue();
    void ResetAI();
    void StopAI();
    // The switch happens at the next late step.
    void SetActiveFSM(eFSM_TYPE type) { NextFSMType = type; }
    void SetMonster_MoveSpeedRate(float rate);
    void _ApplyItem(const FTable_ItemGroup::INFO* item);
    void _LateUpdateAI();

protected:
    eDESTROY_GAMEOBJECT _GetDestroyGameObject() const override { return eDESTROY_GAMEOBJECT::DieAction_Destroy; }
    qv::Routine CO_DieAction(eCAUSE_DIE cause) override;

private:
    void _StopAllFSM();
    void _PayKill();
    void _OnEatenByPlayer();
    // The drop of the current row, drawn from its item group.
    void _ApplyDropItem();

    std::optional<FTable_Monster::INFO> TableInfo;
    std::optional<std::array<qv::Ref<qv::StateMachine>, static_cast<std::size_t>(eFSM_TYPE::_Max)>> FSMArray;
    qv::Ref<qv::StateMachine> CurFSM;
    eFSM_TYPE CurFSMType = eFSM_TYPE::None;
    eFSM_TYPE NextFSMType = eFSM_TYPE::None;
    // The phase a hit cut off before it started (a monster just made or reloaded): the hit graph's way back.
    eFSM_TYPE _InterruptedFSMType = eFSM_TYPE::None;
};
