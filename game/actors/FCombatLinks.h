#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "game/frame/FGameContext.h"

namespace qv {
class GameObject;
class Transform;
}  // namespace qv
class UObject;
class UCharacter;
class URemoteActor;
class UCameraArm;
class UCameraShakeMng;
enum class eITEM_BUFF_DISPLAY : std::int32_t;

// What characters, projectiles, effects, animation events and the camera reach in systems built on top of them.
// Each owner installs its side when it exists (the stage controller, the ability manager, the emitters,
// the pickups, the HUD); until then calls into a missing side do nothing and reads answer none.

// The stage controller's part: where projectiles live, the world actor, targeting and the camera.
class ICombatStage {
public:
    virtual ~ICombatStage() = default;
    // Parent of every projectile in the stage (Tr_RemoteActor); none parents them at the scene root.
    virtual qv::Transform* GetRemoteActorRoot() = 0;
    // The stage's world actor, the holder of world-space sockets.
    virtual UObject* GetWorld() = 0;
    // The nearest live monster within `dist` of `origin`, skipping `except`.
    virtual UCharacter* FindMonster_ByDist(const qv::Transform& origin, float dist, const UCharacter* except) = 0;
    // The camera components register with the stage when they are created.
    virtual void RegistCameraArm(UCameraArm* arm) = 0;
    virtual void RegistCameraShakeMng(UCameraShakeMng* mng) = 0;
    virtual UCameraShakeMng* GetCameraShakeMng() = 0;
};

// The player's ability manager sees every projectile the player fires.
class IRemoteActorAbilities {
public:
    virtual ~IRemoteActorAbilities() = default;
    virtual void OnCreatedRemoteActor(URemoteActor& remote) = 0;
};

// Projectiles: a row of the projectile table fired by `owner` for `root` at `target`, placed by the row.
class IRemoteActors {
public:
    virtual ~IRemoteActors() = default;
    virtual void CreateRemoteActor(int table_id, UObject* root, UObject* owner, UObject* target) = 0;
    // A row fired by `actor` from its state graph: a character fires for itself at its attack target, a
    // projectile for its root at its own target.
    virtual void CreateRemoteActorBy(UObject& actor, int table_id) = 0;
};

// Projectile emitters: a template carrying an emitter fired from `root` at `owner`.
class IRemoteGenerators {
public:
    virtual ~IRemoteGenerators() = default;
    virtual void CreateRemoteGenerator(const std::string& templatePath, UCharacter* root, UObject* owner) = 0;
};

// Experience pickups: starts a scattered orb flying along `dir`, worth `exp`.
class IOrbs {
public:
    virtual ~IOrbs() = default;
    virtual void InitOrb(qv::GameObject& orb, const qv::Vec3& dir, int exp) = 0;
};

// The HUD's item announcement: a buff handed out by an item, shown in the given way.
class IItemDisplay {
public:
    virtual ~IItemDisplay() = default;
    virtual void OnApplyItem(int buffID, UCharacter& from, eITEM_BUFF_DISPLAY display) = 0;
};

// The installed sides of the current engine; each may be none.
class FCombatLinks {
public:
    static FCombatLinks& Get() { return FGameContext::Get<FCombatLinks>(); }

    ICombatStage* Stage = nullptr;
    IRemoteActorAbilities* Abilities = nullptr;
    IRemoteActors* RemoteActors = nullptr;
    IRemoteGenerators* Generators = nullptr;
    IOrbs* Orbs = nullptr;
    IItemDisplay* Items = nullptr;
};
