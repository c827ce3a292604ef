#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/tables/FTable_Buff.h"

namespace qv {
class GameObject;
}
class UCharacter;

// One active buff on a character: a row of the buff table with its own timers.
class FBuffElement {
public:
    FTable_Buff::INFO TableInfo;

    void Init(UCharacter* parent, const FTable_Buff::INFO& info, float casterAttackPower,
              const qv::Vec3& targetPosition);
    void OnPossess();
    void OnUnpossess(bool endEffect);
    // One frame of scaled game time (not the holder's own time scale).
    void Update(float deltaTime);

    bool IsLive() const { return bLive; }
    float GetLifeTime() const { return LifeTime; }
    // The duration, lengthened by skill power when the row asks for it.
    float GetDuration() const;
    float GetLifeRate() const;
    UCharacter* GetParent() const { return Parent; }
    float GetSavedValue01() const { return SavedValue01; }
    float GetSavedValue02() const { return SavedValue02; }
    qv::GameObject* GetAttachedEffect() const { return AttachedEffect.get(); }

private:
    // The kinds whose removal undoes their gain: sign 1 on gain, -1 on removal; false for the others.
    bool _ApplyReversibleEffect(float sign);
    void _ApplyPossessEffect();
    void _ApplyCycleEffect();
    void _ApplyRemoveEffect();
    // The stage player's skill power; none without a player, and then nothing is scaled.
    static const float* _StagePlayerSkillPower();
    float _MapHPAmount() const;

    UCharacter* Parent = nullptr;
    qv::Ref<qv::GameObject> AttachedEffect;
    bool bLive = false;
    float Duration = 0;  // the row's duration after skill-power scaling
    float LifeTime = 0;
    float CycleTime = 0;
    bool UseCycleTime = false;
    qv::Vec3 TargetPosition{0, 0, 0};
    float CasterAttackPower = 0;
    bool UseLifeTime = true;
    float SavedValue01 = 0;
    float SavedValue02 = 0;
};
