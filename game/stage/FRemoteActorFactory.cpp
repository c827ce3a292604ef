/*
 * Creates projectiles from RemoteActor table rows, and emitters from template paths. The overload
 * taking an owner and target works out a position and rotation from the row, then calls the
 * overload taking a pose, which loads the prefab, initialises it, sets its collision layer and
 * tells the abilities about the player's shots. The two offset overloads adjust the finished
 * projectile afterwards. Failures return null, and an object loaded without the expected component
 * is destroyed first.
 */
#include "game/stage/FRemoteActorFactory.h"

#include "engine/core/GameObject.h"
#include "game/actors/FCombatLinks.h"
#include "game/actors/UCharacter.h"
#include "game/frame/FFunc.h"
#include "game/frame/PhysicsLayer.h"
#include "game/frame/UResourcesMng.h"
#include "game/frame/assert_cs.h"
#include "game/stage/URemoteActor.h"
#include "game/stage/URemoteGenerator.h"
#include "game/tables/UTableManager.h"

namespace {

constexpr const char* kRemoteActorFolder = "InGame/RemoteActor/Prefab/";

std::string NameOf(eATTACH_TO v) {
    switch (v) {
        case eATTACH_TO::World: return "World";
        case eATTACH_TO::Root: return "Root";
        case eATTACH_TO::Owner: return "Owner";
        case eATTACH_TO::Socket: return "Socket";
        case eATTACH_TO::Target: return "Target";
    }
    // Reached by a number that matches no enumerator, which is then shown as it is.
    return "eATTACH_TO " + std::to_string(static_cast<int>(v));
}

const FTable_RemoteActor::INFO* FindRow(int table_id) {
    const UTableManager* tables = UTableManager::Inst();
    if (!tables) {
        assert_cs::set(false, "[Table : RemoteActor] 없는 데이터 접근 " + std::to_string(table_id));
        return nullptr;
    }
    return tables->RemoteActor.Get(table_id);
}

bool IsLiveObject(const UObject* obj) { return obj && obj->IsLive(); }

// Where a placement rule attached to a socket looks for it.
struct FPlacement {
    // Kept apart from a null socket: an invalid placement cancels the projectile, whereas a socket
    // that was not found leaves the position or rotation at its starting value.
    bool valid = true;  // false: the rule needs a root that is gone
    qv::Transform* socket = nullptr;
};

FPlacement FindSocket(const FTable_RemoteActor::INFO& row, UObject* root, UObject* owner) {
    FPlacement out;
    UObject* holder = nullptr;
    switch (row.SocketAttachTo) {
        case eATTACH_TO::Owner: holder = owner; break;
        case eATTACH_TO::Root:
            if (!IsLiveObject(root)) out.valid = false;
            holder = root;
            break;
        case eATTACH_TO::World:
            holder = FCombatLinks::Get().Stage ? FCombatLinks::Get().Stage->GetWorld() : nullptr;
            break;
        // Target and Socket name no holder here, so the socket stays null and the placement stays
        // valid.
        default: break;
    }
    if (out.valid && holder) out.socket = holder->GetSocket(row.SocketName);
    return out;
}

}  // namespace

std::shared_ptr<const qv::Template> FRemoteActorFactory::GetRemoteActorPrefab(int table_id) {
    const FTable_RemoteActor::INFO* row = FindRow(table_id);
    UResourcesMng* resources = UResourcesMng::Inst();
    if (!row || !resources) return nullptr;
    return resources->GetPrefab(kRemoteActorFolder + row->Prefab);
}

URemoteActor* FRemoteActorFactory::CreateRemoteActor(int table_id, UObject* root, const qv::Vec3& pos,
                                                     const qv::Quat& rot) {
    const FTable_RemoteActor::INFO* row = FindRow(table_id);
    if (!row) return nullptr;
    auto* rootChar = dynamic_cast<UCharacter*>(root);
    assert_cs::set(rootChar);
    UResourcesMng* resources = UResourcesMng::Inst();
    assert_cs::set(resources);
    // A root that is not a UCharacter also stops here, before anything has been loaded that would
    // need cleaning up.
    if (!rootChar || !resources) return nullptr;

    qv::GameObject* object = resources->LoadObject(kRemoteActorFolder + row->Prefab);
    if (!object) return nullptr;
    auto* remote = object->GetComponent<URemoteActor>();
    if (!remote) {
        assert_cs::set(false, kRemoteActorFolder + row->Prefab + " : URemoteActor 가 없습니다.");
        qv::GameObject::Destroy(object);
        return nullptr;
    }
    qv::Transform& tr = object->transform();
    if (ICombatStage* stage = FCombatLinks::Get().Stage) tr.SetParent(stage->GetRemoteActorRoot(), true);
    remote->Init(rootChar, *row);
    const eRTTI kind = rootChar->GetRTTI();
    const bool ally = kind == eRTTI::Player || kind == eRTTI::PlayerDoubleTeam;
    FFunc::SetLayer(object, ally ? PhysicsLayer::AllyRemote : PhysicsLayer::EnemyRemote);
    // The pose is added to the one the object already has, so offsets built into a prefab survive:
    // a position of (0, 1, 0) with pos (5, 0, 2) ends at (5, 1, 2). The given rotation is applied
    // within the prefab's own.
    tr.SetPositionAndRotation(tr.position() + pos, tr.rotation() * rot);
    // Only eRTTI::Player counts here, although PlayerDoubleTeam shares the ally layer. The call
    // comes after initialisation and placement, but before the offset overloads make their
    // adjustment, so abilities see the pose without that offset.
    if (kind == eRTTI::Player)
        if (IRemoteActorAbilities* abilities = FCombatLinks::Get().Abilities) abilities->OnCreatedRemoteActor(*remote);
    return remote;
}

