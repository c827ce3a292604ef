/*
 * Renders a small JSON scene through the real graphics path and checks single pixels of the
 * resulting picture. The scene is instantiated, stepped so that it gets drawn, then read back as
 * an image whose rows count from the top. The second test uses the same scene to show that the
 * picture can be read back only while keepFrames is on.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "tests/support/GlTest.h"

namespace qv::test {
namespace {

// The camera's pitch of 33.69 degrees is atan(4 / 6), which aims it from (0, 4, -6) at the origin,
// so the crate lands mid-frame.
constexpr const char* kScene = R"({
  "name": "Stage",
  "children": [
    {"name": "Camera", "tag": "MainCamera", "transform": {"position": [0, 4, -6], "rotation": [33.69, 0, 0]},
     "components": [{"type": "Camera", "backgroundColor": "#203040"}]},
    {"name": "Sun", "transform": {"rotation": [50, 30, 0]},
     "components": [{"type": "Light", "color": [1, 1, 1], "ambientColor": [0.2, 0.2, 0.2]}]},
    {"name": "Crate", "tag": "Mesh", "transform": {"position": [0, 0.5, 0], "scale": [2, 1, 2]},
     "components": [{"type": "MeshRenderer", "mesh": 0, "material": {"color": "#e03020"}},
                    {"type": "BlobShadow", "radius": 2}]},
    {"name": "UI", "components": [{"type": "Canvas"}], "children": [
      {"name": "Corner", "components": [
        {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
         "anchoredPosition": [20, -20], "sizeDelta": [160, 90]},
        {"type": "Image", "color": "#20d040"}]},
      {"name": "Caption", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
         "anchoredPosition": [0, 20], "sizeDelta": [0, 60]},
        {"type": "Text", "text": "Stage 1 / 15  스테이지", "fontSize": 40, "color": "#ffff00", "bold": true}]}
    ]}
  ]
})";

TEST_F(GlTest, BoxUnderTheLightWithCornerImageAndText) {
    ASSERT_NE(InstantiateJson(kScene), nullptr);
    StepFrames(2, 1.0 / 60);
    const PixelImage frame = Frame();
    ASSERT_EQ(frame.width, 1280);
    ASSERT_EQ(frame.height, 720);
    Keep(frame, "scene.png");

    // The background outside everything is the camera's colour.
    const Vec4 sky = frame.At(1200, 60);
    EXPECT_NEAR(sky.r, 0x20 / 255.0, 0.02);
    EXPECT_NEAR(sky.b, 0x40 / 255.0, 0.02);
    // The box top faces the light: red dominates, brighter than the unlit ambient part.
    const Vec4 box = frame.At(640, 340);
    EXPECT_GT(box.r, 0.45f);
    EXPECT_LT(box.g, box.r * 0.5f);
    // The corner image covers reference pixels 20..180 x 20..110 from the top left.
    const Vec4 corner = frame.At(100, 60);
    EXPECT_NEAR(corner.g, 0xd0 / 255.0, 0.02);
    EXPECT_NEAR(corner.r, 0x20 / 255.0, 0.02);
    // A pixel within the 20 pixel margin must differ, or the image would be ignoring its anchored
    // offset.
    EXPECT_NE(frame.At(10, 10).g, corner.g);
    // The caption puts yellow glyph pixels into the bottom strip.
    int yellow = 0;
    // The caption starts 20 above the bottom and is 60 tall, so it fills rows 720 - 80 = 640 up to
    // 700.
    for (int y = 640; y < 700; ++y)
        for (int x = 300; x < 980; ++x) {
            const Vec4 p = frame.At(x, y);
            if (p.r > 0.8f && p.g > 0.8f && p.b < 0.3f) ++yellow;
        }
    EXPECT_GT(yellow, 500);
}

TEST_F(GlTest, FramesNotKeptGoToTheWindowAndLeaveNoPicture) {
    ASSERT_NE(InstantiateJson(kScene), nullptr);
    RenderSystem& render = engine.GetSystem<RenderSystem>();
    render.keepFrames = false;
    StepFrames(2, 1.0 / 60);
    EXPECT_FALSE(render.ReadLastFrame().has_value());
    // With no picture to look at, the draw count is the proof that the scene was still rendered.
    EXPECT_GT(render.stats.drawCalls, 0);

    render.keepFrames = true;
    // A fresh step is needed, as the frames drawn before the switch were not kept.
    Step(1.0 / 60);
    const PixelImage frame = Frame();
    EXPECT_NEAR(frame.At(1200, 60).b, 0x40 / 255.0, 0.02);
}

}  // namespace
}  // namespace qv::test
