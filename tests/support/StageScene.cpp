/*
 * Builds the JSON text of a stage scene from the parts a caller asks for. Objects are collected as
 * separate strings, in a fixed order with the table manager first, and joined at the end, so an
 * optional part can be left out without touching its neighbours.
 */
#include "tests/support/StageScene.h"

#include <sstream>
#include <vector>

namespace qv::test {
namespace {
// Stream formatting keeps whole numbers short, 1000 as "1000", and rounds to six significant
// digits.
std::string Number(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}
}  // namespace

std::string StageSceneJson(const StageSceneParts& parts) {
    std::vector<std::string> objects = {R"({"name": "TableManager", "components": [{"type": "UTableManager"}]})"};
    if (parts.controller) {
        objects.emplace_back(R"({"name": "GlobalData", "components": [{"type": "UGlobalData"}]})");
        objects.emplace_back(R"({"name": "AccountData", "components": [{"type": "UAccountData"}]})");
    }
    objects.emplace_back(R"({"name": "CalcHitMng", "components": [{"type": "UCalcHitMng"}]})");
    objects.emplace_back(R"({"name": "ResourcesMng", "template": "Common/Resources/Prefab/ResourcesMng"})");
    if (parts.cameraRig) objects.emplace_back(R"({"name": "CameraArm", "template": "InGame/Camera/Prefab/CameraRig"})");
    if (parts.controller) {
        // Without a ready time the key is left out altogether, so the component keeps its own
        // value. The text starts with a comma because it follows another field.
        const std::string readyTime =
            parts.readyTime ? R"(, "NormalRegion_ReadyTime": )" + Number(*parts.readyTime) : "";
        // The Tr_ paths point at the children listed in this same object, so the names must be
        // changed together.
        objects.push_back(R"({"name": "Stage", "components": [
     {"type": "UScene_Ingame", "Tr_PlayerStartPosition": "StartPoint", "Tr_Monster": "Stage/Monsters",
      "Tr_Effect": "Stage/Effects", "Tr_RemoteActor": "Stage/RemoteActors")" +
                          readyTime + R"(, "NormalRegion_StageTime": )" + Number(parts.stageTime) + R"(},
     {"type": "UPlayerData"}],
   "children": [{"name": "Monsters"}, {"name": "Effects"}, {"name": "RemoteActors"}]})");
        objects.emplace_back(R"({"name": "World", "components": [{"type": "UWorld"}]})");
        objects.emplace_back(R"({"name": "StartPoint"})");
    }
    if (parts.monsterRoot) objects.emplace_back(R"({"name": "Monsters"})");
    if (parts.remoteActorRoot) objects.emplace_back(R"({"name": "RemoteActors"})");
    const std::string size = Number(parts.groundSize);
    // The box is 1 high and centred at -0.5, which puts its top at y = 0; a size of 120 reaches
    // from -60 to 60.
    objects.push_back(
        R"({"name": "Ground", "layer": 20, "components": [{"type": "BoxCollider", "center": [0, -0.5, 0], "size": [)" +
        size + ", 1, " + size + "]" + (parts.walkableGround ? R"(, "navigationStatic": true)" : "") + "}]}");
    if (parts.joystick) objects.emplace_back(R"({"name": "Joystick", "components": [{"type": "VirtualJoystick"}]})");

    std::string scene = R"({"name": "Map01", "objects": [)";
    // The comma goes before each object but the first, as JSON allows none after the last.
    for (std::size_t i = 0; i < objects.size(); ++i) scene += (i ? ",\n  " : "\n  ") + objects[i];
    return scene + "\n]}";
}

}  // namespace qv::test
