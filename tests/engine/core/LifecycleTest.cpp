/*
 * Runs components through their life and checks the order of their callbacks, then the hierarchy
 * lookups and transforms that rest on the same objects. Recorder writes each callback into one
 * shared journal, and a test steps frames and takes the journal to compare it. Taking empties it,
 * so each comparison covers only what happened since the last one. Most steps are 0.02 s, the
 * length of one fixed step, so a normal frame holds one fixed update.
 */
#include <gmock/gmock.h>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Component.h"
#include "tests/support/EngineTest.h"

namespace qv::test {
namespace {

// A static inside a function is built on first use, and recorders created in the middle of a frame
// can reach it without being handed a pointer.
std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

// Notes every callback as label:event, so that entries of several recorders in one journal can be
// told apart.
class Recorder : public Component {
public:
    explicit Recorder(std::string name = "r") : label(std::move(name)) {}
    std::string label;
    void Awake() override { Note("created"); }
    void OnEnable() override { Note("enabled"); }
    void Start() override { Note("started"); }
    void FixedUpdate() override { Note("fixed"); }
    void Update() override { Note("frame"); }
    void LateUpdate() override { Note("after-frame"); }
    void OnDisable() override { Note("disabled"); }
    void OnDestroy() override { Note("destroyed"); }

private:
    void Note(const char* what) { Journal().push_back(label + ":" + what); }
};

// Creates an object from inside Update, when the frame is already under way. The flag limits this
// to the first update; otherwise each frame would add another recorder.
class Spawner : public Component {
public:
    void Update() override {
        if (spawned_) return;
        spawned_ = true;
        GameObject* child = GameObject::Create("late");
        child->AddComponent<Recorder>("late");
    }

private:
    bool spawned_ = false;
};

class LifecycleTest : public EngineTest {
protected:
    // The journal outlives the tests, so entries left by an earlier one must go first.
    LifecycleTest() { Journal().clear(); }
    // Returns the entries and leaves an empty journal in a single step.
    std::vector<std::string> Take() { return std::exchange(Journal(), {}); }
};

using ::testing::ElementsAre;

// Creation and enabling happen at once inside AddComponent, while the start waits for the next
// frame. A destroyed object still gets its full last frame before the two closing notices.
TEST_F(LifecycleTest, ObjectCreatedAtStartRunsTheWholeOrder) {
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Recorder>();
    EXPECT_THAT(Take(), ElementsAre("r:created", "r:enabled"));
    Step(0.02);
    EXPECT_THAT(Take(), ElementsAre("r:started", "r:fixed", "r:frame", "r:after-frame"));
    GameObject::Destroy(go);
    EXPECT_TRUE(Take().empty()) << "destruction waits for the end of the frame";
    Step(0.02);
    EXPECT_THAT(Take(), ElementsAre("r:fixed", "r:frame", "r:after-frame", "r:disabled", "r:destroyed"));
}

TEST_F(LifecycleTest, ObjectCreatedDuringAFrameStartsOnTheNextFrame) {
    GameObject::Create("spawner")->AddComponent<Spawner>();
    Step(0.02);
    // The late object is created and enabled on the spot but gets no start, update or late update
    // in the frame that made it.
    EXPECT_THAT(Take(), ElementsAre("late:created", "late:enabled"));
    Step(0.02);
    EXPECT_THAT(Take(), ElementsAre("late:started", "late:fixed", "late:frame", "late:after-frame"));
}

TEST_F(LifecycleTest, InactiveObjectIsCreatedWhenFirstActivated) {
    GameObject* go = GameObject::Create("a");
    go->SetActive(false);
    go->AddComponent<Recorder>();
    Step(0.02);
    EXPECT_TRUE(Take().empty());
    go->SetActive(true);
    EXPECT_THAT(Take(), ElementsAre("r:created", "r:enabled"));
    Step(0.02);
    EXPECT_THAT(Take(), ElementsAre("r:started", "r:fixed", "r:frame", "r:after-frame"));
    go->SetActive(false);
    go->SetActive(true);
    // Going off and on again repeats neither creation nor start; those happen once in a
    // component's life.
    EXPECT_THAT(Take(), ElementsAre("r:disabled", "r:enabled"));
}

TEST_F(LifecycleTest, DestroyNoticesRunChildrenFirstAndHandlesReadEmpty) {
    GameObject* parent = GameObject::Create("parent");
    parent->AddComponent<Recorder>("parent");
    GameObject* child = GameObject::Create("child", &parent->transform());
    child->AddComponent<Recorder>("child");
    Ref<GameObject> parentRef(parent), childRef(child);
    Step(0.02);
    Take();
    GameObject::Destroy(parent);
    EXPECT_TRUE(parentRef) << "still there until the end of the frame";
    Step(0.02);
    std::vector<std::string> journal = Take();
    // Both recorders also log their normal updates in this frame. Only the last four entries are
    // compared, so the order of those updates between parent and child is left open.
    std::vector<std::string> notices(journal.end() - 4, journal.end());
    EXPECT_THAT(notices, ElementsAre("child:disabled", "child:destroyed", "parent:disabled", "parent:destroyed"));
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    // A handle to a destroyed object also compares equal to null, not just false.
    EXPECT_TRUE(childRef == nullptr);
}

TEST_F(LifecycleTest, DisabledComponentSkipsUpdatesButKeepsItsObject) {
    GameObject* go = GameObject::Create("a");
    Recorder* r = go->AddComponent<Recorder>();
    Step(0.02);
    Take();
    // The notice comes once, and the frame after it adds nothing.
    r->SetEnabled(false);
    Step(0.02);
    EXPECT_THAT(Take(), ElementsAre("r:disabled"));
}

TEST_F(LifecycleTest, FixedStepsFollowScaledTime) {
    GameObject::Create("a")->AddComponent<Recorder>();
    Step(0.02);
    Take();
    engine.clock().timeScale = 0.5f;
    StepFrames(4, 0.02);  // 0.04 s of game time: two fixed steps
    auto journal = Take();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "r:fixed"), 2);
    // At scale zero frames still run, so updates go on while fixed steps stop.
    engine.clock().timeScale = 0;
    StepFrames(4, 0.02);
    journal = Take();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "r:fixed"), 0);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "r:frame"), 4);
}

