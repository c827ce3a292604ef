/*
 * Loads scenes from the test data folder, in one blocking call and spread over frames, and checks
 * what a missing or malformed scene leaves behind. The fixture points the shared resource root at
 * the test assets and puts the real one back when it is destroyed. The async test starts a
 * coroutine on an object that outlives the scene change, steps frames, then reads the progress it
 * recorded.
 */
#include <gmock/gmock.h>

#include "engine/core/Component.h"
#include "tests/support/EngineTest.h"

namespace qv::test {
namespace {

class SceneFilesTest : public EngineTest {
protected:
    SceneFilesTest() { Resources::SetRoot(QV_TEST_DATA_DIR "/assets"); }
    ~SceneFilesTest() override { Resources::SetRoot(QV_ASSETS_DIR); }
};

class Loader : public Component {
public:
    std::vector<float> progress;
    bool done = false;
    void Load(const std::string& name) { StartRoutine(Run(name)); }

private:
    // Takes the name by value: the coroutine outlives the call to Load, and a reference would
    // dangle once the caller's temporary string is gone.
    Routine Run(std::string name) {
        auto op = Engine::Get().scenes().LoadSceneAsync(name);
        while (!op->isDone()) {
            // Waiting before sampling means each entry is taken after a frame, so the final 1.0 is
            // recorded before the loop sees isDone.
            co_await NextFrame{};
            progress.push_back(op->progress());
        }
        done = true;
    }
};

TEST_F(SceneFilesTest, BlockingLoadReplacesTheSceneAndKeepsSurvivors) {
    ASSERT_TRUE(engine.scenes().LoadScene("Small"));
    EXPECT_EQ(engine.scenes().activeScene().name(), "Small");
    EXPECT_EQ(engine.scenes().activeScene().NumberSetting("navAgentRadius"), 0.4);
    auto roots = engine.scenes().RootObjects(engine.scenes().activeScene());
    ASSERT_EQ(roots.size(), 3u);
    GameObject* keeper = GameObject::Create("keeper");
    GameObject::DontDestroyOnLoad(keeper);
    // Held as a Ref because it reads as empty once the object is destroyed, where the raw pointer
    // would dangle.
    Ref<GameObject> firstRoot(roots[0]);
    ASSERT_TRUE(engine.scenes().LoadScene("Small"));
    EXPECT_FALSE(firstRoot) << "the old scene's objects are gone";
    EXPECT_TRUE(Ref<GameObject>(keeper));
    EXPECT_EQ(keeper->scene(), &engine.scenes().persistentScene());
}

TEST_F(SceneFilesTest, AsyncLoadReportsProgressOverFramesAndKeepsSurvivors) {
    GameObject* host = GameObject::Create("host");
    GameObject::DontDestroyOnLoad(host);
    Loader* loader = host->AddComponent<Loader>();
    engine.scenes().objectsPerFrame = 1;
    GameObject* old = GameObject::Create("old");
    Ref<GameObject> oldRef(old);
    loader->Load("Small");
    StepFrames(6);
    ASSERT_TRUE(loader->done);
    EXPECT_FALSE(oldRef);
    EXPECT_EQ(engine.scenes().activeScene().name(), "Small");
    // Three objects, one per frame; the last frame activates the scene.
    EXPECT_THAT(loader->progress,
                ::testing::ElementsAre(::testing::FloatNear(0.3f, 1e-5f), ::testing::FloatNear(0.6f, 1e-5f), 1.0f));
}

TEST_F(SceneFilesTest, MissingOrBrokenScenesFailCleanly) {
    LogCapture log;
    EXPECT_FALSE(engine.scenes().LoadScene("Nowhere"));
    EXPECT_TRUE(log.Contains("Scene not found: Nowhere"));
    EXPECT_FALSE(engine.scenes().LoadScene("Broken"));
    EXPECT_TRUE(log.Contains("Broken.json: /objects/1/components/0/type: unknown component type \"Missing\""));
    // A failed load still ends as done, so code that waits on isDone must also ask failed.
    auto op = engine.scenes().LoadSceneAsync("Broken");
    Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(op->failed());
    EXPECT_EQ(engine.scenes().activeScene().name(), "Untitled");
}

}  // namespace
}  // namespace qv::test
