/*
 * Decides every frame whether the player needs a pointer and where it goes. LateUpdate asks
 * _FindUnseenTarget for a world position, projects it and the player to the screen, and lets
 * PlaceEdgePointer choose the anchor and the arrow. Without a player, a camera or a target the
 * pointer is hidden.
 */
#include "game/screens/UIG_MonsterPointer.h"

#include <cmath>
#include <limits>

#include "engine/assets/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/actors/UMonster.h"
#include "game/actors/UMonsterData.h"
#include "game/actors/UPlayer.h"
#include "game/frame/FMath.h"
#include "game/screens/FEdgePointer.h"
#include "game/stage/UScene_Ingame.h"

QV_COMPONENT(UIG_MonsterPointer) {
    t.Field("Tr_Pointer", &UIG_MonsterPointer::Tr_Pointer)
        .Field("T_Arrow", &UIG_MonsterPointer::T_Arrow)
        .Field("T_Distance", &UIG_MonsterPointer::T_Distance)
        .Field("EdgeMargin", &UIG_MonsterPointer::EdgeMargin);
}

void UIG_MonsterPointer::Start() { _Show(false); }

void UIG_MonsterPointer::_Show(bool shown) {
    // Called every frame, so the object is touched only when its state really changes.
    if (Tr_Pointer && Tr_Pointer->activeSelf() != shown) Tr_Pointer->SetActive(shown);
}

// Goes through spawned monsters and then the placeholders with one shared nearest candidate. The
// first one found on the screen ends the whole search with no target, even if a nearer one is out
// of view.
std::optional<qv::Vec3> UIG_MonsterPointer::_FindUnseenTarget(const qv::Vec3& playerPosition) const {
    const UScene_Ingame* stage = UScene_Ingame::Inst();
    const qv::Camera* camera = qv::Camera::main();
    if (!stage || !camera) return std::nullopt;
    const qv::Vec2 screen = camera->PixelSize();
    std::optional<qv::Vec3> nearest;
    float best = std::numeric_limits<float>::max();
    // False when the monster at `position` is on the screen: then no pointer is needed at all.
    auto consider = [&](const qv::Vec3& position) {
        if (IsOnScreen(screen, camera->WorldToScreenPoint(position))) return false;
        const qv::Vec3 offset = position - playerPosition;
        // Squared distance on the ground, height ignored. It is enough for comparing: offsets of 3
        // and 4 give 25, which sorts as 5 would.
        const float distance = offset.x * offset.x + offset.z * offset.z;
        if (distance < best) {
            best = distance;
            nearest = position;
        }
        return true;
    };
    for (const qv::Ref<UMonster>& monster : stage->MonsterList)
        if (monster && monster->IsLive() && !consider(monster->transform().position())) return std::nullopt;
    for (const qv::Ref<UMonsterData>& data : stage->MonsterDataList) {
        // Entries skipped here or as item boxes below neither attract the pointer nor hide it.
        if (!data || !data->IsLive() || data->SpawnState == UMonsterData::eSPAWN_STATE::LoadedModel) continue;
        const FTable_Monster::INFO* row = data->GetTableInfo();
        if (!row || row->MonsterType == eMONSTER_TYPE::ItemBox) continue;
        if (!consider(data->transform().position())) return std::nullopt;
    }
    return nearest;
}

void UIG_MonsterPointer::LateUpdate() {
    const UScene_Ingame* stage = UScene_Ingame::Inst();
    const UPlayer* player = stage ? stage->Player.get() : nullptr;
    const qv::Camera* camera = qv::Camera::main();
    if (!player || !camera) return _Show(false);
    const qv::Vec3 playerPosition = player->transform().position();
    const std::optional<qv::Vec3> target = _FindUnseenTarget(playerPosition);
    if (!target) return _Show(false);
    const qv::Vec3 from = camera->WorldToScreenPoint(playerPosition);
    const qv::Vec3 to = camera->WorldToScreenPoint(*target);
    const FEdgePointer place = PlaceEdgePointer(camera->PixelSize(), {from.x, from.y}, {to.x, to.y}, EdgeMargin);
    _Show(true);
    if (auto* rect = Tr_Pointer->GetComponent<qv::RectTransform>()) {
        // With both anchors on one point and no offset, the pivot sits exactly on the chosen spot
        // at any screen size.
        rect->anchorMin = place.Anchor;
        rect->anchorMax = place.Anchor;
        rect->anchoredPosition = {0, 0};
    }
    if (T_Arrow) T_Arrow->text = place.Arrow;
    const qv::Vec3 offset = *target - playerPosition;
    // The label needs the true ground distance, so the root is taken here: offsets of 30 and 40
    // read "50 m".
    if (T_Distance) T_Distance->text = std::to_string(FMath::RoundToInt(std::hypot(offset.x, offset.z))) + " m";
}
