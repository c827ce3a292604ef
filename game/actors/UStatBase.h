#pragma once
#include <cstdint>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Component.h"
#include "game/actors/ActorEnums.h"
#include "game/frame/ComDelegate.h"

class UCharacter;
class UObject;

// A character's hit points and the base, ability and buff parts of its attack power and speeds; it
// answers the final values others read and starts the character's death when hit points run out.
class UStatBase : public qv::Component {
public:
    // Why hit points change.
    enum class eCAUSE : std::int32_t { Attack = 0, Ability = 1, Buff = 2 };
    // How an ability's value applies to a base value.
    enum class eFORMULA : std::int32_t { Constant = 0, Percentage = 1 };

    float CurHP = 0;
    float Buff_MoveSpeedRate = 0;
    float Buff_AttackPowerRate = 0;
    float Buff_AttackSpeedRate = 0;
    float RemoteActorSpeedRate = 1;
    // Invoked after every write of CurHP.
    ComDelegate _HPChangedDelegate;

    void Awake() override;

    virtual float GetTotalAttackDamage(UObject* hitter, float totalAttackPower, eDAMAGE_TYPE& dmgType) = 0;
    virtual float GetFinalAttackPower() = 0;
    virtual float GetFinalAttackRangeRate() { return 1.0f; }
    virtual float GetFinalEvade() { return 0.0f; }
    virtual float GetMoveSpeed() { return SyncMoveSpeed * GetFinalMoveSpeedRate(); }
    virtual float GetFinalMoveSpeedRate() = 0;
    virtual float GetFinalAttackSpeedRate() = 0;
    virtual void OnHit(float /*damage*/) {}
    virtual void OnAttack(float /*damage*/) {}
    // The only path by which damage, healing and drain change hit points.
    virtual void OnChangeHP(float val, eCAUSE cause);

    float GetCurHP() const { return CurHP; }
    float GetMaxHP() const { return MaxHP; }
    float GetBaseHP() const { return BaseHP; }
    float GetHPRate() const;
    void SetHPRate(float rate);
    void SetHPFullRecovery();
    void _SetHP(float val);
    float GetBaseAttackPower() const { return Base_AttackPower; }
    void SetSyncMoveSpeed(float speed) { SyncMoveSpeed = speed; }

    void Increase_Ice();
    void Decrease_Ice();
    bool IsIce() const { return IceCount > 0; }
    void Increase_Invisible();
    void Decrease_Invisible();
    bool IsInvisible() const { return InvisibleCount > 0; }

    UCharacter* GetParent();

    // The editor fields every kind shares, for the kinds' type registrations.
    template <class T>
    static void DescribeStatFields(qv::TypeBuilder<T>& t) {
        t.Field("BaseHP", &T::BaseHP)
            .Field("SyncMoveSpeed", &T::SyncMoveSpeed)
            .Field("Base_MoveSpeedRate", &T::Base_MoveSpeedRate)
            .Field("Base_AttackPower", &T::Base_AttackPower)
            .Field("Base_AttackSpeedRate", &T::Base_AttackSpeedRate)
            .Field("RemoteActorSpeedRate", &T::RemoteActorSpeedRate);
    }

    // Editor values of the base parts.
    float BaseHP = 10;
    float SyncMoveSpeed = 5;
    float Base_MoveSpeedRate = 1;
    float Base_AttackPower = 1;
    float Base_AttackSpeedRate = 1;

protected:
    void _NotifyHP() { _HPChangedDelegate.Invoke(); }

    UCharacter* Parent = nullptr;
    float MaxHP = 0;
    std::int32_t InvisibleCount = 0;
    std::int32_t IceCount = 0;
};
