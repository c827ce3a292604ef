/*
 * Checks the pointer that leads the player to monsters outside the view. The first two tests feed
 * screen positions to PlaceEdgePointer and IsOnScreen, with no scene needed. The last one loads a
 * stage with its HUD, places monsters around the player and reads the pointer's distance and arrow
 * after a few frames.
 */
#include <gtest/gtest.h>

#include "game/actors/UMonsterData.h"
#include "game/actors/UPlayer.h"
#include "game/screens/FEdgePointer.h"
#include "game/screens/UIG_Main.h"
#include "game/stage/UScene_Ingame.h"
#include "tests/game/screens/HudTestKit.h"

namespace {

TEST(FEdgePointerTest, SitsOnTheInsetEdgeTowardsTheTargetWithItsArrow) {
    struct Case {
        qv::Vec2 to;
        qv::Vec2 anchor;
        const char* arrow;
    };
    // A 1000 x 500 screen, the player in the middle, a tenth of each side kept free.
    for (const Case& c : {Case{{3000, 250}, {0.9f, 0.5f}, "→"}, Case{{500, -800}, {0.5f, 0.1f}, "↓"},
                          Case{{-500, 1250}, {0.3f, 0.9f}, "↖"}, Case{{500, 250}, {0.5f, 0.9f}, "↑"}}) {
        const FEdgePointer p = PlaceEdgePointer({1000, 500}, {500, 250}, c.to, 0.1f);
        EXPECT_NEAR(p.Anchor.x, c.anchor.x, 1e-5) << c.to.x << "," << c.to.y;
        EXPECT_NEAR(p.Anchor.y, c.anchor.y, 1e-5) << c.to.x << "," << c.to.y;
        EXPECT_EQ(p.Arrow, c.arrow) << c.to.x << "," << c.to.y;
    }
    // A player near a corner still gets a pointer inside the screen.
    const FEdgePointer corner = PlaceEdgePointer({1000, 500}, {0, 0}, {-400, -900}, 0.1f);
    EXPECT_NEAR(corner.Anchor.x, 0.1f, 1e-5);
    EXPECT_NEAR(corner.Anchor.y, 0.1f, 1e-5);
}

TEST(FEdgePointerTest, OnScreenMeansInFrontAndInside) {
    EXPECT_TRUE(IsOnScreen({1280, 720}, {640, 360, 10}));
    // A negative depth means behind the camera, where x and y alone would still look inside.
    EXPECT_FALSE(IsOnScreen({1280, 720}, {640, 360, -10}));
    EXPECT_FALSE(IsOnScreen({1280, 720}, {1300, 360, 10}));
    EXPECT_FALSE(IsOnScreen({1280, 720}, {640, -1, 10}));
}

TEST_F(HudTest, ThePointerShowsTheWayToAMonsterOffTheScreenOnly) {
    LoadStage();
    hud = InstallStageHud();
    Step(kFrame);
    qv::GameObject* pointer = Child(hud, "MonsterPointer/Pointer");
    ASSERT_TRUE(pointer);
    EXPECT_FALSE(pointer->activeInHierarchy()) << "nothing to point at before the first wave";

    const qv::Vec3 at = stage->Player->transform().position();
    UMonsterData* far = MakePlaceholder(100101, at + qv::Vec3(30, 0, 0));
    ASSERT_TRUE(far);
    StepFrames(2, kFrame);
    ASSERT_TRUE(pointer->activeInHierarchy());
    EXPECT_EQ(Label(hud, "MonsterPointer/Pointer/Distance"), "30 m");
    EXPECT_EQ(Label(hud, "MonsterPointer/Pointer/Arrow"), "→");

    // The first monster is still 30 m away off the screen, so this shows that one visible monster
    // is enough to hide the pointer.
    MakePlaceholder(100101, at + qv::Vec3(2, 0, 1));
    StepFrames(2, kFrame);
    EXPECT_FALSE(pointer->activeInHierarchy()) << "a monster on the screen needs no pointer";
}

}  // namespace
