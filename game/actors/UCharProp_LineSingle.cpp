/*
 * Casts a ray along the line's forward axis when its transform has changed, and stretches the
 * model to the hit distance or to its full length.
 */
#include "game/actors/UCharProp_LineSingle.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/frame/PhysicsLayer.h"

QV_COMPONENT(UCharProp_LineSingle) {
    t.Field("Distance", &UCharProp_LineSingle::Distance)
        .Field("bBlockWall", &UCharProp_LineSingle::bBlockWall)
        .Field("bBlockGround", &UCharProp_LineSingle::bBlockGround)
        .Field("bBlockMonster", &UCharProp_LineSingle::bBlockMonster)
        .Field("bBlockPlayer", &UCharProp_LineSingle::bBlockPlayer);
}

void UCharProp_LineSingle::Awake() {
    // The base class registers the prop with the character; without it the line would not be told
    // of hits or death.
    UCharPropBase::Awake();
    std::uint32_t mask = 0;
    if (bBlockWall) mask |= LayerBit(PhysicsLayer::Default);
    if (bBlockGround) mask |= LayerBit(PhysicsLayer::Water) | LayerBit(PhysicsLayer::Ground);
    if (bBlockMonster) mask |= LayerBit(PhysicsLayer::EnemyHit);
    if (bBlockPlayer) mask |= LayerBit(PhysicsLayer::PlayerHit);
    RayLayer = static_cast<std::int32_t>(mask);
}

void UCharProp_LineSingle::LateUpdate() {
    qv::Transform& tr = transform();
    if (_bMeasured && tr.version() == _SeenVersion) return;
    qv::RaycastHit hit;
    const bool blocked = qv::PhysicsWorld::Get().Raycast(tr.position(), tr.forward(), hit, Distance,
                                                         static_cast<std::uint32_t>(RayLayer));
    const float length = blocked ? hit.distance : Distance;
    // The parent's scale multiplies the child's, so it is divided out: a hit at 6 under a parent
    // scaled by 2 needs a local length of 3.
    const float parentScale = tr.parent() ? tr.parent()->lossyScale().z : 1.0f;
    const qv::Vec3 scale = tr.localScale();
    tr.SetLocalScale({scale.x, scale.y, parentScale != 0 ? length / parentScale : length});
    // Read after the rescale, so the line's own change is not taken for movement in the next
    // frame.
    _SeenVersion = tr.version();
    _bMeasured = true;
}

void UCharProp_LineSingle::OnHitMotionCharacter() { gameObject().SetActive(false); }

void UCharProp_LineSingle::OnDieCharacter() { gameObject().SetActive(false); }