TEST_F(LifecycleTest, EverySceneStartsItsFixedStepsAfreshWhateverRanBefore) {
    // Frames of 1/30 s against fixed steps of 0.02 s: one or two steps a frame, in a pattern that depends
    // on where the step clock stood when the scene came.
    std::vector<std::vector<long>> patterns;
    for (const int framesBefore : {0, 1, 2, 4}) {
        // Leaves a different remainder on the step clock each round: one frame of 0.0333 s spends
        // 0.02 and keeps 0.0133, two frames keep 0.0067. Loading the scene has to discard it.
        StepFrames(framesBefore, 1.0 / 30.0);
        ASSERT_TRUE(LoadSceneJson("Stage", R"({"name": "Stage", "objects": []})"));
        // The recorder of the round before must have gone with its scene, or its fixed steps would
        // be counted too.
        GameObject::Create("a")->AddComponent<Recorder>();
        Take();
        std::vector<long> steps;
        for (int frame = 0; frame < 6; ++frame) {
            Step(1.0 / 30.0);
            const auto journal = Take();
            steps.push_back(std::count(journal.begin(), journal.end(), "r:fixed"));
        }
        patterns.push_back(steps);
    }
    for (const auto& steps : patterns) EXPECT_EQ(steps, patterns.front());
}

TEST_F(LifecycleTest, ComponentLookupsOnObjectChildrenAndParents) {
    GameObject* root = GameObject::Create("root");
    GameObject* mid = GameObject::Create("mid", &root->transform());
    GameObject* leaf = GameObject::Create("leaf", &mid->transform());
    Recorder* onLeaf = leaf->AddComponent<Recorder>();
    Recorder* onRoot = root->AddComponent<Recorder>();
    EXPECT_EQ(mid->GetComponentInChildren<Recorder>(), onLeaf);
    EXPECT_EQ(mid->GetComponentInParent<Recorder>(), onRoot);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>().size(), 2u);
    leaf->SetActive(false);
    // Inactive objects are left out unless the argument asks for them.
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>().size(), 1u);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 2u);
    EXPECT_EQ(root->transform().Find("mid/leaf"), &leaf->transform());
}

