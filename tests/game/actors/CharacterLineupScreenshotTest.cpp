/*
 * Draws fifteen character and monster templates in one picture and checks by pixel colour that
 * they can be seen. The test loads a small scene from JSON, places the cast in three rows, runs
 * half a second of frames, then keeps the rendered frame as an image. It projects a point on each
 * figure into that frame and compares the colour there with a ground pixel, and finally compares
 * the first four figures with each other.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/render/Camera.h"
#include "game/actors/UMonster.h"
#include "game/actors/UPlayer.h"
#include "tests/support/GlTest.h"

namespace {

// The stage's view from above, a ground and a light; the characters stand in rows in front of it.
constexpr const char* kLineup = R"({"name": "Lineup", "objects": [
  {"name": "Camera", "tag": "MainCamera", "transform": {"position": [0, 16, -8.5], "rotation": [58, 0, 0]},
   "components": [{"type": "Camera", "fieldOfView": 42, "backgroundColor": "#101820"}]},
  {"name": "Sun", "transform": {"rotation": [55, -25, 0]},
   "components": [{"type": "Light", "color": [1, 0.97, 0.92], "ambientColor": [0.38, 0.4, 0.45]}]},
  {"name": "Ground", "transform": {"scale": [4, 1, 3]},
   "components": [{"type": "MeshRenderer", "mesh": 5, "material": {"color": "#3d4a3a"}}]}
]})";

struct Standing {
    std::string path;
    qv::Vec3 position;
};

// Order matters: the first four entries are the ones compared pairwise at the end, and the indices
// are shared with the cast and colours lists. A new entry placed among those four would change
// what is compared.
const std::vector<Standing> kCast = {
    {"InGame/Player/Prefab/Player_Nova", {-6, 0, -2}},
    {"InGame/Player/Prefab/Player_Rook", {-3, 0, -2}},
    {"InGame/Player/Prefab/Player_Vex", {0, 0, -2}},
    {"InGame/Player/Prefab/Player_Lumen", {3, 0, -2}},
    {"InGame/Player/Prefab/Player_DoubleTeam", {6, 0, -2}},
    {"InGame/Monster/Prefab/Mon_Slime", {-7.5f, 0, 1.5f}},
    {"InGame/Monster/Prefab/Mon_Bat", {-5, 0, 1.5f}},
    {"InGame/Monster/Prefab/Mon_Mushroom", {-2.5f, 0, 1.5f}},
    {"InGame/Monster/Prefab/Mon_Crab", {0, 0, 1.5f}},
    {"InGame/Monster/Prefab/Mon_Wisp", {2.5f, 0, 1.5f}},
    {"InGame/Monster/Prefab/Mon_FrostMage", {5, 0, 1.5f}},
    {"InGame/Monster/Prefab/Box_TreasureChest", {7.5f, 0, 1.5f}},
    {"InGame/Monster/Prefab/Mon_SlimeKing", {-6, 0, 5.5f}},
    {"InGame/Monster/Prefab/Boss_EmberWyrm", {-1.5f, 0, 6.5f}},
    {"InGame/Monster/Prefab/Boss_VoidTitan", {4.5f, 0, 6.5f}},
};

class CharacterLineupTest : public qv::test::GlTest {};

TEST_F(CharacterLineupTest, EveryCharacterAndSomeMonstersStandApartSeenFromAbove) {
    ASSERT_TRUE(LoadSceneJson("Lineup", kLineup));
    std::vector<qv::GameObject*> cast;
    for (const Standing& s : kCast) {
        qv::GameObject* object = qv::Resources::Instantiate(s.path);
        // A template that fails to load ends the test here, so cast keeps the same indices as
        // kCast.
        ASSERT_NE(object, nullptr) << s.path;
        object->transform().SetPosition(s.position);
        object->transform().SetEulerAngles({0, 180, 0});  // facing the camera
        cast.push_back(object);
    }
    StepFrames(30, 1.0 / 60);
    const qv::PixelImage frame = Frame();
    Keep(frame, "character_lineup.png");

    qv::Camera* camera = nullptr;
    // Looks at components on the root objects themselves, which is enough because the scene
    // declares its camera at the top level.
    for (qv::GameObject* root : engine.scenes().RootObjects(engine.scenes().activeScene()))
        if (auto* c = root->GetComponent<qv::Camera>()) camera = c;
    ASSERT_NE(camera, nullptr);

    // The middle of each figure, a little above its feet, is drawn and is not the ground.
    const qv::Vec4 ground = frame.At(640, 700);
    std::vector<qv::Vec4> colours;
    for (std::size_t i = 0; i < cast.size(); ++i) {
        const qv::Vec3 p = camera->WorldToScreenPoint(cast[i]->transform().position() + qv::Vec3{0, 0.9f, 0});
        // Screen points count y from the bottom and image rows from the top, hence the flip: in a
        // frame 720 high, y 200 becomes row 519.
        const int x = static_cast<int>(p.x), y = frame.height - 1 - static_cast<int>(p.y);
        // Checked before the pixel is read, so a figure outside the view fails with its path
        // instead of indexing past the image.
        ASSERT_TRUE(x >= 0 && x < frame.width && y >= 0 && y < frame.height) << kCast[i].path;
        const qv::Vec4 c = frame.At(x, y);
        // The distance is taken over red, green and blue; converting to Vec3 drops alpha.
        EXPECT_GT(glm::distance(qv::Vec3(c), qv::Vec3(ground)), 0.08f) << kCast[i].path << " blends into the ground";
        colours.push_back(c);
    }
    // The four playable characters differ from each other at a glance.
    for (std::size_t a = 0; a < 4; ++a)
        for (std::size_t b = a + 1; b < 4; ++b)
            EXPECT_GT(glm::distance(qv::Vec3(colours[a]), qv::Vec3(colours[b])), 0.1f)
                << kCast[a].path << " / " << kCast[b].path;
}

}  // namespace
