#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Animator.h"
#include "tests/support/EngineTest.h"

namespace qv::test {

// Takes animation events the way a game's event component does and records them as "Method:arg".
class AnimEventProbe : public Component {
public:
    std::vector<std::string> calls;

    Transform* watch = nullptr;  // its local position is noted at every Ping
    std::vector<Vec3> seenAtPing;

    void Ping() {
        calls.push_back("Ping");
        if (watch) seenAtPing.push_back(watch->localPosition());
    }
    void OnAttack_Range(int row) { calls.push_back("OnAttack_Range:" + std::to_string(row)); }
    void OnAttack_Close01(float seconds) { calls.push_back("OnAttack_Close01:" + std::to_string(seconds)); }
    void Begin_ActiveGameObject(const std::string& child) { calls.push_back("Begin_ActiveGameObject:" + child); }
    void OnEffect(const std::string& path) { calls.push_back("OnEffect:" + path); }
    void OnPlaySound3D(const std::string& path) { calls.push_back("OnPlaySound3D:" + path); }
    int Count(std::string_view call) const;
};

// A model "Model" with "Body/Arm/Muzzle" under it (Muzzle starts hidden), an event probe and an
// animator. Resource paths resolve in tests/data/anim.
class AnimTest : public EngineTest {
protected:
    AnimTest();
    ~AnimTest() override;

    Animator* MakeModel();
    Animator* MakeModel(std::string_view controllerJson);
    // A controller with the one state "S" playing this clip JSON.
    static std::string OneState(std::string_view clipJson, float speed = 1);

    GameObject* model = nullptr;
    Transform* body = nullptr;
    Transform* arm = nullptr;
    GameObject* muzzle = nullptr;
    AnimEventProbe* probe = nullptr;
};

}  // namespace qv::test
