#pragma once
#include <optional>
#include <string>

namespace qv::test {

// What a headless stage scene ("Map01") holds around the real tables, hit manager and resource manager
// (which bring the real templates): tests and benchmarks take only the parts they need.
struct StageSceneParts {
    // The real stage controller ("Stage", with its monster, effect and projectile roots under it), run
    // progress, device settings, the account, the world and the player's start point.
    bool controller = false;
    std::optional<double> readyTime =
        std::nullopt;         // the controller's ready time before the first wave; the template's if none
    double stageTime = 1000;  // the controller's normal-region stage time
    bool cameraRig = false;
    // Roots at the top of the scene, for tests that stand in for the controller.
    bool monsterRoot = false;
    bool remoteActorRoot = false;
    bool joystick = false;
    float groundSize = 120;       // a square ground on the ground layer
    bool walkableGround = false;  // baked into the navigation mesh
};

// The scene's JSON text, for SceneManager::LoadSceneFromText("Map01", ...).
std::string StageSceneJson(const StageSceneParts& parts);

}  // namespace qv::test
