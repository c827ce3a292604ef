#pragma once
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/abilities/UAbilityMng.h"
#include "game/tables/FTable_Ability.h"

class UCharacter;
class UPlayer;
class URemoteActor;

// One ability the player holds. The three flags say which of the manager's event lists it joins; a
// kind that joins none is transient unless it says otherwise: its whole effect happens on possession.
class UAbilityBase : public qv::Component {
public:
    bool Mng_Shot = false;
    bool Mng_RemoteActor = false;
    bool Mng_Hit = false;
    qv::Ref<UAbilityMng> AbilityMng;
    FTable_Ability::INFO TableInfo;
    UAbilityMng::eADD_CAUSE AddCause = UAbilityMng::eADD_CAUSE::ShuffleSelectAbility;

    virtual bool IsTransient() const { return !Mng_Shot && !Mng_RemoteActor && !Mng_Hit; }
    virtual void OnPossess(UAbilityMng& mng, UAbilityMng::eADD_CAUSE cause, const FTable_Ability::INFO& info);
    virtual void OnUnpossess();
    virtual void OnMainShot(int /*remoteActorID*/) {}
    virtual void OnShot(int /*remoteActorID*/) {}
    virtual void OnHit(UCharacter& /*target*/) {}
    virtual void OnCreatedRemoteActor(URemoteActor& /*remote*/) {}

    const FTable_Ability::INFO& GetTableInfo() const { return TableInfo; }
    UAbilityMng::eADD_CAUSE GetAddCuase() const { return AddCause; }

    // The editor fields every kind shares, for the kinds' type registrations.
    template <class T>
    static void DescribeAbilityFields(qv::TypeBuilder<T>& t) {
        t.Field("Mng_Shot", &T::Mng_Shot).Field("Mng_RemoteActor", &T::Mng_RemoteActor).Field("Mng_Hit", &T::Mng_Hit);
    }

protected:
    // The player of the owning manager; none before possession or outside a stage.
    UPlayer* GetPlayer() const;
};
