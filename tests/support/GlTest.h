#pragma once
#include <cstdlib>
#include <string>

#include "engine/platform/WindowPlatform.h"
#include "engine/platform/VirtualDisplay.h"
#include "engine/render/RenderSystem.h"
#include "tests/support/EngineTest.h"

namespace qv::test {

// An engine with a real window and OpenGL on a private virtual display; skips where none can be had.
class GlTest : public EngineTest {
protected:
    void SetUp() override {
        std::string why;
        if (!EnsureVirtualDisplay(why)) GTEST_SKIP() << "no display server: " << why;
        WindowOptions options;
        options.vsync = false;
        options.width = windowWidth;
        options.height = windowHeight;
        auto platform = CreateWindowPlatform(engine, options);
        if (!platform) GTEST_SKIP() << "no OpenGL window could be opened on the virtual display";
        engine.SetPlatform(std::move(platform));
        engine.screen().targetFrameRate = 0;
    }

    // The window's size; a fixture sets it before SetUp.
    int windowWidth = 1280;
    int windowHeight = 720;

    PixelImage Frame() {
        auto frame = engine.GetSystem<RenderSystem>().ReadLastFrame();
        EXPECT_TRUE(frame.has_value());
        return frame ? *frame : PixelImage{};
    }

    // Saves the picture beside the test's temporary files, or into the folder QV_KEEP_DIR names, for a look by
    // a person.
    static void Keep(const PixelImage& image, const std::string& name) {
        const char* keep = std::getenv("QV_KEEP_DIR");
        image.SavePng((keep && *keep ? std::string(keep) + "/" : ::testing::TempDir()) + name);
    }

    // What a person sees in a rectangle (top-left origin, right and bottom edges excluded) of a picture.
    // Pixels brighter than `level` on every channel: written text, white on the game's dark panels.
    static int BrightPixels(const PixelImage& image, int x0, int y0, int x1, int y1, float level = 0.85f);
    // Pixels that differ clearly from `base`: something drawn on a plain backdrop.
    static int PixelsUnlike(const PixelImage& image, int x0, int y0, int x1, int y1, Vec4 base);
    // The pixel at x, y has the colour `hex` ("#rrggbb") within `tolerance` on each channel.
    static void ExpectColor(const PixelImage& image, int x, int y, const char* hex, const char* what,
                            float tolerance = 0.04f);
};

}  // namespace qv::test
