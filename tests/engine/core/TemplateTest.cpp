/*
 * Builds object trees from JSON templates and checks the result against two components registered
 * here. Registration maps JSON keys to members and names the methods that action lists may call.
 * The good templates show that fields, links between objects and method bindings are in place by
 * the time Awake runs, even under a parent that is already live. The bad ones show that a failed
 * template returns null, logs the JSON path of the fault and leaves no objects behind.
 */
#include <gmock/gmock.h>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Component.h"
#include "tests/support/EngineTest.h"

namespace qv::test {

// Registered under its class name, like every component the game's templates use.
class Turret : public Component {
public:
    enum class Mode { Idle, Aim, Fire };
    // A struct used inside a component field. It lists its own keys, so an array element such as
    // {"len": 1} is rejected with a path that reaches into the element.
    struct Barrel {
        float length = 1;
        Ref<GameObject> muzzle;
        static void DescribeFields(StructBuilder<Barrel>& b) {
            b.Field("length", &Barrel::length).Field("muzzle", &Barrel::muzzle);
        }
    };

    float range = 5;
    int ammo = 0;
    bool armed = false;
    std::string label;
    Vec3 offset{0, 0, 0};
    Vec4 tint{1, 1, 1, 1};
    Mode mode = Mode::Idle;
    Ref<GameObject> head;
    Ref<Turret> partner;
    std::vector<Barrel> barrels;
    ActionList onFire;

    int reloads = 0;
    int lastArg = 0;
    // Copies range during Awake to show the order of creation. After the template sets 7.5, a
    // value of -1 would mean Awake never ran, and 5 would mean it ran before the fields were
    // filled in.
    float awakeRange = -1;
    void Reload() { ++reloads; }
    void ReloadBy(int n) { lastArg = n; }
    void Awake() override { awakeRange = range; }
};

// The quoted names are the keys and method names a template may use. A member left out here, such
// as reloads, cannot be set from JSON: an unknown key fails the whole template instead of being
// skipped. A method has to be listed too before an action list can bind it.
QV_COMPONENT(Turret) {
    t.Field("range", &Turret::range)
        .Field("ammo", &Turret::ammo)
        .Field("armed", &Turret::armed)
        .Field("label", &Turret::label)
        .Field("offset", &Turret::offset)
        .Field("tint", &Turret::tint)
        .Field("mode", &Turret::mode)
        .Field("head", &Turret::head)
        .Field("partner", &Turret::partner)
        .Field("barrels", &Turret::barrels)
        .Field("onFire", &Turret::onFire)
        .Method("Reload", &Turret::Reload)
        .Method("ReloadBy", &Turret::ReloadBy);
}

// Notes what its creation could see of the tree it was made in.
class Census : public Component {
public:
    Ref<GameObject> head;
    // Starts at -1 so that an Awake that never ran can be told apart from one that found no
    // children.
    int childrenAtAwake = -1;
    bool headAtAwake = false;
    void Awake() override {
        childrenAtAwake = static_cast<int>(transform().children().size());
        headAtAwake = static_cast<bool>(head);
    }
};

QV_COMPONENT(Census) { t.Field("head", &Census::head); }

namespace {

// The paths in head, partner and muzzle start at the object that holds the component. They point
// to children that appear later in the same text, so links can be resolved only once the tree
// exists. A path can fill a component reference as well: partner names the object Body and
// receives the Turret on it.
constexpr const char* kTurret = R"({
  "name": "Turret", "layer": 9, "tag": "Enemy",
  "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0]},
  "components": [{"type": "Turret", "range": 7.5, "ammo": 12, "armed": true, "label": "포탑",
                  "offset": [0, 1, 0], "tint": "#ff000080", "mode": 2, "head": "Body/Head",
                  "partner": "Body", "barrels": [{"length": 2, "muzzle": "Body/Head"}],
                  "onFire": [{"target": "", "method": "Reload"}, {"target": "Body", "method": "ReloadBy", "arg": 3}]}],
  "children": [{"name": "Body", "components": [{"type": "Turret"}],
                "children": [{"name": "Head", "active": false}]}]
})";

class TemplateTest : public EngineTest {};

