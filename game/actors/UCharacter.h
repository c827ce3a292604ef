#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "game/actors/FRemoteProp.h"
#include "game/actors/UCollider.h"
#include "game/actors/UObject.h"
#include "game/frame/ComDelegate.h"

namespace qv {
class Animator;
class CharacterController;
class NavMeshAgent;
class MeshRenderer;
}  // namespace qv
class FBuffElement;
class IPlayerCombat;
class UAniEvent;
class UCharPropBase;
class UCollider;
class UStatBase;
class UStat_Player;
class UStat_Monster;
enum class eBUFF_KIND : std::int32_t;

// A renderer whose material the character can swap for a while.
struct FMeshInfo {
    qv::Ref<qv::MeshRenderer> _Renderer;
    qv::MaterialRef _OrgMaterial;
};

// The actor base of everything that animates, moves and fights: animation requests by group with the
// action lock, speeds tied to the stats and to its own time scale, turning, melee attack colliders,
// the white hit flash, body locations, props and the buff list.
class UCharacter : public UObject {
public:
    UCharacter();
    ~UCharacter() override;

    // Buffs in order of addition.
    std::vector<std::unique_ptr<FBuffElement>> BuffList;
    ComBuffDelegate AddBuffDelegate;
    ComBuffDelegate RemoveBuffDelegate;
    float RotationSpeed = 720;  // degrees per second
    float EffectScale = 1;
    std::optional<FRemoteProp_Reflex> RP_Reflex;
    std::optional<FRemoteProp_Piercing> RP_Piercing;
    // Melee attack colliders, driven by index from the attack clips.
    std::vector<qv::Ref<UCollider>> AttackColliderArray;
    qv::Ref<UObject> AttackTarget;
    float NavAgentMoveSpeedRate = 1;

    // The editor fields every character kind shares, for the kinds' type registrations.
    template <class T>
    static void DescribeCharacterFields(qv::TypeBuilder<T>& t) {
        t.Field("RotationSpeed", &T::RotationSpeed)
            .Field("EffectScale", &T::EffectScale)
            .Field("AttackColliderArray", &T::AttackColliderArray);
    }

    void Awake() override;
    void OnAttackTriggerEnter(qv::Collider& other) override;
    float GetEffectScale() const override { return EffectScale; }
    qv::Vec3 GetLocation(eLOCATION location) const override;

    void Update() override;
    void FixedUpdate() override;
    virtual bool _IsEnableIce() const { return true; }
    virtual void OnAttack_Range(int remote_table_id);
    virtual void OnAttacked(float damage);
    virtual void OnHitted(const qv::Vec3& attackerPosition, float damage, float attackPower, int buffID);
    virtual void SetAnimation(eANI ani, bool resetAni, bool actionAni);

    // Accessors.
    qv::NavMeshAgent* GetNavMeshAgent() const { return _NavMeshAgent.get(); }
    qv::CharacterController* GetCharacterController() const { return CharController.get(); }
    UStatBase* GetStat() const { return Stat; }
    UStat_Player* GetStat_Player() const;
    UStat_Monster* GetStat_Monster() const;
    eSTATE_ANI GetStateAni() const { return StateAni; }
    void SetStateAni(eSTATE_ANI state) { StateAni = state; }
    UObject* GetAttackTarget() const { return AttackTarget.get(); }
    qv::Animator* GetAnimator() const { return _Animator.get(); }
    UAniEvent* GetAniEvent() const { return AniEvent; }
    eANI GetCurBaseAni() const { return CurBaseAni; }
    eANI GetCurAnimatorAni() const { return CurAnimatorAni; }
    float GetTimeScale() const { return TimeScale; }
    // The player's side of this character; none for other kinds.
    IPlayerCombat* GetPlayerCombat();
    // The same, reporting when this character is not the player.
    IPlayerCombat* GetPlayerCombat_Asserted();
    void AssertIsPlayer() const;

    // Time.
    void SetTimeScale(float timeScale);
    void ResetTimeScale() { SetTimeScale(1.0f); }
    float GetDeltaTime() const;
    float GetFixedDeltaTime() const;

