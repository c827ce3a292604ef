/*
 * Drives animators frame by frame, at 0.02 s a frame, and checks which state they are in, how far
 * it has played and what pose results. Most tests build a controller from inline JSON or load a
 * sample one, then set parameters or call Play, step a number of frames and read the state info.
 * The expected numbers are therefore frame counts turned into seconds and divided by the clip's
 * length. Parameters take effect when frames are stepped, while Play changes the state at once.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "tests/engine/anim/AnimTest.h"

namespace qv::test {
namespace {

// Parameters can be addressed by name or by this hash; the tests mix both forms so that they are
// seen to reach the same value.
constexpr std::int32_t kAniID = StringHash("AniID");

// A parameter value and the state it must lead to. The value 999 expects Idle1, the state the
// controller starts in.
struct AniCase {
    int aniId;
    const char* state;
};

class AniIdTransitions : public AnimTest, public ::testing::WithParamInterface<AniCase> {};

// Checks both hashes of the state info: the short one is made from the state's name alone, the
// full path one from the name behind "Base.", such as "Base.Run".
TEST_P(AniIdTransitions, IntegerParameterPicksTheState) {
    // The sample controller from the data folder, through a template as the game builds it.
    GameObject* slime = InstantiateJson(R"({"name": "Slime", "children": [{"name": "Body", "children": [
        {"name": "Arm", "children": [{"name": "Muzzle", "active": false}]}]}],
        "components": [{"type": "Animator", "controller": "Controllers/Slime"}]})");
    ASSERT_NE(slime, nullptr);
    Animator* animator = slime->GetComponent<Animator>();
    ASSERT_NE(animator->controllerAsset(), nullptr);
    EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("Idle1"));
    StepFrames(3);
    animator->SetInteger(kAniID, GetParam().aniId);
    StepFrames(20);  // past any cross-fade
    EXPECT_EQ(animator->GetInteger("AniID"), GetParam().aniId);
    EXPECT_EQ(animator->GetCurrentStateInfo().nameHash, StringHash(GetParam().state));
    EXPECT_EQ(animator->GetCurrentStateInfo().fullPathHash, StringHash(std::string("Base.") + GetParam().state));
    EXPECT_FALSE(animator->IsInTransition());
}

INSTANTIATE_TEST_SUITE_P(Anim, AniIdTransitions,
                         ::testing::Values(AniCase{101, "Idle1"}, AniCase{201, "Atk1"}, AniCase{301, "Run"},
                                           AniCase{999, "Idle1"}));

// Thirty frames are 0.6 s, so the event at 0.1 s has fired once. The restart sets the time back to
// 0 before any frame is stepped, and ten more frames reach 0.2 s, past the event again, which
// makes two calls.
TEST_F(AnimTest, PlayRestartsTheCurrentStateAndItsEvents) {
    Animator* animator = MakeModel(OneState(R"({"length": 1, "events": [{"time": 0.1, "method": "Ping"}]})"));
    StepFrames(30);
    ASSERT_EQ(probe->Count("Ping"), 1);
    ASSERT_NEAR(animator->GetCurrentStateInfo().normalizedTime, 0.6f, 1e-4f);
    // The request of an unchanged animation value restarts by the current state's own hash.
    animator->Play(animator->GetCurrentStateInfo().fullPathHash, 0);
    EXPECT_EQ(animator->GetCurrentStateInfo().normalizedTime, 0.0f);
    StepFrames(10);
    EXPECT_NEAR(animator->GetCurrentStateInfo().normalizedTime, 0.2f, 1e-4f);
    EXPECT_EQ(probe->Count("Ping"), 2);
}

// No frame is stepped here: Play must show in the state info straight away. A name the controller
// does not know is logged and leaves the current state as it was.
TEST_F(AnimTest, PlayJumpsToAStateAtANormalizedTime) {
    Animator* animator = MakeModel();
    ASSERT_TRUE(animator->SetController("Controllers/Slime"));
    animator->Play("Run", 0.5f);
    EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("Run"));
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo().normalizedTime, 0.5f);
    LogCapture log;
    animator->Play("Fly");
    EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("Run"));
    EXPECT_TRUE(log.Contains("no state \"Fly\""));
}

// A clip's length, speed and looping, with the frame at which it counts as nearly done. For the
// 1.5 s clip, frame 73 stands at 1.46 / 1.5 = 0.973 and frame 74 at 1.48 / 1.5 = 0.987, so 74 is
// the first to reach 0.98.
struct EndCase {
    float length;
    float speed;
    bool loop;
    int frame;  // the first frame (of 0.02 s) whose normalized time is at least 0.98
};

class NormalizedTime : public AnimTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(NormalizedTime, Reaches98PercentAtTheRightFrame) {
    const EndCase& c = GetParam();
    Animator* animator = MakeModel(OneState(
        R"({"length": )" + std::to_string(c.length) + R"(, "loop": )" + (c.loop ? "true" : "false") + "}", c.speed));
    // Checks the frame before and the frame itself, so that arriving one frame early fails as well
    // as arriving one frame late.
    StepFrames(c.frame - 1);
    EXPECT_LT(animator->GetCurrentStateInfo().normalizedTime, 0.98f);
    Step();
    EXPECT_GE(animator->GetCurrentStateInfo().normalizedTime, 0.98f);
    // It keeps counting past the end: loops done plus the fraction.
    StepFrames(c.frame);
    // Twice the frames give about twice the time: 148 frames of the 1.5 s clip are 2.96 s, or
    // 1.97. This holds for clips that do not loop too.
    EXPECT_GT(animator->GetCurrentStateInfo().normalizedTime, 1.9f);
    // The reported length is the clip's own, not divided by the speed: the 0.7 s clip played at
    // speed 3 still says 0.7.
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo().length, c.length);
}

INSTANTIATE_TEST_SUITE_P(Anim, NormalizedTime,
                         ::testing::Values(EndCase{0.5f, 1, false, 25},   // 0.49 s at 0.02 s a frame
                                           EndCase{1.5f, 1, false, 74},   // 1.47 s
                                           EndCase{0.7f, 3, true, 12}));  // 0.686 s at 0.06 s a frame

// Each curve has a single key, so both poses stand still and every change of the arm comes from
// the blend weight alone.
TEST_F(AnimTest, CrossFadeBlendsTwoPoses) {
    Animator* animator = MakeModel(R"({
        "parameters": [{"name": "AniID", "type": "int"}],
        "anyState": [{"to": "Atk", "conditions": [{"param": "AniID", "op": "equals", "value": 201}],
                      "duration": 0.2}],
        "states": [
          {"name": "Idle", "clip": {"length": 1, "loop": true, "curves": [
            {"path": "Body/Arm", "property": "position", "keys": [{"time": 0, "value": [0, 0, 0]}]},
            {"path": "Body/Arm", "property": "rotation", "keys": [{"time": 0, "value": [0, 0, 0]}]}]}},
          {"name": "Atk", "clip": {"length": 1, "curves": [
            {"path": "Body/Arm", "property": "position", "keys": [{"time": 0, "value": [10, 0, 0]}]},
            {"path": "Body/Arm", "property": "rotation", "keys": [{"time": 0, "value": [0, 90, 0]}]}]}}]})");
    StepFrames(5);
    animator->SetInteger(kAniID, 201);
    // The frame counts add up to 1, 5 and 11. The fade of 0.2 s lasts ten frames, so after one
    // frame the weight is 0.1 (x 1, yaw 9), after five it is 0.5 (x 5, yaw 45), and by the
    // eleventh the fade is over and the target pose stands alone.
    const struct {
        int frames;
        float x, yaw;
        bool blending;
    } steps[] = {{1, 1, 9, true}, {4, 5, 45, true}, {6, 10, 90, false}};
    for (const auto& s : steps) {
        StepFrames(s.frames);
        EXPECT_NEAR(arm->localPosition().x, s.x, 1e-3f);
        EXPECT_NEAR(arm->localEulerAngles().y, s.yaw, 1e-2f);
        EXPECT_EQ(animator->IsInTransition(), s.blending);
    }
    EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("Atk"));
}

// During a fade the state being left remains the current one and the target is the next one; code
// that asks only for the current state sees the new one when the fade is done.
TEST_F(AnimTest, CrossFadeReportsBothStates) {
    Animator* animator = MakeModel();
    ASSERT_TRUE(animator->SetController("Controllers/Slime"));
    animator->SetInteger(kAniID, 301);
    StepFrames(2);
    ASSERT_TRUE(animator->IsInTransition());
    EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("Idle1"));
    EXPECT_TRUE(animator->GetNextStateInfo().IsName("Run"));
    EXPECT_NEAR(animator->transitionProgress(), 0.4f, 1e-4f);
}

struct ScaleCase {
    float speed;
    float timeScale;
    bool unscaled;
    float globalTimeScale;
    float expected;  // normalized time of a one-second clip after ten frames of 0.02 s
};

class PlaybackClock : public AnimTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(PlaybackClock, SpeedAndTimeScalesMultiply) {
    const ScaleCase& c = GetParam();
    Animator* animator = MakeModel(OneState(R"({"length": 1})"));
    animator->speed = c.speed;
    animator->timeScale = c.timeScale;
    animator->unscaledTime = c.unscaled;
    Time::SetTimeScale(c.globalTimeScale);
    StepFrames(10);
    EXPECT_NEAR(animator->GetCurrentStateInfo().normalizedTime, c.expected, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Anim, PlaybackClock,
                         ::testing::Values(ScaleCase{1, 1, false, 1, 0.2f},
                                           ScaleCase{1, 0.5f, false, 1, 0.1f},       // a slowed character
                                           ScaleCase{1, 0.001f, false, 1, 0.0002f},  // frozen by ice
                                           ScaleCase{2, 0.5f, false, 1, 0.2f}, ScaleCase{1, 1, false, 0.5f, 0.1f},
                                           ScaleCase{1, 1, false, 0, 0},    // paused game
                                           ScaleCase{1, 1, true, 0, 0.2f},  // a menu under the pause
                                           ScaleCase{1, 0.5f, true, 0, 0.1f}));

// With the global time scale at 0, only the unscaled clock can move this panel. The frame that
// takes the transition already counts for the new state: eight frames give 0.16 / 0.3, about
// 0.533. Ten more make 0.36 s, past the end of the opening, and the panel must rest at exactly
// full size.
TEST_F(AnimTest, PopupStepAnimatesWhileThePauseHolds) {
    GameObject* popup = GameObject::Create("Popup");
    Transform& panel = GameObject::Create("Panel", &popup->transform())->transform();
    auto* animator = popup->AddComponent<Animator>();
    animator->unscaledTime = true;
    ASSERT_TRUE(animator->SetController("Controllers/Popup"));
    Time::SetTimeScale(0);
    Step();
    EXPECT_EQ(panel.localScale(), Vec3(0, 0, 1));
    animator->SetInteger("Step", 1);
    StepFrames(8);  // 0.16 s of the 0.3 s opening
    EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("Open"));
    EXPECT_NEAR(panel.localScale().x, 0.16f / 0.3f, 1e-4f);
    StepFrames(10);
    EXPECT_EQ(panel.localScale(), Vec3(1, 1, 1));
}

// Switching the object off and on drops the state and the parameters together. If the value 201
// survived, the animator would leave Idle1 for the attack again on its next frames. The checks
// come before any step, so the reset must be done by the activation itself.
TEST_F(AnimTest, EnablingAgainStartsFromTheDefaultState) {
    Animator* animator = MakeModel();
    ASSERT_TRUE(animator->SetController("Controllers/Slime"));
    animator->SetInteger(kAniID, 201);
    StepFrames(3);
    ASSERT_TRUE(animator->GetCurrentStateInfo().IsName("Atk1"));
    model->SetActive(false);
    StepFrames(3);
    model->SetActive(true);
    EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("Idle1"));
    EXPECT_EQ(animator->GetInteger(kAniID), 101);
}

// Pieces of JSON for a controller with the states A and B, and whether B must be reached. The
// parameter and the condition are whole objects; the exit time text brings its own leading comma,
// so that an empty one leaves the member out and the JSON stays valid.
struct TransitionCase {
    const char* name;
    const char* parameter;  // its declaration
    const char* condition;
    const char* exitTime;  // "" or an exitTime member
    void (*drive)(Animator&);
    int frames;
    bool taken;
};

class TransitionConditions : public AnimTest, public ::testing::WithParamInterface<TransitionCase> {};

TEST_P(TransitionConditions, TakeTheTransitionOnlyWhenTheyHold) {
    const TransitionCase& c = GetParam();
    Animator* animator = MakeModel(std::string(R"({"parameters": [)") + c.parameter + R"(],
        "states": [{"name": "A", "clip": {"length": 1, "loop": true},
                    "transitions": [{"to": "B", "conditions": [)" +
                                   c.condition + "]" + c.exitTime + R"(}]},
                   {"name": "B", "clip": {"length": 1}}]})");
    c.drive(*animator);
    StepFrames(c.frames);
    EXPECT_EQ(animator->GetCurrentStateInfo().IsName("B"), c.taken);
}

// Pairs of cases sit on both sides of a limit: 0.6 is greater than 0.5, but 0.5 is not. Where the
// drive function does nothing, the parameter's default decides: Step stays 0, so "notEquals 0"
// fails. For the exit time, 25 frames bring the one-second clip to 0.5, which is not yet past the
// point, while 27 frames reach 0.54.
INSTANTIATE_TEST_SUITE_P(
    Anim, TransitionConditions,
    ::testing::Values(
        TransitionCase{"FloatGreater", R"({"name": "Speed", "type": "float"})",
                       R"({"param": "Speed", "op": "greater", "value": 0.5})", "",
                       [](Animator& a) { a.SetFloat("Speed", 0.6f); }, 2, true},
        TransitionCase{"FloatNotGreater", R"({"name": "Speed", "type": "float"})",
                       R"({"param": "Speed", "op": "greater", "value": 0.5})", "",
                       [](Animator& a) { a.SetFloat("Speed", 0.5f); }, 2, false},
        TransitionCase{"IntLess", R"({"name": "Hp", "type": "int", "default": 10})",
                       R"({"param": "Hp", "op": "less", "value": 1})", "", [](Animator& a) { a.SetInteger("Hp", 0); },
                       2, true},
        TransitionCase{"IntNotEquals", R"({"name": "Step", "type": "int"})",
                       R"({"param": "Step", "op": "notEquals", "value": 0})", "", [](Animator&) {}, 2, false},
        TransitionCase{"BoolFalse", R"({"name": "Alive", "type": "bool", "default": true})",
                       R"({"param": "Alive", "op": "false"})", "", [](Animator& a) { a.SetBool("Alive", false); }, 2,
                       true},
        TransitionCase{"Trigger", R"({"name": "Hit", "type": "trigger"})", R"({"param": "Hit"})", "",
                       [](Animator& a) { a.SetTrigger("Hit"); }, 2, true},
        TransitionCase{"TriggerReset", R"({"name": "Hit", "type": "trigger"})", R"({"param": "Hit"})", "",
                       [](Animator& a) {
                           // Both calls come before the first frame, so no transition gets to see
                           // the trigger set.
                           a.SetTrigger("Hit");
                           a.ResetTrigger("Hit");
                       },
                       2, false},
        // An exit time of a looping state waits for its playback to pass that point.
        TransitionCase{"BeforeExitTime", R"({"name": "Go", "type": "bool", "default": true})",
                       R"({"param": "Go", "op": "true"})", R"(, "exitTime": 0.5)", [](Animator&) {}, 25, false},
        TransitionCase{"AfterExitTime", R"({"name": "Go", "type": "bool", "default": true})",
                       R"({"param": "Go", "op": "true"})", R"(, "exitTime": 0.5)", [](Animator&) {}, 27, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The transition starts from any state and may enter its own target, so a trigger that stayed set
// would restart "Hit" again and again.
TEST_F(AnimTest, TriggerIsUsedUpByItsTransition) {
    Animator* animator = MakeModel(R"({"parameters": [{"name": "Hit", "type": "trigger"}],
        "anyState": [{"to": "Hit", "conditions": [{"param": "Hit"}], "toSelf": true}],
        "states": [{"name": "Idle", "clip": {"length": 1}}, {"name": "Hit", "clip": {"length": 1}}]})");
    animator->SetTrigger("Hit");
    StepFrames(10);
    // Taken once: the state was not restarted on every frame.
    EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("Hit"));
    // Ten frames of 0.02 s in a one-second clip: the time has run on from the single entry.
    // Restarts would have kept it near 0.
    EXPECT_NEAR(animator->GetCurrentStateInfo().normalizedTime, 0.2f, 1e-4f);
}

// Three wrong calls give two warnings: the unknown "Speed" is reported for the first call only,
// and setting a float on an int parameter is a report of its own. Reading the unknown parameter
// gives 0 and adds no warning, and "AniID" keeps its default of 101.
TEST_F(AnimTest, UnknownParameterIsReportedOnceAndIgnored) {
    Animator* animator = MakeModel();
    ASSERT_TRUE(animator->SetController("Controllers/Slime"));
    LogCapture log;
    animator->SetInteger("Speed", 3);
    animator->SetInteger("Speed", 4);
    animator->SetFloat(kAniID, 2.0f);
    EXPECT_EQ(animator->GetInteger("Speed"), 0);
    EXPECT_EQ(animator->GetInteger(kAniID), 101);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_TRUE(log.Contains("parameter \"AniID\" is of type int"));
}

}  // namespace
}  // namespace qv::test