TEST_F(TemplateTest, FieldsLinksAndBindingsAreSetBeforeAwake) {
    GameObject* go = InstantiateJson(kTurret);
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->layer(), 9);
    EXPECT_EQ(go->tag(), "Enemy");
    EXPECT_NEAR(go->transform().position().y, 2, 1e-5);
    auto* t = go->GetComponent<Turret>();
    ASSERT_NE(t, nullptr);
    EXPECT_FLOAT_EQ(t->awakeRange, 7.5f);
    EXPECT_EQ(t->ammo, 12);
    EXPECT_TRUE(t->armed);
    EXPECT_EQ(t->label, "포탑");
    // The JSON holds the number 2, which is Fire because the enumerators count from 0.
    EXPECT_EQ(t->mode, Turret::Mode::Fire);
    // The last two hex digits of #ff000080 are alpha: 0x80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(t->tint.a, 128 / 255.0, 1e-4);
    GameObject* head = &go->transform().Find("Body/Head")->gameObject();
    EXPECT_EQ(t->head.get(), head);
    EXPECT_FALSE(head->activeSelf());
    EXPECT_EQ(t->partner.get(), go->transform().Find("Body")->gameObject().GetComponent<Turret>());
    ASSERT_EQ(t->barrels.size(), 1u);
    EXPECT_EQ(t->barrels[0].muzzle.get(), head);

    // Runs both bindings in the list: Reload on this Turret, and ReloadBy on the partner's with
    // the 3 stored in the template.
    t->onFire.Invoke();
    EXPECT_EQ(t->reloads, 1);
    EXPECT_EQ(t->partner->lastArg, 3);
    EXPECT_EQ(TypeRegistry::Invoke(*go, "Reload"), 1);
    EXPECT_EQ(t->reloads, 2);
}

TEST_F(TemplateTest, MadeUnderALiveParentItWakesWithItsWholeTree) {
    GameObject* holder = GameObject::Create("Holder");
    GameObject* go = InstantiateJson(R"({"name": "Unit", "components": [{"type": "Census", "head": "Body/Head"}],
        "children": [{"name": "Body", "children": [{"name": "Head"}]}, {"name": "Legs"}]})",
                                     &holder->transform());
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->transform().parent(), &holder->transform());
    auto* census = go->GetComponent<Census>();
    // Body and Legs are counted; Head is a grandchild. Waking each object as it was attached to
    // the live holder would give a smaller number here.
    EXPECT_EQ(census->childrenAtAwake, 2);
    EXPECT_TRUE(census->headAtAwake);
}

// The message is matched as a part of the logged text, so some cases leave out the "inline: "
// prefix. The name becomes part of the test's name, so it must be unique and use only letters,
// digits and underscores.
struct BadTemplate {
    const char* name;
    const char* json;
    const char* message;
};

class TemplateErrorTest : public TemplateTest, public ::testing::WithParamInterface<BadTemplate> {};

TEST_P(TemplateErrorTest, FailsWithFileAndPathAndLeavesNothingBehind) {
    // Counted before the attempt, so objects made before the fault was found and not removed again
    // would show up as a difference.
    const std::size_t before = engine.objectCount();
    LogCapture log;
    EXPECT_EQ(InstantiateJson(GetParam().json), nullptr);
    EXPECT_TRUE(log.Contains(GetParam().message)) << (log.Errors().empty() ? "" : log.Errors().front());
    EXPECT_EQ(engine.objectCount(), before);
}

// Paths use JSON pointer form with indexes from 0, so /children/0/components/0/type is the type of
// the first component of the first child. The numeric cases fail for different reasons: 1.5 is not
// whole, 10000000000 is above the int maximum of 2147483647, and 1e300 is beyond even float, whose
// maximum is about 3.4e38.
INSTANTIATE_TEST_SUITE_P(
    Errors, TemplateErrorTest,
    ::testing::Values(
        BadTemplate{"not_json", R"({"name": )", "inline: not valid JSON"},
        BadTemplate{"unknown_type", R"({"children": [{"components": [{"type": "Nope"}]}]})",
                    "inline: /children/0/components/0/type: unknown component type \"Nope\""},
        BadTemplate{"unknown_field", R"({"components": [{"type": "Turret", "rnage": 1}]})",
                    "inline: /components/0/rnage: unknown field \"rnage\" of Turret"},
        BadTemplate{"wrong_type", R"({"components": [{"type": "Turret", "ammo": "many"}]})",
                    "inline: /components/0/ammo: expected a number, got a string"},
        BadTemplate{"fraction_for_int", R"({"components": [{"type": "Turret", "ammo": 1.5}]})",
                    "/components/0/ammo: expected an integer"},
        BadTemplate{"int_out_of_range", R"({"components": [{"type": "Turret", "ammo": 10000000000}]})",
                    "/components/0/ammo: the number 1e+10 is out of range for this field"},
        BadTemplate{
            "arg_out_of_range",
            R"({"components": [{"type": "Turret", "onFire": [{"target": "", "method": "Reload", "arg": 1e300}]}]})",
            "\"arg\" must be a string or a number within the int or float range"},
        BadTemplate{"missing_link", R"({"components": [{"type": "Turret", "head": "No/Such"}]})",
                    "inline: /components/0/head: no object at path \"No/Such\""},
        BadTemplate{"bad_struct_field", R"({"components": [{"type": "Turret", "barrels": [{"len": 1}]}]})",
                    "/components/0/barrels/0/len: unknown field \"len\""},
        BadTemplate{"unknown_method",
                    R"({"components": [{"type": "Turret", "onFire": [{"target": "", "method": "Fly"}]}]})",
                    "no component of the target has a method \"Fly\""},
        BadTemplate{"bad_layer", R"({"layer": 40})", "inline: /layer: expected a layer number from 0 to 31"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qv::test
