#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "tests/support/GlTest.h"

namespace qv::test {
namespace {

// A side camera films a green sphere on layer 31 into a texture; the screen shows it in a UI image.
constexpr const char* kPortrait = R"({
  "name": "Root",
  "children": [
    {"name": "Screen", "components": [{"type": "Camera", "backgroundColor": "#000000", "cullingMask": 1}]},
    {"name": "Portrait", "transform": {"position": [100, 0, -3]},
     "components": [{"type": "Camera", "targetTexture": "Portrait", "targetSize": [256, 256],
                     "backgroundColor": "#0000ff", "cullingMask": -2147483648}]},
    {"name": "Model", "layer": 31, "transform": {"position": [100, 0, 0], "scale": [2, 2, 2]},
     "components": [{"type": "MeshRenderer", "mesh": 1, "material": {"color": "#00ff00", "unlit": true}}]},
    {"name": "UI", "components": [{"type": "Canvas"}], "children": [
      {"name": "View", "components": [
        {"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
         "anchoredPosition": [-10, 10], "sizeDelta": [300, 300]},
        {"type": "Image", "sprite": "Portrait"}]}]}
  ]})";

// Culling masks hold one bit per layer: 1 films layer 0, and -2147483648 is the signed 32-bit
// value with just bit 31 set. The 300-unit image hangs 10 units in from the bottom right corner of
// a 1280 x 720 screen, hence 1280 - 10 - 300 = 970 for its left edge.
TEST_F(GlTest, RenderTextureShowsInUiImage) {
    ASSERT_NE(InstantiateJson(kPortrait), nullptr);
    StepFrames(2, 1.0 / 60);
    const PixelImage frame = Frame();
    Keep(frame, "portrait.png");
    // The image spans x 970..1270, y 410..710 from the top: the sphere in its middle, the blue sky at its edge.
    const Vec4 middle = frame.At(1120, 560);
    EXPECT_GT(middle.g, 0.9f);
    EXPECT_LT(middle.b, 0.1f);
    const Vec4 edge = frame.At(980, 420);
    EXPECT_GT(edge.b, 0.9f);
    EXPECT_LT(edge.g, 0.1f);
    // The screen camera does not film layer 31: the sphere is nowhere else.
    EXPECT_LT(frame.At(640, 360).g, 0.05f);
}

constexpr const char* kBurst = R"({
  "name": "Root",
  "children": [
    {"name": "Camera", "transform": {"position": [0, 0, -10]},
     "components": [{"type": "Camera", "backgroundColor": "#000000"}]},
    {"name": "Spark", "components": [{"type": "ParticleSystem", "looping": false, "duration": 0.2,
      "emissionRate": 0, "bursts": [{"time": 0, "count": 200}], "startLifetime": 0.5, "startSpeed": 10,
      "startSize": 0.6, "shape": 1, "startColor": [1, 0.8, 0.2, 1], "endColor": [1, 0.2, 0, 1]}]}
  ]})";

constexpr Vec4 kBlack{0, 0, 0, 1};  // the camera's backdrop

TEST_F(GlTest, ParticleBurstIsVisibleThenGoneAfterItsLifetime) {
    GameObject* root = InstantiateJson(kBurst);
    ASSERT_NE(root, nullptr);
    auto* spark = root->transform().Find("Spark")->gameObject().GetComponent<ParticleSystem>();
    StepFrames(6, 0.02);
    const PixelImage during = Frame();
    Keep(during, "burst.png");
    EXPECT_EQ(spark->particleCount(), 200);
    EXPECT_GT(PixelsUnlike(during, 0, 0, during.width, during.height, kBlack), 1000);

    StepFrames(25, 0.02);
    EXPECT_FALSE(spark->IsAlive());
    const PixelImage after = Frame();
    EXPECT_EQ(PixelsUnlike(after, 0, 0, after.width, after.height, kBlack), 0);
}

}  // namespace
}  // namespace qv::test
