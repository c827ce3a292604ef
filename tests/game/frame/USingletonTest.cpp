/*
 * Pins down which component a USingleton hands out while scene objects come and go, engines nest
 * and the application quits. Two small managers are the subjects: one counts its set-up calls, the
 * other registers itself as persistent from Awake. Tests that destroy an object call Step before
 * asking again, so that the answer reflects a frame in which the object is gone.
 */
#include <gtest/gtest.h>

#include "game/frame/USingleton.h"
#include "tests/support/EngineTest.h"

namespace {

class UTestMng : public USingleton<UTestMng> {
public:
    int resets = 0;

protected:
    // The count is kept per object, so it shows which instance was set up as well as how often.
    void _ResetInstance() override { ++resets; }
};

class UTestPersistentMng : public USingleton<UTestPersistentMng> {
protected:
    void Awake() override { _RegisterPersistent(); }
};

using SingletonTest = qv::test::EngineTest;

TEST_F(SingletonTest, FirstCreatedRegistersAndRunsItsSetUpOnce) {
    auto* first = qv::GameObject::Create("A")->AddComponent<UTestMng>();
    auto* second = qv::GameObject::Create("B")->AddComponent<UTestMng>();
    EXPECT_EQ(UTestMng::Inst(), first);
    EXPECT_TRUE(UTestMng::_IsInstance(first));
    EXPECT_FALSE(UTestMng::_IsInstance(second));
    EXPECT_EQ(first->resets, 1);
    EXPECT_EQ(second->resets, 0);
}

TEST_F(SingletonTest, DestroyedInstanceCountsAsAbsentAndTheNextOneIsFound) {
    auto* firstObject = qv::GameObject::Create("A");
    firstObject->AddComponent<UTestMng>();
    auto* second = qv::GameObject::Create("B")->AddComponent<UTestMng>();
    qv::GameObject::Destroy(firstObject);
    Step();
    // Asked before Inst(), because that call is what finds the replacement and sets it up.
    EXPECT_FALSE(UTestMng::_IsInstance());
    EXPECT_EQ(UTestMng::Inst(), second);
    EXPECT_EQ(second->resets, 1);
}

TEST_F(SingletonTest, NoInstanceAnywhereAnswersNone) { EXPECT_EQ(UTestMng::Inst(), nullptr); }

TEST_F(SingletonTest, TheNextOneIsTheFirstLiveOneInSceneOrder) {
    auto* registeredObject = qv::GameObject::Create("A");
    registeredObject->AddComponent<UTestMng>();
    auto* parent = qv::GameObject::Create("B");
    auto* inactive = qv::GameObject::Create("B1", &parent->transform());
    inactive->AddComponent<UTestMng>();
    // B1 stands before B2 in the scene, so getting B2 shows that inactive objects are passed over;
    // B3 behind it shows that order decides, not the latest creation.
    inactive->SetActive(false);
    auto* second = qv::GameObject::Create("B2", &parent->transform())->AddComponent<UTestMng>();
    qv::GameObject::Create("B3", &parent->transform())->AddComponent<UTestMng>();
    qv::GameObject::Destroy(registeredObject);
    Step();
    EXPECT_EQ(UTestMng::Inst(), second);
}

TEST_F(SingletonTest, AnInstanceOfAnotherEngineIsNotFound) {
    auto* registeredObject = qv::GameObject::Create("A");
    registeredObject->AddComponent<UTestMng>();
    qv::GameObject::Create("B")->AddComponent<UTestMng>();
    qv::GameObject::Destroy(registeredObject);
    Step();
    qv::Engine inner;
    EXPECT_EQ(UTestMng::Inst(), nullptr) << "B lives in the outer engine";
}

TEST_F(SingletonTest, AnswersNoneOnceTheApplicationQuitsUntilTheNextEngine) {
    {
        qv::Engine run;
        qv::GameObject::Create("A")->AddComponent<UTestMng>();
        run.NotifyQuit();
        EXPECT_TRUE(UTestMng::appIsClosing());
        // The component is still alive here, so the null answer comes from the quit notice alone.
        EXPECT_EQ(UTestMng::Inst(), nullptr);
    }
    EXPECT_FALSE(UTestMng::appIsClosing());
}

TEST_F(SingletonTest, PersistentSecondCopyDestroysItselfAndTheFirstSurvivesSceneChanges) {
    auto* first = qv::GameObject::Create("First")->AddComponent<UTestPersistentMng>();
    // A Ref tests false once its object is destroyed, where a raw pointer would dangle.
    qv::Ref<qv::GameObject> copy = qv::GameObject::Create("Copy");
    copy->AddComponent<UTestPersistentMng>();
    ASSERT_TRUE(LoadSceneJson("Next", R"({"name": "Next", "objects": []})"));
    Step();
    EXPECT_EQ(UTestPersistentMng::Inst(), first);
    EXPECT_FALSE(copy);
}

}  // namespace
