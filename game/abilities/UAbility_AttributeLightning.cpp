/*
 * Strikes on its own timer, apart from the player's shots: possession starts a routine that
 * searches for a monster, shows the effect, waits out the delay, applies the hit and then rests
 * for a random time.
 */
#include "game/abilities/UAbility_AttributeLightning.h"

#include "engine/core/Random.h"
#include "game/actors/FCombatLinks.h"
#include "game/actors/UCalcHitMng.h"
#include "game/actors/UPlayer.h"

QV_COMPONENT(UAbility_AttributeLightning) {
    UAbilityBase::DescribeAbilityFields(t);
    t.Field("EffectPrefab", &UAbility_AttributeLightning::EffectPrefab)
        .Field("DamageApplyDelay", &UAbility_AttributeLightning::DamageApplyDelay)
        .Field("AttackCycle", &UAbility_AttributeLightning::AttackCycle)
        .Field("Distance", &UAbility_AttributeLightning::Distance)
        .Field("AttackPowerRate", &UAbility_AttributeLightning::AttackPowerRate);
}

namespace {
constexpr double kSearchAgainSeconds = 0.1;
}

void UAbility_AttributeLightning::OnPossess(UAbilityMng& mng, UAbilityMng::eADD_CAUSE cause,
                                            const FTable_Ability::INFO& info) {
    // The base call comes first: the routine finds the player through the manager stored there.
    UAbilityBase::OnPossess(mng, cause, info);
    StartRoutine(CO_AttackCycle());
}

qv::Routine UAbility_AttributeLightning::CO_AttackCycle() {
    while (true) {
        UPlayer* player = GetPlayer();
        ICombatStage* stage = FCombatLinks::Get().Stage;
        UCharacter* nearest =
            (player && stage) ? stage->FindMonster_ByDist(player->transform(), Distance, nullptr) : nullptr;
        if (!nearest) {
            // This wait is essential: continuing without suspending would spin in the loop and
            // never give control back.
            co_await qv::WaitSeconds{kSearchAgainSeconds};
            continue;
        }
        UCharacter* second = stage->FindMonster_ByDist(player->transform(), Distance, nearest);
        // Alone in range, the nearest monster is struck itself. The Ref is what may be tested
        // after the delay; the raw pointers may dangle by then.
        qv::Ref<UCharacter> struck(second ? second : nearest);
        struck->OnEffect(EffectPrefab);
        if (DamageApplyDelay > 0) co_await qv::WaitSeconds{DamageApplyDelay};
        // The player or the monster may be gone after the delay.
        player = GetPlayer();
        if (player && struck)
            if (UCalcHitMng* hits = UCalcHitMng::Inst()) hits->OnHit(player, struck.get(), nullptr, AttackPowerRate, 0);
        // The rest adds to the damage delay: with the defaults, strikes come about 1.1 to 2.1
        // seconds apart.
        co_await qv::WaitSeconds{qv::Random::Range(AttackCycle.x, AttackCycle.y)};
    }
}
