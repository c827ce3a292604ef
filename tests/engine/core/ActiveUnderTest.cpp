/*
 * Switches objects of a four-deep chain on and off and checks that IsActiveUnder considers the
 * flags from the object up to and including the given root.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "tests/support/EngineTest.h"

namespace qv::test {
namespace {

using ActiveUnderTest = EngineTest;

// root > middle > leaf; the answer stops at the asked root, whatever lies above it.
TEST_F(ActiveUnderTest, OnlyTheFlagsUpToTheRootCount) {
    GameObject* above = GameObject::Create("Above");
    GameObject* root = GameObject::Create("Root", &above->transform());
    GameObject* middle = GameObject::Create("Middle", &root->transform());
    GameObject* leaf = GameObject::Create("Leaf", &middle->transform());
    EXPECT_TRUE(IsActiveUnder(*leaf, root->transform()));

    // Here the two questions part: the leaf is inactive in the scene but still active under Root.
    above->SetActive(false);
    EXPECT_TRUE(IsActiveUnder(*leaf, root->transform())) << "above the root";
    EXPECT_FALSE(leaf->activeInHierarchy());

    middle->SetActive(false);
    EXPECT_FALSE(IsActiveUnder(*leaf, root->transform()));
    EXPECT_FALSE(IsActiveUnder(*middle, middle->transform())) << "the root's own flag counts";

    middle->SetActive(true);
    root->SetActive(false);
    EXPECT_FALSE(IsActiveUnder(*leaf, root->transform()));
    // Root is off, but the walk from Leaf ends at Middle and never reaches it.
    EXPECT_TRUE(IsActiveUnder(*leaf, middle->transform()));
    EXPECT_FALSE(IsActiveUnder(*leaf, above->transform())) << "every flag up to the scene's root";
}

}  // namespace
}  // namespace qv::test
