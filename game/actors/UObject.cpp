/*
 * Gives actors a one-time death, effects spawned at their place and a search for named nodes below
 * them. OnDie clears the live flag and then destroys the object or starts its die routine, as the
 * derived class chooses. Effect lookups go through the shared actor links and give an empty result
 * while no effects provider is set.
 */
#include "game/actors/UObject.h"

#include <algorithm>
#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/core/StringHash.h"
#include "game/actors/FActorLinks.h"
#include "game/frame/assert_cs.h"

void UObject::OnDie(eCAUSE_DIE cause) {
    assert_cs::set(bLive);
    // Cleared before the mode is handled, so the die routine already sees a dead actor. An actor
    // that is revived must set the flag again, or its next death trips the assert above.
    bLive = false;
    switch (const eDESTROY_GAMEOBJECT mode = _GetDestroyGameObject()) {
        case eDESTROY_GAMEOBJECT::Immediate_Destroy: qv::GameObject::Destroy(&gameObject()); break;
        case eDESTROY_GAMEOBJECT::DieAction_Destroy:
        // CO_DieAction is virtual, so this runs the derived class's routine. Never_Destroy takes
        // the same path, and nothing here removes the object.
        case eDESTROY_GAMEOBJECT::Never_Destroy: StartRoutine(CO_DieAction(cause)); break;
        default: assert_cs::def(EnumName(mode)); break;
    }
}

qv::Routine UObject::CO_DieAction(eCAUSE_DIE /*cause*/) {
    // Only kinds that ask for a die action without providing one get here.
    assert_cs::set(false);
    co_await qv::NextFrame{};
}

std::string UObject::GetHitEffect() const {
    return FActorLinks::Get().Effects ? FActorLinks::Get().Effects->Prefab_HitEffect() : std::string();
}

std::string UObject::GetHitWallEffect() const {
    return FActorLinks::Get().Effects ? FActorLinks::Get().Effects->Prefab_HitWallEffect() : std::string();
}

qv::Vec3 UObject::GetLocation(eLOCATION /*location*/) const { return transform().position(); }

qv::GameObject* UObject::OnEffect(std::string_view path) {
    // An empty path is a normal input: GetHitEffect returns one when there is no effects provider.
    if (path.empty() || !FActorLinks::Get().Effects) return nullptr;
    return FActorLinks::Get().Effects->SpawnEffect(*this, path);
}

qv::Transform* UObject::GetSocket(std::string_view socket_name) {
    if (!SocketDic) SocketDic = std::make_unique<std::unordered_map<std::int32_t, qv::Ref<qv::GameObject>>>();
    std::string lower(socket_name);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    const std::int32_t key = qv::StringHash(lower);
    // A cached entry whose reference has become empty does not count as a hit; the tree is
    // searched again and the entry replaced.
    if (auto it = SocketDic->find(key); it != SocketDic->end() && it->second) return &it->second->transform();

    qv::Transform* found = _FindSocket(transform(), socket_name);
    if (!found) {
        assert_cs::set(false, "잘못된 소켓 이름 : " + std::string(socket_name));
        return nullptr;
    }
    (*SocketDic)[key] = qv::Ref<qv::GameObject>(&found->gameObject());
    return found;
}

qv::Transform* UObject::_FindSocket(qv::Transform& tr, std::string_view name) {
    // The node itself is tested before its children, depth first, so with duplicate names the
    // first one in child order wins.
    if (tr.gameObject().name() == name) return &tr;
    for (qv::Transform* child : tr.children())
        if (qv::Transform* found = _FindSocket(*child, name)) return found;
    return nullptr;
}
