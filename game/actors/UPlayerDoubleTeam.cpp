/*
 * Makes the player's clone turn to its target and attack, or idle when it has none. Start launches
 * the enemy search, and the reach is read from the stage's player, so changes to the player's
 * range carry over.
 */
#include "game/actors/UPlayerDoubleTeam.h"

#include "engine/assets/TypeRegistry.h"
#include "game/actors/FActorLinks.h"
#include "game/actors/FCharacterLinks.h"
#include "game/actors/UPlayer.h"

QV_COMPONENT(UPlayerDoubleTeam) { UCharacter::DescribeCharacterFields(t); }

namespace {
constexpr int kReady_NormalRegion = 1;
}  // namespace

UPlayer* UPlayerDoubleTeam::_GetPlayer() {
    // Gives null when there is no stage or its player is not a UPlayer, so callers must check.
    return FActorLinks::Get().Stage ? dynamic_cast<UPlayer*>(FActorLinks::Get().Stage->GetPlayer()) : nullptr;
}

void UPlayerDoubleTeam::Start() {
    UCharacter::Start();
    StartRoutine(CO_FindEnemy());
}

std::optional<float> UPlayerDoubleTeam::_GetFindEnemyReach() const {
    const UPlayer* player = _GetPlayer();
    // Without a player no reach is reported, rather than a distance of zero.
    return player ? std::optional<float>(player->GetFindTarget_Dist()) : std::nullopt;
}

void UPlayerDoubleTeam::Update() {
    UCharacter::Update();
    ICharacterStage* stage = FCharacterLinks::Get().Stage;
    // The clone holds still through the ready countdown, just as the player does.
    if (!stage || stage->GetGameState() <= kReady_NormalRegion || !IsLive()) return;
    if (AttackTarget) {
        SetRotation2D(AttackTarget->transform().position() - transform().position());
        SetAnimation(eANI::_Attack, false, false);
    } else {
        SetAnimation(eANI::_Idle, false, false);
    }
}
