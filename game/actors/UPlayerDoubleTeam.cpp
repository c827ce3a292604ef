#include "game/actors/UPlayerDoubleTeam.h"

#include "engine/assets/TypeRegistry.h"
#include "game/actors/FActorLinks.h"
#include "game/actors/FCharacterLinks.h"
#include "game/actors/UMonster.h"
#include "game/actors/UPlayer.h"

QV_COMPONENT(UPlayerDoubleTeam) { UCharacter::DescribeCharacterFields(t); }

namespace {
constexpr double kSearchPauseSeconds = 0.1;
constexpr int kReady_NormalRegion = 1;
}  // namespace

UPlayer* UPlayerDoubleTeam::_GetPlayer() {
    return FActorLinks::Get().Stage ? dynamic_cast<UPlayer*>(FActorLinks::Get().Stage->GetPlayer()) : nullptr;
}

void UPlayerDoubleTeam::Start() {
    UCharacter::Start();
    StartRoutine(CO_FindEnemy());
}

qv::Routine UPlayerDoubleTeam::CO_FindEnemy() {
    while (true) {
        if (StateAni != eSTATE_ANI::None) {
            AttackTarget = {};
            co_await qv::WaitSeconds{kSearchPauseSeconds};
        } else if (IsLive()) {
            ICharacterStage* stage = FCharacterLinks::Get().Stage;
            const UPlayer* player = _GetPlayer();
            // The player's reach, measured from where the clone stands.
            UMonster* nearest = stage && player ? stage->FindMonster_ByDist(transform(), player->GetFindTarget_Dist()) : nullptr;
            AttackTarget = qv::Ref<UObject>(nearest);
            co_await qv::EndOfFrame{};
        } else {
            co_await qv::WaitSeconds{kSearchPauseSeconds};
        }
    }
}

void UPlayerDoubleTeam::Update() {
    UCharacter::Update();
    ICharacterStage* stage = FCharacterLinks::Get().Stage;
    if (!stage || stage->GetGameState() <= kReady_NormalRegion || !IsLive()) return;
    if (AttackTarget) {
        SetRotation2D(AttackTarget->transform().position() - transform().position());
        SetAnimation(eANI::_Attack, false, false);
    } else {
        SetAnimation(eANI::_Idle, false, false);
    }
}
