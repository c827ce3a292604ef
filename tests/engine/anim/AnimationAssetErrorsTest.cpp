/*
 * Checks how broken clips and controllers are refused and what the errors say. A table of
 * malformed JSON texts goes straight to the two parsers, and each message must name the file and
 * the JSON path of the fault. Two more tests load a broken controller from the test data, first
 * through the cache's loader and then through an animator, which must log the errors and stay
 * without a state. The last test guards the opposite side: times equal to the clip's length are
 * accepted.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimationAssets.h"
#include "tests/engine/anim/AnimTest.h"

namespace qv::test {
namespace {

// One malformed text and a part of the message it must raise. The flag picks the parser: true for
// a controller, false for a clip. The name ends up in the test's name, so it must be unique and
// hold only letters, digits and underscores.
struct BrokenCase {
    const char* name;
    bool controller;
    const char* json;
    const char* message;
};

class BrokenAssets : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenAssets, NameTheFileAndTheJsonPath) {
    const BrokenCase& c = GetParam();
    // The text itself is parsed; "test.json" is just the label that the messages must begin with.
    const std::vector<std::string> errors =
        c.controller ? ParseController(c.json, "test.json").errors : ParseClip(c.json, "test.json").errors;
    ASSERT_FALSE(errors.empty());
    // The errors are joined so that the expected message may stand anywhere among them. Further
    // errors do not fail a case, and a failure prints the whole list.
    std::string all;
    for (const std::string& e : errors) all += e + "\n";
    EXPECT_NE(all.find(c.message), std::string::npos) << all;
}

// Indices in the paths count from zero: in KeysOutOfOrder the second key, at 0.2 after 0.5, is
// /curves/0/keys/1/time. The number cases lie just past what the type can hold or mean:
// 10000000000 is above the int maximum of 2147483647, and 1e300 is above the float maximum of
// about 3.4e38. InlineClipError shows that a clip written inside a controller reports its own path
// behind the state's, so /length becomes /states/0/clip/length.
INSTANTIATE_TEST_SUITE_P(
    Anim, BrokenAssets,
    ::testing::Values(
        BrokenCase{"NotJson", false, R"({"length": 1,)", "test.json: not valid JSON"},
        BrokenCase{"NoLength", false, R"({"loop": true})", "test.json: /: \"length\" is missing"},
        BrokenCase{"ZeroLength", false, R"({"length": 0})", "test.json: /length: a clip's length must be above zero"},
        BrokenCase{
            "UnknownProperty", false,
            R"({"length": 1, "curves": [{"path": "A", "property": "colour", "keys": [{"time": 0, "value": [0,0,0]}]}]})",
            "test.json: /curves/0/property: unknown property \"colour\""},
        BrokenCase{"KeysOutOfOrder", false,
                   R"({"length": 1, "curves": [{"property": "scale", "keys": [
                       {"time": 0.5, "value": [1,1,1]}, {"time": 0.2, "value": [2,2,2]}]}]})",
                   "test.json: /curves/0/keys/1/time: keys must come in increasing time order"},
        BrokenCase{"ShortVector", false,
                   R"({"length": 1, "curves": [{"property": "position", "keys": [{"time": 0, "value": [1, 2]}]}]})",
                   "test.json: /curves/0/keys/0/value: expected an array of three numbers"},
        BrokenCase{"KeyPastTheEnd", false,
                   R"({"length": 1, "curves": [{"property": "active", "keys": [{"time": 2, "value": true}]}]})",
                   "test.json: /curves/0/keys/0/time: time 2.000000 lies outside the clip"},
        BrokenCase{"FieldWidthChanges", false,
                   R"({"length": 1, "curves": [{"component": "Image", "field": "color", "keys": [
                       {"time": 0, "value": [1, 1, 1, 1]}, {"time": 1, "value": 0.5}]}]})",
                   "test.json: /curves/0/keys/1/value: every key of a curve has the same number of values (4)"},
        BrokenCase{"IntOutOfRange", false,
                   R"({"length": 1, "events": [{"time": 0, "method": "M", "int": 10000000000}]})",
                   "test.json: /events/0/int: expected an integer, got a number out of the int range"},
        BrokenCase{"FloatOutOfRange", false, R"({"length": 1, "events": [{"time": 0, "method": "M", "float": 1e300}]})",
                   "test.json: /events/0/float: the number is out of the float range"},
        BrokenCase{"FractionForInt", false, R"({"length": 1, "events": [{"time": 0, "method": "M", "int": 1.5}]})",
                   "test.json: /events/0/int: expected an integer, got a fraction"},
        BrokenCase{"TwoArguments", false,
                   R"({"length": 1, "events": [{"time": 0, "method": "M", "int": 1, "string": "x"}]})",
                   "test.json: /events/0: an event carries at most one argument"},
        BrokenCase{"NoStates", true, R"({"states": []})", "test.json: /states: a controller needs at least one state"},
        BrokenCase{"MissingTarget", true,
                   R"({"states": [{"name": "A", "clip": {"length": 1}, "transitions": [{"to": "B", "exitTime": 1}]}]})",
                   "test.json: /states/0/transitions/0/to: no state \"B\""},
        BrokenCase{"UnknownParameter", true,
                   R"({"anyState": [{"to": "A", "conditions": [{"param": "AniID", "op": "equals", "value": 1}]}],
                       "states": [{"name": "A", "clip": {"length": 1}}]})",
                   "test.json: /anyState/0/conditions/0/param: no parameter \"AniID\""},
        BrokenCase{"OpOfAnotherType", true,
                   R"({"parameters": [{"name": "Dead", "type": "bool"}],
                       "anyState": [{"to": "A", "conditions": [{"param": "Dead", "op": "greater", "value": 1}]}],
                       "states": [{"name": "A", "clip": {"length": 1}}]})",
                   "test.json: /anyState/0/conditions/0/op: \"greater\" does not apply to a bool parameter"},
        BrokenCase{"NoConditionNorExitTime", true,
                   R"({"states": [{"name": "A", "clip": {"length": 1}, "transitions": [{"to": "A"}]}]})",
                   "test.json: /states/0/transitions/0: a transition needs conditions or an exit time"},
        BrokenCase{"InlineClipError", true, R"({"states": [{"name": "A", "clip": {"length": -1}}]})",
                   "test.json: /states/0/clip/length: a clip's length must be above zero"},
        BrokenCase{"TypoInKey", true, R"({"states": [{"name": "A", "clip": {"length": 1}, "sped": 2}]})",
                   "test.json: /states/0/sped: unknown key"}),
    [](const auto& info) { return std::string(info.param.name); });

// The whole list is compared, so number and order count: first the controller's line, which says
// where the clip is referred to, then the clip file's own line, which says what is wrong in it.
TEST_F(AnimTest, BrokenClipFileFailsItsControllerWithBothPaths) {
    const ControllerLoadResult result = AnimatorControllers::TryLoad("Controllers/BrokenClip");
    EXPECT_EQ(result.asset, nullptr);
    EXPECT_EQ(result.errors,
              (std::vector<std::string>{
                  "Controllers/BrokenClip.json: /states/0/clip: clip \"Clips/Broken\" could not be loaded",
                  "Clips/Broken.json: /curves/0/keys/1/time: keys must come in increasing time order"}));
}

// The capture starts before the loads, since it has to hold what both failed calls log. The later
// calls show that setting a parameter, playing a state and stepping frames do no harm without a
// controller.
TEST_F(AnimTest, AnimatorWithABrokenControllerLogsAndStandsStill) {
    LogCapture log;
    Animator* animator = MakeModel();
    EXPECT_FALSE(animator->SetController("Controllers/BrokenClip"));
    EXPECT_FALSE(animator->SetController("Controllers/Missing"));
    animator->SetInteger("AniID", 1);
    animator->Play("Idle");
    StepFrames(5);
    // A name hash of 0 is how an animator without a current state answers.
    EXPECT_EQ(animator->GetCurrentStateInfo().nameHash, 0);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_TRUE(log.Contains("Clips/Broken.json: /curves/0/keys/1/time"));
    EXPECT_TRUE(log.Contains("Animator controller not found: Controllers/Missing"));
}

}  // namespace
}  // namespace qv::test

namespace qv::test {
namespace {

// The same decimal text serves as length, last key time and event time. Most of these values have
// no exact binary form: 0.35 rounded to float is about 0.349999994, less than 0.35 as a double. A
// range check that mixed the two precisions would put the last key outside its own clip. The
// length 1 is exact and serves as the plain case.
TEST(ClipTimes, KeysAndEventsAtTheClipsOwnLengthAreInside) {
    for (const char* length : {"0.35", "0.45", "0.9", "1"}) {
        const std::string json =
            std::string(R"({"length": )") + length +
            R"(, "curves": [{"property": "scale", "keys": [{"time": 0, "value": [1,1,1]}, {"time": )" + length +
            R"(, "value": [2,2,2]}]}], "events": [{"time": )" + length + R"(, "method": "OnEnd"}]})";
        EXPECT_TRUE(ParseClip(json, "test.json").errors.empty()) << length;
    }
}

}  // namespace
}  // namespace qv::test
