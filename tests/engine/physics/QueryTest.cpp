/*
 * Tests world queries against a small fixed scene, then collider bounds and the parsing of layer
 * settings. RaycastTest stacks five colliders on the y axis, each on its own layer, so the first
 * hit of a ray straight down depends on the mask and the trigger setting. Its constructor ends
 * with Step, and the test that moves a collider steps again before it queries. The remaining tests
 * create their own collider or parse settings text and cast no ray.
 */
#include <gmock/gmock.h>

#include "tests/engine/physics/PhysicsFixture.h"

namespace qv::test {
namespace {

constexpr LayerMask kGroundMask = LayerBit(kGround);
constexpr LayerMask kAllButTransparentWalls = ~LayerBit(kTransparentWall);

// From the top down: a preview model (31), a transparent wall (23), a hit box trigger (9), a crate (0), the floor (20).
class RaycastTest : public PhysicsTest {
protected:
    RaycastTest() {
        // Box takes a centre and full edge lengths: the crate at y 1 spans 0.5 to 1.5.
        Floor();
        Box("crate", kDefaultLayer, {0, 1, 0}, {1, 1, 1});
        Make<SphereCollider>("hitbox", kEnemyHit, {0, 3, 0}, true);
        Box("invisible", kTransparentWall, {0, 6, 0}, {2, 1, 2});
        Box("preview", kRenderTexture, {0, 9, 0}, {1, 1, 1});
        Step();
    }
    std::string FirstHit(LayerMask mask, QueryTriggers triggers = QueryTriggers::Collide) {
        RaycastHit hit;
        // From y 50 with length 100 the ray reaches y -50, well past the floor, so "none" is due
        // to the filter and not to the range.
        if (!world().Raycast({0, 50, 0}, {0, -1, 0}, hit, 100, mask, triggers)) return "none";
        return hit.collider->name();
    }
};

TEST_F(RaycastTest, MasksChooseTheFirstCollider) {
    struct Case {
        LayerMask mask;
        QueryTriggers triggers;
        const char* expected;
    };
    // Removing layers peels the stack from the top. Without layer 23 the preview is still hit
    // first; without 31 as well, the hit box is next, and ignoring triggers lets the ray through
    // to the crate.
    const Case cases[] = {
        {kGroundMask, QueryTriggers::Collide, "floor"},
        {kAllButTransparentWalls, QueryTriggers::Collide, "preview"},
        {kAllButTransparentWalls & ~LayerBit(kRenderTexture), QueryTriggers::Collide, "hitbox"},
        {kAllButTransparentWalls & ~LayerBit(kRenderTexture), QueryTriggers::Ignore, "crate"},
        {LayerBit(kTransparentWall), QueryTriggers::Collide, "invisible"},
        {LayerBit(kPlayerHit), QueryTriggers::Collide, "none"},
    };
    for (const Case& c : cases) EXPECT_EQ(FirstHit(c.mask, c.triggers), c.expected) << "mask " << std::hex << c.mask;
}

TEST_F(RaycastTest, DefaultMaskSkipsTheIgnoredLayers) {
    RaycastHit hit;
    // Length, mask and trigger setting are left out to exercise the defaults. The preview at y 9
    // is nearer to the origin of the ray, yet the wall at y 6 is hit.
    ASSERT_TRUE(world().Raycast({0, 50, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->name(), "invisible") << "preview models are on an ignored layer";
}

TEST_F(RaycastTest, HitGivesPointNormalAndDistance) {
    RaycastHit hit;
    // The direction has length 2, yet the expected distance is 50 world units, so the query must
    // normalize it; counting in multiples of the direction would give 25.
    ASSERT_TRUE(world().Raycast({3, 50, 2}, {0, -2, 0}, hit, 100, kGroundMask));
    EXPECT_NEAR(hit.point.x, 3, 1e-4);
    EXPECT_NEAR(hit.point.y, 0, 1e-3);
    EXPECT_NEAR(hit.point.z, 2, 1e-4);
    EXPECT_NEAR(hit.normal.y, 1, 1e-4);
    EXPECT_NEAR(hit.distance, 50, 1e-3);
    EXPECT_FALSE(world().Raycast({3, 50, 2}, {0, -1, 0}, hit, 49, kGroundMask)) << "too short";
    EXPECT_FALSE(world().Raycast({30, 50, 0}, {0, -1, 0}, hit, 100, kGroundMask)) << "beside the floor";
}

TEST_F(RaycastTest, AllHitsComeNearestFirst) {
    std::vector<std::string> names;
    // kAllLayers includes the preview layer that the default mask skips, and the hit box is listed
    // because triggers count unless they are ignored.
    for (const RaycastHit& h : world().RaycastAll({0, 50, 0}, {0, -1, 0}, 100, kAllLayers))
        names.push_back(h.collider->name());
    EXPECT_THAT(names, ::testing::ElementsAre("preview", "invisible", "hitbox", "crate", "floor"));
}

TEST_F(RaycastTest, MovedColliderIsHitAfterTheNextFixedStep) {
    BoxCollider* crate = Box("moving", kDefaultLayer, {10, 1, 10}, {1, 1, 1});
    // The new place is well away from the stack, so the crate at the origin cannot be hit instead.
    // The top of the box is at 1 + 0.5 = 1.5.
    crate->transform().SetPosition({-10, 1, -10});
    Step();
    RaycastHit hit;
    ASSERT_TRUE(world().Raycast({-10, 50, -10}, {0, -1, 0}, hit, 100, LayerBit(kDefaultLayer)));
    EXPECT_EQ(hit.collider, crate);
    EXPECT_NEAR(hit.point.y, 1.5f, 1e-3);
}

TEST_F(RaycastTest, OverlapsFindTouchingColliders) {
    std::vector<Collider*> found;
    EXPECT_EQ(world().OverlapSphere({0, 3, 0}, 0.2f, found), 1);
    EXPECT_EQ(found[0]->name(), "hitbox");
    EXPECT_EQ(world().OverlapSphere({0, 3, 0}, 0.2f, found, kAllLayers, QueryTriggers::Ignore), 0);
    // The two points are the centres of the end spheres. The lower one at 0.2 with radius 0.3
    // reaches y -0.1, below the floor's top at 0; the upper end stops at 3.3, short of the
    // invisible wall that starts at 5.5.
    EXPECT_EQ(world().OverlapCapsule({0, 0.2f, 0}, {0, 3, 0}, 0.3f, found, kAllLayers), 3) << "floor, crate, hitbox";
    EXPECT_EQ(world().OverlapCapsule({0, 0.2f, 0}, {0, 3, 0}, 0.3f, found, kGroundMask), 1);
}

TEST_F(PhysicsTest, TemplateFieldsShapeTheCollider) {
    GameObject* go =
        InstantiateJson(R"({"name": "wall", "layer": 23, "transform": {"position": [1, 0, 0], "scale": [2, 1, 1]},
        "components": [{"type": "BoxCollider", "size": [1, 4, 2], "center": [0, 2, 0], "isTrigger": true,
                        "navigationStatic": true}]})");
    ASSERT_NE(go, nullptr);
    auto* box = go->GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger);
    EXPECT_TRUE(box->navigationStatic);
    EXPECT_EQ(box->layer(), kTransparentWall);
    // Extents are half of size times scale: x is 1 * 2 / 2 = 1, y is 4 * 1 / 2 = 2, z is 2 * 1 / 2
    // = 1. The centre adds the collider's offset to the object's position, so y is 0 + 2.
    const Bounds b = box->bounds();
    EXPECT_NEAR(b.center.y, 2, 1e-5);
    EXPECT_NEAR(b.extents.x, 1, 1e-5) << "scaled by the object";
    EXPECT_NEAR(b.extents.y, 2, 1e-5);
    EXPECT_NEAR(b.extents.z, 1, 1e-5);
}

TEST_F(PhysicsTest, CapsuleBoundsFollowItsAxisAndRotation) {
    auto* capsule = Make<CapsuleCollider>("c", kDefaultLayer, {0, 0, 0});
    capsule->radius = 0.5f;
    capsule->height = 3;
    // The height includes the round ends, so the extent along the axis is 3 / 2 and the radius is
    // not added.
    EXPECT_NEAR(capsule->bounds().extents.y, 1.5f, 1e-5);
    // A quarter turn about z lays the axis along x and leaves just the radius in y. Bounds follow
    // the transform at once, without a step.
    capsule->transform().SetEulerAngles({0, 0, 90});
    EXPECT_NEAR(capsule->bounds().extents.x, 1.5f, 1e-4);
    EXPECT_NEAR(capsule->bounds().extents.y, 0.5f, 1e-4);
}

TEST(LayerMatrixTest, BrokenSettingsNameTheEntry) {
    struct Case {
        const char* json;
        const char* message;
    };
    // The second argument of Parse labels the messages, while the JSON itself comes in as text.
    // The number after the slash is the index of the faulty entry, counted from 0.
    const Case cases[] = {
        {R"({"layers": {"A": 0}, "collisions": [["A", "B"]]})", "physics.json: collisions/0: unknown layer \"B\""},
        {R"({"collisions": [[0, 40]]})", "physics.json: collisions/0: layer 40 is outside 0..31"},
        {R"({"collisions": [[0]]})", "physics.json: collisions/0 must be a pair of layers"},
        {R"({"ignoreRaycast": ["X"]})", "physics.json: ignoreRaycast/0: unknown layer \"X\""},
        {"[", "physics.json: not a JSON object"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(LayerMatrix::Parse(c.json, "physics.json", error)) << c.json;
        EXPECT_EQ(error, c.message);
    }
    std::string error;
    // A layer may be given by name or by number, so ["A", 5] pairs 3 with 5. The pair holds in
    // both directions, layer 3 does not touch itself because that pair is not listed, and being
    // ignored clears its bit in the default mask.
    auto ok = LayerMatrix::Parse(R"({"layers": {"A": 3, "B": 5}, "collisions": [["A", 5]], "ignoreRaycast": [3]})",
                                 "physics.json", error);
    ASSERT_TRUE(ok) << error;
    EXPECT_TRUE(ok->Touches(5, 3));
    EXPECT_FALSE(ok->Touches(3, 3));
    EXPECT_EQ(ok->defaultRaycastMask(), ~LayerBit(3));
}

}  // namespace
}  // namespace qv::test