    // Speed.
    void ApplySpeed_NavAgent();
    void OnModified_AnimationSpeed() { _ApplySpeed_Animation(CurAnimatorAni); }
    void _ApplySpeed_Animation(eANI ani);

    // Animation.
    bool IsEndAnimation() const;
    static bool IsAni_Die(eANI ani) { return ani >= eANI::_Die && ani <= eANI::Die5; }
    static bool IsAni_Damage(eANI ani) { return ani >= eANI::_Damage && ani <= eANI::Damage5; }

    // Turning.
    void SetAutoRotationMethod(eAUTO_ROTATION_METHOD method) { AutoRotationMethod = method; }
    eAUTO_ROTATION_DIR GetAutoRotationState() const { return AutoRotationState; }
    float GetAutoRotationRemainDegree() const { return AutoRotationRemainDegree; }
    void SetRotation2D(const qv::Vec3& dir);

    // Attack colliders.
    void SetEnableAttackCollider(int index, float duration);
    void SetDisableAllAttackCollider();

    // Materials: every recorded renderer shows `material` for `duration` seconds of real time.
    void SetMaterialDuration(qv::MaterialRef material, float duration);
    // Hit-stop: the body is drawn as it stands now for a moment while its play goes on underneath.
    void HoldPose(float seconds);
    const std::vector<FMeshInfo>& GetMeshList() const { return MeshList; }

    // Props.
    void RegistCharProp(UCharPropBase* prop);
    void _OnCharProp_HitMotion();
    void _OnCharProp_Die();
    void OnTextureChange(int textureIndex);

    // Buffs.
    void AddBuff(int buffID, UCharacter* caster);
    void AddBuff(int buffID, float attackPower, const qv::Vec3& casterPostion);
    void ReleaseBuff_ByKind(eBUFF_KIND kind);
    void _AddBuff(std::unique_ptr<FBuffElement> buff);
    void _RemoveBuff(FBuffElement* buff, bool endEffect);
    void _RemoveAllBuff();
    void _UpdateBuff();

protected:
    qv::Routine CO_IsEndActionAni();
    // Aims at the nearest monster within the reach every frame while the character stands ready, and at
    // none while it acts or is dead.
    qv::Routine CO_FindEnemy();
    // How far the character looks for monsters; none while it has nothing to measure by.
    virtual std::optional<float> _GetFindEnemyReach() const { return std::nullopt; }
    qv::Routine CO_Material(qv::MaterialRef material, float duration);
    // The weighted choice of a concrete clip of `group`.
    eANI _ResolveGroup(eANI group) const;
    void _AutoRotation();

    eSTATE_ANI StateAni = eSTATE_ANI::None;
    std::int32_t ani_AniID = 0;
    qv::Ref<qv::CharacterController> CharController;
    qv::Ref<qv::NavMeshAgent> _NavMeshAgent;
    UAniEvent* AniEvent = nullptr;
    qv::Vec3 LocationTop{0, 0, 0};
    qv::Vec3 LocationCenter{0, 0, 0};
    qv::Vec3 LocationBottom{0, 0, 0};
    UStatBase* Stat = nullptr;
    std::vector<FMeshInfo> MeshList;
    bool bEnableAttackCollider = false;
    float TimeScale = 1;
    std::unique_ptr<std::vector<qv::Ref<UCharPropBase>>> CharPropList;
    qv::Ref<qv::Animator> _Animator;
    eANI CurAnimatorAni = eANI::None;
    eANI CurBaseAni = eANI::None;
    eAUTO_ROTATION_DIR AutoRotationState = eAUTO_ROTATION_DIR::Disable;
    eAUTO_ROTATION_METHOD AutoRotationMethod = eAUTO_ROTATION_METHOD::Menuel;
    float AutoRotationRemainDegree = 0;
    qv::Vec3 CompRotationForward{0, 0, 1};

private:
    void _FindMeshes();
    void _FindBodyLocations();
    bool _bUpdatingBuff = false;
    std::vector<std::unique_ptr<FBuffElement>> _RetiredBuffs;
};
