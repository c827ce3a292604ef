/*
 * Feeds a table of hit rolls to ResolveHit and compares each field of the outcome: damage, text,
 * camera shake, damage number and hit effect. ResolveHit gets the roll alone, so no actors, stage
 * or random numbers are needed. A further rule for hits can be covered by adding a row to the
 * table.
 */
#include <gtest/gtest.h>

#include "game/actors/FHitOutcome.h"

namespace {

using eText = FHitOutcome::eText;

TEST(HitOutcomeTest, TheRollDecidesDamageAndWhatTheTargetShows) {
    struct Case {
        const char* what;
        // In order: damage, type, rate, then whether the hit is evaded, the target is invisible
        // and the attacker is the player.
        FHitRoll roll;
        bool evaded;
        // Damage times rate, as in 40 x 0.5 = 20, but not below 1. An evaded roll still reports
        // its 10, so a non-zero damage does not mean that the hit landed.
        float damage;
        eText text;
        bool shake;
        // Empty when no number may appear, which includes a head shot: it has its text instead.
        std::optional<eDAMAGE_TYPE> number;
        bool hitEffect;
    };
    const Case cases[] = {
        {"normal",
         {10, eDAMAGE_TYPE::Normal, 1, false, false, true},
         false,
         10,
         eText::None,
         false,
         eDAMAGE_TYPE::Normal,
         true},
        {"the player's critical",
         {20, eDAMAGE_TYPE::Critical, 1, false, false, true},
         false,
         20,
         eText::Critical,
         true,
         eDAMAGE_TYPE::Critical,
         true},
        {"a critical of anyone else",
         {20, eDAMAGE_TYPE::Critical, 1, false, false, false},
         false,
         20,
         eText::Critical,
         false,
         eDAMAGE_TYPE::Critical,
         true},
        {"head shot at half rate",
         {40, eDAMAGE_TYPE::HeadShot, 0.5f, false, false, true},
         false,
         20,
         eText::HeadShot,
         false,
         std::nullopt,
         true},
        {"rate 0 keeps the floor of 1",
         {10, eDAMAGE_TYPE::Critical, 0, false, false, true},
         false,
         1,
         eText::None,
         false,
         std::nullopt,
         true},
        {"evaded",
         {10, eDAMAGE_TYPE::Critical, 1, true, false, true},
         true,
         10,
         eText::Miss,
         false,
         std::nullopt,
         false},
        {"evaded by the invisible",
         {10, eDAMAGE_TYPE::Normal, 1, true, true, true},
         true,
         10,
         eText::None,
         false,
         std::nullopt,
         false},
        {"the invisible is hit unseen",
         {10, eDAMAGE_TYPE::Critical, 1, false, true, true},
         false,
         10,
         eText::None,
         false,
         std::nullopt,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const FHitOutcome outcome = ResolveHit(c.roll);
        EXPECT_EQ(outcome.Evaded, c.evaded);
        EXPECT_FLOAT_EQ(outcome.Damage, c.damage);
        EXPECT_EQ(outcome.Text, c.text);
        EXPECT_EQ(outcome.CameraShake, c.shake);
        EXPECT_EQ(outcome.Number, c.number);
        EXPECT_EQ(outcome.HitEffect, c.hitEffect);
    }
}

}  // namespace
