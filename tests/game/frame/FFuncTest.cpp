/*
 * Tests the shared helpers for chance rolls, near-zero vectors, list access, layers on an object
 * tree and the search for ground. The ground tests hand FFunc a fake ray caster with known
 * terrain, then check both the answers and the rays it recorded: their origin, length, mask and
 * number. That caster is global to FFunc, so the physics one is put back after each test. Random
 * cases seed the shared generator first to be repeatable.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Random.h"
#include "game/frame/FFunc.h"
#include "game/frame/IRayCaster.h"
#include "game/frame/PhysicsLayer.h"
#include "tests/support/EngineTest.h"

namespace {

TEST(FFunc, PerMilleRollPassesBelowTheTruncatedThreshold) {
    struct Case {
        float rate;
        int threshold;  // values 0..999 below it pass
    };
    // The rate times 1000 is cut off and not rounded: 0.2999 gives 299, and 0.0009 gives 0, which
    // no draw passes. A rate of 1 gives 1000, above the highest draw of 999.
    const Case cases[] = {{0, 0}, {0.0009f, 0}, {0.001f, 1}, {0.25f, 250}, {0.2999f, 299}, {0.999f, 999}, {1, 1000}};
    constexpr int kDraws = 4000;
    for (const Case& c : cases) {
        qv::Random::Seed(77);
        std::vector<int> draws;
        for (int i = 0; i < kDraws; ++i) draws.push_back(qv::Random::Range(0, 1000));
        // The same seed again makes the rolls meet the draws recorded above. This works only while
        // each roll takes exactly one draw from the same range, also at rates 0 and 1.
        qv::Random::Seed(77);
        for (int i = 0; i < kDraws; ++i)
            ASSERT_EQ(FFunc::IsInPercente(c.rate), draws[i] < c.threshold) << "rate " << c.rate << " draw " << draws[i];
    }
}

TEST(FFunc, ZeroTestsUseTheSquaredLength) {
    EXPECT_TRUE(FFunc::IsZero(qv::Vec3{0.03f, 0, 0.01f}));  // 0.0010 squared sum just below
    EXPECT_FALSE(FFunc::IsZero(qv::Vec3{0.04f, 0, 0}));     // 0.0016
    // The limit lies at a squared length of about 0.001: 0.031 squared is 0.00096 and passes,
    // 0.032 squared is 0.00102 and does not.
    EXPECT_TRUE(FFunc::IsZero(qv::Vec2{0.0f, 0.031f}));
    EXPECT_FALSE(FFunc::IsZero(qv::Vec2{0.0f, 0.032f}));
}

TEST(FFunc, ListValueAnswersTheLastPastTheEnd) {
    const std::vector<int> list{5, 6, 7};
    EXPECT_EQ(FFunc::GetListValue(list, 1), 6);
    EXPECT_EQ(FFunc::GetListValue(list, 3), 7);
    EXPECT_EQ(FFunc::GetListValue(list, 99), 7);
    qv::LogCapture log;
    // An empty list has no last value to fall back on, so the answer is 0 with one logged error.
    EXPECT_EQ(FFunc::GetListValue(std::vector<int>{}, 0), 0);
    EXPECT_EQ(log.Errors().size(), 1u);
}

using FFuncSceneTest = qv::test::EngineTest;

TEST_F(FFuncSceneTest, SetLayerReachesEveryDescendant) {
    qv::GameObject* root = qv::GameObject::Create("Root");
    qv::GameObject* child = qv::GameObject::Create("Child", &root->transform());
    qv::GameObject* grandChild = qv::GameObject::Create("GrandChild", &child->transform());
    // Inactive objects must be reached too, so the deepest one is switched off.
    grandChild->SetActive(false);
    FFunc::SetLayer(root, PhysicsLayer::EnemyHit);
    for (qv::GameObject* o : {root, child, grandChild}) EXPECT_EQ(o->layer(), PhysicsLayer::EnemyHit) << o->name();
}

// Ground at height 2 on x >= 0, water at height 1 on x in [-10, 0), a hole elsewhere; a transparent
// wall over x in [5, 6] that only rays which do not mask it out can hit. Records every ray.
class FakeGround : public IRayCaster {
public:
    struct Ray {
        qv::Vec3 origin;
        float length;
        std::uint32_t mask;
    };
    mutable std::vector<Ray> rays;
    // The transparent wall is among these layers, which the wall case of the random ground test
    // relies on.
    std::uint32_t defaultMask = ~PhysicsLayer::Bit(2);

    bool Raycast(const qv::Vec3& origin, const qv::Vec3& direction, float maxDistance, std::uint32_t mask,
                 FRayHit& hit) const override {
        // Recorded before any test, so that rays which miss count as tries too.
        rays.push_back({origin, maxDistance, mask});
        if (direction != qv::Vec3{0, -1, 0}) return false;
        // A surface is hit if its layer is in the mask and it lies below the origin within the
        // ray's length; hit is written only then.
        auto test = [&](int layer, float height) {
            if (!(mask & PhysicsLayer::Bit(layer)) || origin.y - height > maxDistance || origin.y < height)
                return false;
            hit = {{origin.x, height, origin.z}, layer};
            return true;
        };
        // The wall's top at 3 lies above the ground at 2, so a ray from above meets it first. With
        // the wall masked out, the ray goes on to the ground.
        if (origin.x >= 5 && origin.x <= 6 && test(PhysicsLayer::TransparentWall, 3)) return true;
        if (origin.x >= 0) return test(PhysicsLayer::Ground, 2);
        if (origin.x >= -10) return test(PhysicsLayer::Water, 1);
        return false;
    }
    std::uint32_t DefaultRaycastMask() const override { return defaultMask; }
};

class GroundTest : public ::testing::Test {
protected:
    void SetUp() override { FFunc::SetRayCaster(ground); }
    void TearDown() override { FFunc::SetRayCaster(std::make_shared<FPhysicsRayCaster>()); }
    std::shared_ptr<FakeGround> ground = std::make_shared<FakeGround>();
};

TEST_F(GroundTest, GroundUnderAPointRaisedForThePlayer) {
    EXPECT_EQ(FFunc::GetGroundPosition({3, 0, 4}, false), (qv::Vec3{3, 2, 4}));
    EXPECT_EQ(FFunc::GetGroundPosition({3, 0, 4}, true), (qv::Vec3{3, 2.1f, 4}));
    ASSERT_FALSE(ground->rays.empty());
    // The ray starts 50 above the given point and is 100 long, so it also finds ground up to 50
    // below the point.
    EXPECT_EQ(ground->rays.back().origin, (qv::Vec3{3, 50, 4}));
    EXPECT_EQ(ground->rays.back().length, 100.0f);
    EXPECT_EQ(ground->rays.back().mask, PhysicsLayer::Mask_Ground);
}

TEST_F(GroundTest, AHoleAnswersZeroAfterOneReport) {
    qv::LogCapture log;
    // The point's height of 1 shows up as 51 in the report. The player's raise of 0.1 is not added
    // to a failed answer.
    EXPECT_EQ(FFunc::GetGroundPosition({-20, 1, 0}, true), (qv::Vec3{0, 0, 0}));
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_TRUE(log.Errors()[0].starts_with("Assert : 땅위치 못참음 : (-20.00, 51.00, 0.00) ["));
}

TEST_F(GroundTest, RandomRaycastAcceptsOnlyMaskedLayersFromAbsoluteHeight) {
    qv::Random::Seed(5);
    for (int i = 0; i < 50; ++i) {
        // The x range of -4 to 2 spans water and ground, so both heights are valid. The origin's
        // height of 30 must not matter: the rays start at 50, not at 80.
        const qv::Vec3 p = FFunc::GetRandomRaycast({-1, 30, 0}, 3, PhysicsLayer::Mask_GroundOrWater);
        EXPECT_TRUE(p.y == 2 || p.y == 1) << p.y;
        EXPECT_LE(std::abs(p.x + 1), 3.0f);
    }
    for (const auto& ray : ground->rays) {
        EXPECT_EQ(ray.origin.y, 50);
        EXPECT_EQ(ray.mask, PhysicsLayer::Mask_AllButTransparentWall);
    }
    // Water only: every ground hit is refused; after 21 misses the origin comes back.
    ground->rays.clear();
    qv::LogCapture log;
    EXPECT_EQ(FFunc::GetRandomRaycast({50, 7, 50}, 2, PhysicsLayer::Bit(PhysicsLayer::Water)), (qv::Vec3{50, 7, 50}));
    EXPECT_EQ(ground->rays.size(), 21u);
    EXPECT_TRUE(log.Contains("====== 위치 못찾음 =============="));
}

TEST_F(GroundTest, RandomGroundUsesTheDefaultLayersAndFallsBackToTheGroundUnderTheOrigin) {
    qv::Random::Seed(9);
    const qv::Vec3 p = FFunc::GetRandomGround({20, 0, 0}, 4);
    EXPECT_EQ(p.y, 2);
    EXPECT_EQ(ground->rays.front().mask, ground->defaultMask);

    // Around x = 5.5 the wall is hit first by the default layers; with a zero radius every try
    // is refused, and the answer is the ground under the origin.
    ground->rays.clear();
    EXPECT_EQ(FFunc::GetRandomGround({5.5f, 0, 1}, 0), (qv::Vec3{5.5f, 2, 1}));
    // 21 refused tries and one last ray under the origin. That one passes the wall, as the
    // answer's height is 2 and not 3.
    EXPECT_EQ(ground->rays.size(), 22u);
}

}  // namespace