URemoteActor* FRemoteActorFactory::CreateRemoteActor(int table_id, UObject* root, UObject* owner, UObject* target) {
    const FTable_RemoteActor::INFO* row = FindRow(table_id);
    if (!row) return nullptr;

    // Remains the world origin for World, for a missing owner and for a socket that was not found.
    // A root that is gone cancels the creation instead.
    qv::Vec3 pos{0, 0, 0};
    switch (row->PositionAttachTo) {
        case eATTACH_TO::World: break;
        case eATTACH_TO::Root:
            if (!IsLiveObject(root)) return nullptr;
            pos = root->GetLocation(row->PositionLocation);
            break;
        case eATTACH_TO::Owner:
            assert_cs::set(owner);
            if (owner) pos = owner->GetLocation(row->PositionLocation);
            break;
        case eATTACH_TO::Socket: {
            const FPlacement placement = FindSocket(*row, root, owner);
            if (!placement.valid) return nullptr;
            if (placement.socket) pos = placement.socket->position();
            break;
        }
        case eATTACH_TO::Target:
            // A shot placed at its target needs one; the world origin is no place for it.
            if (!target) return nullptr;
            pos = target->GetLocation(row->PositionLocation);
            break;
        default: assert_cs::def(NameOf(row->PositionAttachTo)); break;
    }

    // Identity, kept whenever the rule below finds nothing to turn towards.
    qv::Quat rot{1, 0, 0, 0};
    switch (row->RotationAttachTo) {
        case eATTACH_TO::World: break;
        case eATTACH_TO::Root:
            if (!IsLiveObject(root)) return nullptr;
            rot = root->transform().rotation();
            break;
        case eATTACH_TO::Owner:
            assert_cs::set(owner);
            if (owner) rot = owner->transform().rotation();
            break;
        case eATTACH_TO::Socket: {
            const FPlacement placement = FindSocket(*row, root, owner);
            if (!placement.valid) return nullptr;
            if (placement.socket) rot = placement.socket->rotation();
            break;
        }
        case eATTACH_TO::Target:
            // Aims from the chosen position at the target's centre. A projectile placed at the
            // target itself has no useful direction and keeps the identity rotation.
            if (row->PositionAttachTo != eATTACH_TO::Target && target) {
                const qv::Vec3 aim = target->GetLocation(eLOCATION::Center) - pos;
                // The squared length is compared, so the limit is a distance of 0.0001;
                // normalising a zero vector would give an invalid rotation.
                if (glm::dot(aim, aim) > 1e-8f) rot = qv::LookRotation(glm::normalize(aim));
            }
            break;
        default: assert_cs::def(NameOf(row->RotationAttachTo)); break;
    }
    return CreateRemoteActor(table_id, root, pos, rot);
}

URemoteActor* FRemoteActorFactory::CreateRemoteActor(int table_id, UObject* root, UObject* owner, UObject* target,
                                                     const qv::Vec3& offsetPos) {
    URemoteActor* remote = CreateRemoteActor(table_id, root, owner, target);
    // A projectile exists only if root passed the UCharacter cast, so root is not null inside this
    // block. The offset is in root's frame: with root turned 90 degrees about y, (0, 0, 2) moves
    // the projectile by (2, 0, 0).
    if (remote && !FFunc::IsZero(offsetPos)) {
        qv::Transform& tr = remote->transform();
        tr.SetPosition(tr.position() + root->transform().rotation() * offsetPos);
    }
    return remote;
}

URemoteActor* FRemoteActorFactory::CreateRemoteActor(int table_id, UObject* root, UObject* owner, UObject* target,
                                                     float offsetRot) {
    URemoteActor* remote = CreateRemoteActor(table_id, root, owner, target);
    // A non-zero angle replaces the rotation chosen by the row, and the prefab's own, with root's
    // facing turned about y by that many degrees. Zero leaves the row's rotation in place.
    if (remote && offsetRot != 0)
        remote->transform().SetRotation(root->transform().rotation() * qv::EulerDegrees(0, offsetRot, 0));
    return remote;
}

namespace {
constexpr float kGeneratorLifeTime = 3.0f;
}

// Follows the same steps as FFunc::CreateRemoteGenerator, so a change in behaviour here has to be
// weighed for that function too.
URemoteGenerator* FRemoteActorFactory::CreateRemoteGenerator(std::string_view templatePath, UCharacter* root,
                                                             UObject* owner) {
    UResourcesMng* resources = UResourcesMng::Inst();
    assert_cs::set(!templatePath.empty() && resources, "CreateRemoteGenerator : 템플릿 없음");
    if (templatePath.empty() || !resources) return nullptr;
    qv::GameObject* object = resources->LoadObject(templatePath);
    if (!object) return nullptr;
    auto* generator = object->GetComponent<URemoteGenerator>();
    if (!generator) {
        assert_cs::set(false, std::string(templatePath) + " 에 URemoteGenerator 가 존재하지 않습니다.");
        qv::GameObject::Destroy(object);
        return nullptr;
    }
    qv::Transform& tr = object->transform();
    if (ICombatStage* stage = FCombatLinks::Get().Stage) tr.SetParent(stage->GetRemoteActorRoot(), true);
    assert_cs::set(owner, "CreateRemoteGenerator : owner 없음 " + std::string(templatePath));
    // Without an owner the emitter stays where its template and parent put it, and still fires.
    if (owner) tr.SetPositionAndRotation(owner->transform().position(), owner->transform().rotation());
    // Root is passed on unchecked, unlike in CreateRemoteActor. Init must precede DoShot, which
    // works from the root and owner set here.
    generator->Init(root, owner);
    generator->DoShot();
    generator->DestroyAfter(kGeneratorLifeTime);
    return generator;
}
