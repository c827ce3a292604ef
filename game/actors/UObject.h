#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/actors/ActorEnums.h"

namespace qv {
class Collider;
}

// The base of every actor in a stage: its kind, a live flag with an orderly death, effects placed at
// the actor and named attachment points.
class UObject : public qv::Component {
public:
    bool bLive = true;
    // Socket cache by the string hash of the lower-cased name; made on the first lookup.
    std::unique_ptr<std::unordered_map<std::int32_t, qv::Ref<qv::GameObject>>> SocketDic;

    virtual eRTTI GetRTTI() const = 0;
    // Called by the actor's own attack colliders for contacts they accept.
    virtual void OnAttackTriggerEnter(qv::Collider& /*other*/) {}
    virtual void OnDie(eCAUSE_DIE cause);
    virtual float GetEffectScale() const { return 1.0f; }
    // Effect template paths.
    virtual std::string GetHitEffect() const;
    virtual std::string GetHitWallEffect() const;
    virtual qv::Vec3 GetLocation(eLOCATION location) const;

    bool IsLive() const { return bLive; }

    // Spawns an effect template at this actor now; none when it cannot.
    qv::GameObject* OnEffect(std::string_view path);

    // A named node anywhere under the actor, cached by the lower-cased name; none (reported) when missing.
    qv::Transform* GetSocket(std::string_view socket_name);
    static qv::Transform* _FindSocket(qv::Transform& tr, std::string_view name);

protected:
    virtual eDESTROY_GAMEOBJECT _GetDestroyGameObject() const { return eDESTROY_GAMEOBJECT::Immediate_Destroy; }
    virtual qv::Routine CO_DieAction(eCAUSE_DIE cause);
};
