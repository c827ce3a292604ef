/*
 * Measures pictures read back from the window, counting pixels in a rectangle or comparing a
 * single pixel with a hex colour.
 */
#include "tests/support/GlTest.h"

#include <cmath>

namespace qv::test {

int GlTest::BrightPixels(const PixelImage& image, int x0, int y0, int x1, int y1, float level) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const Vec4 p = image.At(x, y);
            n += p.r > level && p.g > level && p.b > level;
        }
    return n;
}

int GlTest::PixelsUnlike(const PixelImage& image, int x0, int y0, int x1, int y1, Vec4 base) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const Vec4 p = image.At(x, y);
            // The channel differences are summed: 0.1 on all three gives 0.3 and counts, 0.2 on
            // one alone does not. Alpha is ignored.
            n += std::abs(p.r - base.r) + std::abs(p.g - base.g) + std::abs(p.b - base.b) > 0.25f;
        }
    return n;
}

void GlTest::ExpectColor(const PixelImage& image, int x, int y, const char* hex, const char* what, float tolerance) {
    const Vec4 p = image.At(x, y);
    // Channel i starts at character 1 + 2 * i, past the "#": in "#ff8000" green reads "80", 128 /
    // 255 = 0.502.
    const auto channel = [hex](int i) { return std::stoi(std::string(hex + 1 + 2 * i, 2), nullptr, 16) / 255.0f; };
    EXPECT_NEAR(p.r, channel(0), tolerance) << what << " at " << x << "," << y;
    EXPECT_NEAR(p.g, channel(1), tolerance) << what << " at " << x << "," << y;
    EXPECT_NEAR(p.b, channel(2), tolerance) << what << " at " << x << "," << y;
}

}  // namespace qv::test
