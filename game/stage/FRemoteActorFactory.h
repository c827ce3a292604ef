#pragma once
#include <memory>
#include <string_view>

#include "engine/core/Math.h"

namespace qv {
class Template;
}
class UObject;
class UCharacter;
class URemoteActor;
class URemoteGenerator;

// Makes projectiles from rows of the projectile table and emitters from their templates, under the
// stage's projectile root. The floors below the stage reach it through the combat links.
class FRemoteActorFactory {
public:
    // The template of a row, for reading its flags before firing; none for a missing row.
    static std::shared_ptr<const qv::Template> GetRemoteActorPrefab(int table_id);
    // The primitive: made under the stage's projectile root, moved by `pos`, turned by `rot` after the
    // template's own rotation; none when the row, the template or a character root is missing.
    static URemoteActor* CreateRemoteActor(int table_id, UObject* root, const qv::Vec3& pos, const qv::Quat& rot);
    // Placed and turned by the row's attach rules; none when a rule needs a root (or target) that is gone.
    static URemoteActor* CreateRemoteActor(int table_id, UObject* root, UObject* owner, UObject* target);
    // The same, then moved by `offsetPos` in the root's axes.
    static URemoteActor* CreateRemoteActor(int table_id, UObject* root, UObject* owner, UObject* target,
                                           const qv::Vec3& offsetPos);
    // The same, then turned to the root's rotation and a yaw of `offsetRot` degrees.
    static URemoteActor* CreateRemoteActor(int table_id, UObject* root, UObject* owner, UObject* target,
                                           float offsetRot);

    // The emitter template at `templatePath`, placed on `owner` and fired at once for `root`; removed
    // 3 s later at the latest.
    static URemoteGenerator* CreateRemoteGenerator(std::string_view templatePath, UCharacter* root, UObject* owner);
};
