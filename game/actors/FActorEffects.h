#pragma once
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/actors/FActorLinks.h"
#include "game/frame/FFrameLinks.h"

class UEffect;
class UObject;
class UResourcesMng;

// The actors' side of the registered resource manager: effect templates spawned and placed on actors,
// the manager's effect queue served (one a frame), and experience orbs scattered. Made when
// the manager registers, it is the actors' effect link until the manager goes.
class FActorEffects : public IActorEffects, public IResourcesPart {
public:
    explicit FActorEffects(UResourcesMng& owner);
    ~FActorEffects() override;

    std::string Prefab_HitEffect() override;
    std::string Prefab_HitWallEffect() override;
    std::string Prefab_MissText() override;
    std::string Prefab_Critical() override;
    std::string Prefab_HeadShotText() override;
    qv::MaterialRef Material_White() override;
    // Spawns the effect template at `path` on `actor` now, placed as the actor's effects are; none when it cannot.
    qv::GameObject* SpawnEffect(UObject& actor, std::string_view path) override;
    void StopEffect(qv::GameObject& effect) override;

    void InsertEffectQueue(UObject* obj, std::string prefab) override;
    // Plays the oldest queued effect whose actor still lives.
    void Update() override;
    void CreateOrb_Exp(const qv::Vec3& origin, const qv::Vec3& dir, int exp) override;

private:
    void _SettingEffect(UObject& actor, UEffect& effect);
    void _CreateOrb(const qv::Vec3& origin, const qv::Vec3& dir, float scale, int worth);

    UResourcesMng& _Owner;
};
