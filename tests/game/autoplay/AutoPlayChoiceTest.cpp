/*
 * Checks two small decisions of the automatic player that need no stage: which offered ability to
 * take, by preference or at random, and how the text of a stop goal is read. The functions are
 * called directly with plain values and keep the tests free of any fixture.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "game/autoplay/FAutoPlayAbilityChoice.h"
#include "game/autoplay/FAutoPlayGoal.h"

namespace {

struct ChoiceCase {
    // Ability ids by slot, where 0 marks an empty slot. The chosen value is a slot index from 0 to
    // 2, not an id.
    std::array<std::int32_t, 3> offers;
    float hpRate;
    int chosen;
};

class AbilityChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(AbilityChoice, TakesTheOfferItLikesBest) {
    EXPECT_EQ(FAutoPlayAbilityChoice::Choose(GetParam().offers, GetParam().hpRate), GetParam().chosen);
}

// The third and fourth cases offer the same three abilities and differ in health and order: 1013
// wins at full health, 1016 at 0.3. The liked offer sits in the middle, so a choice that just
// takes the leftmost fails.
INSTANTIATE_TEST_SUITE_P(Offers, AbilityChoice,
                         ::testing::Values(ChoiceCase{{1017, 1028, 1006}, 1.0f, 1},  // a second life first
                                           ChoiceCase{{1021, 1006, 1005}, 1.0f, 1},  // then more shots
                                           ChoiceCase{{1016, 1013, 1021}, 1.0f, 1},  // no heal at full health
                                           ChoiceCase{{1013, 1016, 1021}, 0.3f, 1},  // but when hurt
                                           ChoiceCase{{9999, 9998, 0}, 1.0f, 0}));   // unknown ones: the leftmost

TEST(AbilityChoiceAtRandom, TakesEveryShownOfferAndNeverAnEmptySlot) {
    qv::Random::Seed(5);
    std::array<int, 3> taken{};
    // Two filled slots share 300 draws, about 150 each, so the bound of 100 leaves wide room for
    // chance.
    for (int i = 0; i < 300; ++i)
        ++taken[static_cast<std::size_t>(FAutoPlayAbilityChoice::ChooseAtRandom({1006, 0, 1028}))];
    EXPECT_EQ(taken[1], 0);
    EXPECT_GT(taken[0], 100);
    EXPECT_GT(taken[2], 100);
    // With nothing to take the answer is still a valid index.
    EXPECT_EQ(FAutoPlayAbilityChoice::ChooseAtRandom({0, 0, 0}), 0);
}

TEST(AutoPlayGoal, ReadsTheStopsOfTheCommandLine) {
    EXPECT_EQ(FAutoPlayGoal::Parse("title")->Kind, FAutoPlayGoal::eKIND::Title);
    EXPECT_EQ(FAutoPlayGoal::Parse("result")->Kind, FAutoPlayGoal::eKIND::Result);
    EXPECT_EQ(FAutoPlayGoal::Parse("lobby")->Kind, FAutoPlayGoal::eKIND::Lobby);
    const auto frames = FAutoPlayGoal::Parse("frames:250");
    ASSERT_TRUE(frames);
    EXPECT_EQ(frames->Kind, FAutoPlayGoal::eKIND::Frames);
    EXPECT_EQ(frames->Frames, 250u);
    // Names are matched with their exact case, and a frame count has to be a whole number above
    // zero with nothing after it.
    for (const char* bad : {"", "Result", "frames:", "frames:0", "frames:-4", "frames:12x", "soon"})
        EXPECT_FALSE(FAutoPlayGoal::Parse(bad)) << bad;
}

}  // namespace
