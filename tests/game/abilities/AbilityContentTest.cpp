/*
 * Checks shipped ability content against the running stage: the tables, the templates they name
 * and the effects hung on projectiles. One test creates two projectiles while a fire shot is held,
 * and expects a trail on the bolt and a natural end for the shockwave. The other walks the whole
 * ability table and loads what each row refers to, using the buff table to learn which abilities
 * can be taken back.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "game/abilities/UAbilityBase.h"
#include "game/abilities/UAbility_AttributeLightning.h"
#include "game/abilities/UAbility_AttributeShot.h"
#include "game/frame/UResourcesMng.h"
#include "game/stage/FRemoteActorFactory.h"
#include "game/stage/URemoteActor.h"
#include "game/tables/UTableManager.h"
#include "tests/game/abilities/AbilityTestKit.h"

namespace {

// Buffs end by taking their ability away again, so what they lend must stay.
bool LentByABuff(int abilityID) {
    for (const auto& [id, buff] : UTableManager::Inst()->Buff.Data)
        if (buff.BuffType == eBUFF_TYPE::AbilityAdd && static_cast<int>(buff.Value01) == abilityID) return true;
    return false;
}

TEST_F(AbilityStageTest, AnElementalShotTrailsTheFlyingShotsAndLetsAStandingBlastEnd) {
    constexpr int kFireShot = 1007, kBolt = 5001, kShockwave = 5012;
    Pick(kFireShot);
    URemoteActor* bolt = FRemoteActorFactory::CreateRemoteActor(kBolt, player, player, nullptr);
    ASSERT_NE(bolt, nullptr);
    EXPECT_NE(bolt->transform().Find("Eff_Trail_Fire"), nullptr);

    // Held through a Ref rather than a raw pointer, because the last check asks whether the actor
    // still exists after its frames have run.
    const qv::Ref<URemoteActor> blast(FRemoteActorFactory::CreateRemoteActor(kShockwave, player, player, nullptr));
    ASSERT_TRUE(blast);
    StepFrames(150);  // 3 s: its rings last half a second
    EXPECT_FALSE(blast) << "the shockwave outlived its own effects";
}

TEST_F(AbilityStageTest, EveryAbilityRowHasATemplateOfAKindAndAnIcon) {
    for (const auto& [id, row] : UTableManager::Inst()->Ability.Data) {
        SCOPED_TRACE("ability " + std::to_string(id));
        qv::GameObject* object = UResourcesMng::LoadObject_Transient("InGame/Ability/Prefab/" + row.AbilityPrefab);
        // An ASSERT leaves the whole test, so the first row without a template or ability
        // component ends the walk, while the EXPECT checks below let the remaining rows be
        // examined. The trace names the row in either case.
        ASSERT_NE(object, nullptr);
        const UAbilityBase* ability = object->GetComponent<UAbilityBase>();
        ASSERT_NE(ability, nullptr);
        EXPECT_TRUE(qv::Resources::Find("InGame/Ability/Icon/" + row.AbilityIcon, {".png"}));
        if (const auto* shot = dynamic_cast<const UAbility_AttributeShot*>(ability)) {
            EXPECT_TRUE(qv::Resources::LoadTemplate(shot->EffectPrefab));
            EXPECT_TRUE(UTableManager::Inst()->Buff.IsData(shot->DebuffID));
        }
        if (const auto* lightning = dynamic_cast<const UAbility_AttributeLightning*>(ability)) {
            EXPECT_TRUE(qv::Resources::LoadTemplate(lightning->EffectPrefab));
        }
        if (LentByABuff(id)) {
            EXPECT_FALSE(ability->IsTransient());
        }
        qv::GameObject::Destroy(object);
    }
}

}  // namespace
