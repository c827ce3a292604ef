#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "tests/support/EngineTest.h"

namespace qv::test {
namespace {

// Headless, the null backend draws nothing, yet every camera goes through its render listeners (camera
// shake moves the camera there) and a screenshot is refused with a reason, leaving no file.
TEST_F(EngineTest, HeadlessFramesRunTheCameraListenersButKeepNoPicture) {
    Camera* first = GameObject::Create("First")->AddComponent<Camera>();
    Camera* second = GameObject::Create("Second")->AddComponent<Camera>();
    RenderSystem& render = RenderSystem::Get();
    std::vector<const Camera*> seen;
    render.onPreRender.Add([&](Camera& c) { seen.push_back(&c); });
    render.onPostRender.Add([&](Camera& c) { seen.push_back(&c); });
    Step();
    EXPECT_FALSE(render.hasGraphics());
    EXPECT_EQ(seen, (std::vector<const Camera*>{first, first, second, second}));

    EXPECT_FALSE(render.ReadLastFrame().has_value());
    const std::filesystem::path shot = std::filesystem::path(::testing::TempDir()) / "headless-shot.png";
    std::filesystem::remove(shot);
    LogCapture log;
    EXPECT_FALSE(render.SaveScreenshot(shot.string()));
    EXPECT_TRUE(log.Contains("without a graphics device"));
    EXPECT_FALSE(std::filesystem::exists(shot));
}

}  // namespace
}  // namespace qv::test
