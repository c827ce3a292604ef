#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/abilities/FAbilityShuffle.h"
#include "game/actors/FCharacterLinks.h"
#include "game/actors/FCombatLinks.h"
#include "game/tables/FTable_Ability.h"

class UAbilityBase;
class UPlayer;

// The player's abilities of one run: the weighted offer pool, the possessed abilities and the shot,
// projectile and hit paths every ability hooks into.
class UAbilityMng : public qv::Component, public IPlayerAbilityMng, public IRemoteActorAbilities {
public:
    enum class eADD_CAUSE : std::int32_t { ShuffleSelectAbility = 0, Buff = 1 };

    // An ability gained this run. Transient kinds are gone once possessed; their row stays readable here.
    struct FPossessedAbility {
        qv::Ref<UAbilityBase> Ability;
        FTable_Ability::INFO TableInfo;
        eADD_CAUSE AddCause = eADD_CAUSE::ShuffleSelectAbility;
        bool Transient = false;
    };

    std::int32_t AbilitySelectBuffID = 0;
    qv::Ref<UAbilityBase> MainShotOverride;
    std::vector<qv::Ref<UAbilityBase>> Mng_ShotList;
    std::vector<qv::Ref<UAbilityBase>> Mng_RemoteActorList;
    std::vector<qv::Ref<UAbilityBase>> Mng_HitList;
    std::vector<FPossessedAbility> Total_AbilityList;
    qv::Ref<UPlayer> Player;
    float MultiShotDelay = 0;
    float MultiShotDamageRate = 1;  // of the repeated shot's projectiles
    std::vector<FAbilityShuffle> AbilityShuffleList;

    void Start() override;
    void OnDestroy() override;

    // Gains ability `abilityID`; none when its row or template is missing.
    UAbilityBase* AddAbility(eADD_CAUSE cause, int abilityID);
    void RemoveAbility(eADD_CAUSE cause, int abilityID);
    void GetMultyAbilityShuffle(int& id_0, int& id_1, int& id_2);

    void OnNormalShot(int remoteActorID, bool useMultiShot) override;
    void OnCreatedRemoteActor(URemoteActor& remote) override;
    void OnHit(UCharacter& target) override;
    void AddAbilityByBuff(int abilityID) override { AddAbility(eADD_CAUSE::Buff, abilityID); }
    void RemoveAbilityByBuff(int abilityID) override { RemoveAbility(eADD_CAUSE::Buff, abilityID); }

    void SetMainShotOverride(UAbilityBase* ability);
    void SetMultiShot(float delay, float damageRate);
    const std::vector<FPossessedAbility>& GetTotalAbilityList() const { return Total_AbilityList; }
    UPlayer* GetPlayer() const { return Player.get(); }

    void _InitAbilityShuffle();
    int _GetSingleAbilityShuffle();
    void _UsedAbilityShuffle(const FTable_Ability::INFO& row);

private:
    qv::Routine CO_MultiShotDelay(int remoteActorID);
    // Whether shots of this projectile row take the shot abilities (the template's Ability_AddShot).
    bool _IsAbilityShot(int remoteActorID);
    // One pick fewer of pool entry `id`; the entry leaves the pool at 0. True when it left.
    bool _UseOnePick(int id);

    float _ShotDamageRate = 1;  // of the projectiles the shot being fired makes
};
