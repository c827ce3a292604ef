/*
 * Gives animation tests a probe whose methods are registered by name, so that clip events can call
 * them, and a fixture that builds the small model they animate. The fixture points the resource
 * root at the test data while a test lives, and its destructor puts the usual root back. A test
 * calls MakeModel before it uses the model, body, arm, muzzle or probe pointers, which are null
 * until then.
 */
#include "tests/engine/anim/AnimTest.h"

#include <algorithm>

#include "engine/anim/AnimationAssets.h"
#include "engine/assets/TypeRegistry.h"

namespace qv::test {

QV_COMPONENT(AnimEventProbe) {
    t.Method("Ping", &AnimEventProbe::Ping)
        .Method("OnAttack_Range", &AnimEventProbe::OnAttack_Range)
        .Method("OnAttack_Close01", &AnimEventProbe::OnAttack_Close01)
        .Method("Begin_ActiveGameObject", &AnimEventProbe::Begin_ActiveGameObject)
        .Method("OnEffect", &AnimEventProbe::OnEffect)
        .Method("OnPlaySound3D", &AnimEventProbe::OnPlaySound3D);
}

// Compares whole entries, argument included: "OnEffect" does not count "OnEffect:A".
int AnimEventProbe::Count(std::string_view call) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

// Both caches are emptied at each change of root, so that nothing loaded under one root is served
// under the other.
AnimTest::AnimTest() {
    Resources::SetRoot(QV_TEST_DATA_DIR "/anim");
    AnimationClips::ClearCache();
    AnimatorControllers::ClearCache();
}

AnimTest::~AnimTest() {
    Resources::SetRoot(QV_ASSETS_DIR);
    AnimationClips::ClearCache();
    AnimatorControllers::ClearCache();
}

Animator* AnimTest::MakeModel() {
    model = GameObject::Create("Model");
    body = &GameObject::Create("Body", &model->transform())->transform();
    arm = &GameObject::Create("Arm", body)->transform();
    muzzle = GameObject::Create("Muzzle", arm);
    muzzle->SetActive(false);
    probe = model->AddComponent<AnimEventProbe>();
    return model->AddComponent<Animator>();
}

Animator* AnimTest::MakeModel(std::string_view controllerJson) {
    Animator* animator = MakeModel();
    EXPECT_TRUE(animator->SetControllerText(controllerJson, "test.json"));
    return animator;
}

std::string AnimTest::OneState(std::string_view clipJson, float speed) {
    return R"({"states": [{"name": "S", "speed": )" + std::to_string(speed) + R"(, "clip": )" + std::string(clipJson) +
           "}]}";
}

}  // namespace qv::test