TEST(TransformTest, WorldPoseFollowsParentAndReparentingKeepsIt) {
    // There is no fixture here, so the engine is created before the first object.
    Engine engine;
    GameObject* parent = GameObject::Create("p");
    GameObject* child = GameObject::Create("c", &parent->transform());
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetEulerAngles({0, 90, 0});
    child->transform().SetLocalPosition({0, 0, 1});
    // A yaw of 90 degrees turns the child's local +z into +x, so it stands at 10 + 1 = 11.
    const Vec3 world = child->transform().position();
    EXPECT_NEAR(world.x, 11, 1e-4);
    EXPECT_NEAR(world.z, 0, 1e-4);
    // The second argument keeps the world pose, so the parent's 90 degrees become the child's own.
    child->transform().SetParent(nullptr, true);
    EXPECT_NEAR(glm::distance(child->transform().position(), world), 0, 1e-4);
    EXPECT_NEAR(child->transform().eulerAngles().y, 90, 1e-3);
}

// Cached world values and versions of a three-deep chain, read and changed in every order.
TEST(TransformTest, DescendantsSeeEveryChangeOfAnAncestor) {
    Engine engine;
    GameObject* root = GameObject::Create("root");
    GameObject* mid = GameObject::Create("mid", &root->transform());
    GameObject* leaf = GameObject::Create("leaf", &mid->transform());
    leaf->transform().SetLocalPosition({0, 0, 1});
    Transform& t = leaf->transform();
    auto seen = t.version();
    // Compares with the version last seen and then remembers the new one, so a second call without
    // a move in between returns false.
    const auto changed = [&] {
        const bool differs = t.version() != seen;
        seen = t.version();
        return differs;
    };
    for (int i = 1; i <= 3; ++i) {
        root->transform().SetPosition({float(i), 0, 0});
        // The second write finds the descendants already marked as stale and must still take
        // effect.
        root->transform().SetPosition({float(i) * 10, 0, 0});  // twice before any read
        EXPECT_NEAR(glm::distance(t.position(), Vec3(i * 10.0f, 0, 0)), 1, 1e-4) << "one unit from the root";
        EXPECT_TRUE(changed());
        mid->transform().SetLocalEulerAngles({0, 90.0f * i, 0});
        // A quaternion and its negative are the same rotation, so the absolute dot product is
        // compared with 1.
        EXPECT_NEAR(std::fabs(glm::dot(t.rotation(), EulerDegrees({0, 90.0f * i, 0}))), 1, 1e-5);
        EXPECT_TRUE(changed());
        EXPECT_FALSE(changed()) << "nothing moved";
    }
    root->transform().SetEulerAngles({0, 45, 0});
    (void)t.rotation();  // only rotations read: the world matrices stay dropped
    // The rotation was cached again by the read above while the matrices stayed stale. This change
    // must still reach the rotation, or the leaf would keep the 45 degree answer.
    root->transform().SetEulerAngles({0, 90, 0});
    EXPECT_NEAR(std::fabs(glm::dot(t.rotation(), Quat(1, 0, 0, 0))), 1, 1e-5) << "90 + 270 degrees";
}

}  // namespace
}  // namespace qv::test

namespace qv::test {
namespace {

// Counts the components of its own type at and below its object while it wakes, itself included.
class ChildCounter : public Component {
public:
    std::size_t seenAtAwake = 0;
    void Awake() override { seenAtAwake = gameObject().GetComponentsInChildren<ChildCounter>().size(); }
};

}  // namespace

// Makes the type known by name, so that the JSON template below can create it. Recorder does
// without this because it is only added from code.
QV_COMPONENT(ChildCounter) {}

namespace {

// If the root woke before its children were attached, it would count only itself. The inactive
// child stays out of the count.
TEST_F(LifecycleTest, AwakeOfATemplateRootSeesItsActiveChildren) {
    GameObject* root = InstantiateJson(R"({"components": [{"type": "ChildCounter"}],
        "children": [{"components": [{"type": "ChildCounter"}]}, {"active": false, "components": [{"type": "ChildCounter"}]}]})");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetComponent<ChildCounter>()->seenAtAwake, 2u) << "itself and the active child";
}

}  // namespace
}  // namespace qv::test
