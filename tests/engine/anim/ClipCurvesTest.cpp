/*
 * Plays animation clips on a small test model, or on UI objects, and checks the values the curves
 * leave behind. The curve cases build a one-second clip as JSON from each CurveCase, step the
 * engine by a fixed number of frames and read one number back through the case's reader function.
 * The later tests load a stored controller, choose its state through the AniID integer and check
 * that visibility, events and resting values follow. The last test drives component fields instead
 * of the transform.
 */
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/anim/AnimTest.h"

namespace qv::test {
namespace {

struct CurveCase {
    const char* name;
    const char* property;
    const char* interpolation;
    const char* from;
    const char* to;
    int frames;  // of 0.02 s into a one-second clip
    float (*read)(const Transform&);
    float expected;
};

class CurveKeys : public AnimTest, public ::testing::WithParamInterface<CurveCase> {};

// Both keys are written in the property's own unit, and frames times 0.02 s gives the clip time at
// which the child is read.
TEST_P(CurveKeys, MoveTheChildTransform) {
    const CurveCase& c = GetParam();
    MakeModel(OneState(std::string(R"({"length": 1, "curves": [{"path": "Body/Arm", "property": ")") + c.property +
                       R"(", "interpolation": ")" + c.interpolation + R"(", "keys": [{"time": 0, "value": )" + c.from +
                       R"(}, {"time": 1, "value": )" + c.to + "}]}]}"));
    StepFrames(c.frames);
    EXPECT_NEAR(c.read(*arm), c.expected, 1e-3f);
}

float Y(const Transform& t) { return t.localPosition().y; }
float Yaw(const Transform& t) { return t.localEulerAngles().y; }
float ScaleX(const Transform& t) { return t.localScale().x; }

// At 10 frames the smooth curve is at t = 0.2, where 3t² - 2t³ = 0.12 - 0.016 = 0.104, times the
// range of 2. The step curve still holds its first key at 0.9 s, and 80 frames run 0.6 s past the
// last key.
INSTANTIATE_TEST_SUITE_P(
    Anim, CurveKeys,
    ::testing::Values(CurveCase{"Linear", "position", "linear", "[0, 0, 0]", "[0, 2, 0]", 25, Y, 1.0f},
                      CurveCase{"Smooth", "position", "smooth", "[0, 0, 0]", "[0, 2, 0]", 10, Y, 2 * 0.104f},
                      CurveCase{"Step", "position", "step", "[0, 0, 0]", "[0, 2, 0]", 45, Y, 0.0f},
                      CurveCase{"HoldsLastKey", "position", "linear", "[0, 0, 0]", "[0, 2, 0]", 80, Y, 2.0f},
                      CurveCase{"RotationInDegrees", "rotation", "linear", "[0, 0, 0]", "[0, 90, 0]", 25, Yaw, 45.0f},
                      CurveCase{"Scale", "scale", "linear", "[1, 1, 1]", "[3, 3, 3]", 25, ScaleX, 2.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimTest, AttackClipSwingsShowsTheMuzzleAndFiresItsEvents) {
    Animator* animator = MakeModel();
    ASSERT_TRUE(animator->SetController("Controllers/Slime"));
    animator->SetInteger("AniID", 201);
    const struct {
        int frames;
        bool muzzle;
    } steps[] = {{14, false}, {2, true}, {5, false}};  // 0.28 s, 0.32 s, 0.42 s into the clip
    // The frame counts add up: 14, then 16, then 21 frames since the clip began.
    for (const auto& s : steps) {
        StepFrames(s.frames);
        EXPECT_EQ(muzzle->activeSelf(), s.muzzle) << "after " << s.frames << " more frames";
    }
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"OnAttack_Range:1001", "OnPlaySound3D:Sound/Slime_Shot"}));
}

TEST_F(AnimTest, StateWithoutAKeyPutsThePropertyBackToRest) {
    Animator* animator = MakeModel();
    arm->SetLocalPosition({0, 1, 0});
    ASSERT_TRUE(animator->SetController("Controllers/Slime"));
    animator->SetInteger("AniID", 201);
    StepFrames(15);
    // Euler angles read back as 270 where the clip turned by -90.
    ASSERT_NEAR(arm->localEulerAngles().x, 270.0f, 1e-2f);  // the swing, -90 degrees at 0.3 s
    animator->SetInteger("AniID", 301);
    StepFrames(10);  // the run keys only the body
    // The angle of the whole rotation is zero only when no axis is turned, so this covers more
    // than x.
    EXPECT_NEAR(glm::angle(arm->localRotation()), 0.0f, 1e-4f);
    EXPECT_EQ(arm->localPosition(), Vec3(0, 1, 0));
    EXPECT_FALSE(muzzle->activeSelf());
}

TEST_F(AnimTest, FieldCurvesFadeAndSlideUiElements) {
    GameObject* popup = GameObject::Create("Popup");
    GameObject* panel = GameObject::Create("Panel", &popup->transform());
    auto* rect = panel->AddComponent<RectTransform>();
    auto* image = panel->AddComponent<Image>();
    auto* animator = popup->AddComponent<Animator>();
    // Set up before the controller, so that a complaint logged while the curves are bound is
    // caught.
    LogCapture log;
    ASSERT_TRUE(animator->SetControllerText(OneState(R"({"length": 1, "curves": [
        {"path": "Panel", "component": "Image", "field": "color",
         "keys": [{"time": 0, "value": [1, 1, 1, 0]}, {"time": 1, "value": [1, 1, 1, 1]}]},
        {"path": "Panel", "component": "RectTransform", "field": "anchoredPosition",
         "keys": [{"time": 0, "value": [0, -100]}, {"time": 1, "value": [0, 0]}]},
        {"path": "Panel", "component": "Image", "field": "colour", "keys": [{"time": 0, "value": 1}]}]})")));
    // Halfway through the clip. The misspelt third curve is reported, yet the two good ones still
    // play.
    StepFrames(25);
    EXPECT_NEAR(image->color.a, 0.5f, 1e-4f);
    EXPECT_NEAR(rect->anchoredPosition.y, -50.0f, 1e-3f);
    EXPECT_TRUE(log.Contains("no Image.colour there"));
}

}  // namespace
}  // namespace qv::test
