#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "tests/support/GlTest.h"

namespace qv::test {
namespace {

// A sun at a slant over a wide pale floor, a tall post (with a ground blob, as actors have) and a glowing ball.
constexpr const char* kScene = R"({
  "name": "Yard",
  "children": [
    {"name": "Camera", "tag": "MainCamera", "transform": {"position": [0, 12, -8], "rotation": [56, 0, 0]},
     "components": [{"type": "Camera", "backgroundColor": "#000000"}]},
    {"name": "Sun", "transform": {"rotation": [50, 40, 0]},
     "components": [{"type": "Light", "color": [1, 1, 1], "ambientColor": [0.25, 0.25, 0.25]}]},
    {"name": "Floor", "transform": {"scale": [4, 1, 4]},
     "components": [{"type": "MeshRenderer", "mesh": 5, "material": {"color": "#808080"}}]},
    {"name": "Post", "transform": {"position": [-2, 1.5, 0], "scale": [0.6, 3, 0.6]},
     "components": [{"type": "MeshRenderer", "mesh": 0, "material": {"color": "#806040"}},
                    {"type": "BlobShadow", "radius": 1.2}]},
    {"name": "Glow", "transform": {"position": [3, 0.8, 0], "scale": [1.2, 1.2, 1.2]},
     "components": [{"type": "MeshRenderer", "mesh": 1, "material": {"color": "#ffffff", "emission": [1, 1, 1], "unlit": true}}]}
  ]
})";

class ShadowAndGlowTest : public GlTest {
protected:
    PixelImage Draw(bool shadowMaps, bool bloom) {
        RenderSystem& render = engine.GetSystem<RenderSystem>();
        render.quality.shadowMaps = shadowMaps;
        render.quality.bloom = bloom;
        Step(1.0 / 60);
        return Frame();
    }
    // Where a point `height` above the ground at (x, z) throws its shadow, in picture pixels (top-left origin).
    Vec2 ShadowOnScreen(float x, float height, float z) {
        const Vec3 dir = Light::active()->Direction();
        const Vec3 ground = Vec3{x, height, z} + dir * (height / -dir.y);
        const Vec3 s = Camera::main()->WorldToScreenPoint(ground);
        return {s.x, static_cast<float>(windowHeight) - s.y};
    }
    static float Brightness(const PixelImage& image, Vec2 at) {
        const Vec4 p = image.At(static_cast<int>(at.x), static_cast<int>(at.y));
        return (p.r + p.g + p.b) / 3;
    }
};

// Low quality keeps the soft blob under the post and no shadow across the floor; shadow maps throw the post's
// shadow along the sun's direction and leave out the blob.
TEST_F(ShadowAndGlowTest, ShadowMapsThrowTheCastersShadowAndReplaceTheBlob) {
    ASSERT_NE(InstantiateJson(kScene), nullptr);
    StepFrames(2, 1.0 / 60);
    const PixelImage low = Draw(false, false);
    const PixelImage high = Draw(true, false);
    Keep(low, "shadow_low.png");
    Keep(high, "shadow_high.png");
    const Vec2 tipShadow = ShadowOnScreen(-2, 2.4f, 0);  // of a point high on the post, well away from its foot
    const Vec2 beside = ShadowOnScreen(-2, 2.4f, 1.6f);  // the floor beside that shadow: sunlit either way
    EXPECT_GT(Brightness(low, tipShadow), 0.45f) << "no shadow maps: the floor there is lit";
    EXPECT_LT(Brightness(high, tipShadow), Brightness(high, beside) * 0.7f) << "the post's shadow falls there";
    EXPECT_NEAR(Brightness(high, beside), Brightness(low, beside), 0.03f) << "lit floor looks the same";

    const Vec3 foot = Camera::main()->WorldToScreenPoint({-2, 0, -0.55f});  // in the blob, in front of the post, sunlit
    const Vec2 blob{foot.x, static_cast<float>(windowHeight) - foot.y};
    EXPECT_LT(Brightness(low, blob), Brightness(high, blob) - 0.03f) << "the blob shows only at low quality";
}

// The glow spreads light around a bright ball onto the dark floor beyond its edge, only when asked for.
TEST_F(ShadowAndGlowTest, BloomSpreadsBrightLightOnlyWhenTheQualityAllows) {
    ASSERT_NE(InstantiateJson(kScene), nullptr);
    StepFrames(2, 1.0 / 60);
    const PixelImage plain = Draw(true, false);
    const PixelImage glowing = Draw(true, true);
    Keep(glowing, "bloom.png");
    const Vec3 ball = Camera::main()->WorldToScreenPoint({3, 0.8f, 0});
    const Vec3 edge = Camera::main()->WorldToScreenPoint({3.6f, 0.8f, 0});
    const float radius = edge.x - ball.x;
    // Beyond the outline by a third of the ball's radius, on the side away from its shadow.
    const Vec2 halo{ball.x - radius * 1.33f, static_cast<float>(windowHeight) - ball.y};
    EXPECT_GT(Brightness(glowing, halo), Brightness(plain, halo) + 0.08f);
    EXPECT_NEAR(Brightness(glowing, {100, 100}), Brightness(plain, {100, 100}), 0.02f) << "far from it nothing changes";
}

}  // namespace
}  // namespace qv::test
