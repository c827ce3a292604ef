/*
 * Checks how a textured picture is split into quads so that its clear parts are not drawn. A ring
 * texture with known opaque texels is added to a draw list, and the resulting vertices are
 * compared with the texture pixel by pixel. Small, flipped, repeated and untextured pictures must
 * stay a single quad instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "engine/render/DrawList2D.h"

namespace qv::test {
namespace {

// A 64x64 ring: opaque between radii 24 and 32 texels, clear elsewhere (the hole and the corners).
std::shared_ptr<Texture> Ring() {
    auto t = std::make_shared<Texture>("ring", 64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // Measured from the texel's centre to the middle of the texture. Texel (60, 31) is
            // 28.5 to the right and 0.5 up, so d is about 28.5 and it is opaque.
            const float d = std::hypot(static_cast<float>(x) + 0.5f - 32, static_cast<float>(y) + 0.5f - 32);
            t->pixels()[(static_cast<std::size_t>(y) * 64 + static_cast<std::size_t>(x)) * 4 + 3] =
                d >= 24 && d < 32 ? 255 : 0;
        }
    return t;
}

float Alpha(const Texture& t, Vec2 uv) {
    // A uv of exactly 1 would give texel 64, one past the end, so it is clamped to 63.
    const int x = std::clamp(static_cast<int>(uv.x * 64), 0, 63), y = std::clamp(static_cast<int>(uv.y * 64), 0, 63);
    return t.pixels()[(static_cast<std::size_t>(y) * 64 + static_cast<std::size_t>(x)) * 4 + 3];
}

// The uv the list draws at a screen point, or none where nothing is drawn (the quads are upright).
std::optional<Vec2> DrawnUv(const DrawList2D& list, Vec2 p) {
    // Four vertices make a quad, with vertices 0 and 2 at opposite corners.
    for (std::size_t q = 0; q + 3 < list.vertices().size(); q += 4) {
        const Vertex2D& lo = list.vertices()[q];
        const Vertex2D& hi = list.vertices()[q + 2];
        // The upper edges are excluded, so a point on the border of two neighbouring quads belongs
        // to just one of them.
        if (p.x < lo.position.x || p.y < lo.position.y || p.x >= hi.position.x || p.y >= hi.position.y) continue;
        const Vec2 f = (p - lo.position) / (hi.position - lo.position);
        return lo.uv + (hi.uv - lo.uv) * f;
    }
    return std::nullopt;
}

TEST(DrawList2DTest, ALargePictureDrawsEveryCoveredPixelWithItsUvAndLeavesOutTheClearParts) {
    const auto ring = Ring();
    DrawList2D list;
    const Vec2 min{100, 50}, max{340, 290};  // 240 pixels square
    list.AddPicture(min, max, {0, 0}, {1, 1}, {1, 1, 1, 1}, ring);
    ASSERT_EQ(list.commands().size(), 1u) << "still one draw";

    double drawn = 0;
    for (std::size_t q = 0; q + 3 < list.vertices().size(); q += 4) {
        const Vec2 size = list.vertices()[q + 2].position - list.vertices()[q].position;
        drawn += static_cast<double>(size.x * size.y);
    }
    // The ring covers about 34% of its square (π·(32² − 24²) of 64²). The limit of 70% leaves room
    // for quads that also take in some clear texels.
    EXPECT_LT(drawn, 0.7 * 240 * 240) << "the hole and the corners are left out";

    for (float y = min.y + 0.5f; y < max.y; y += 1.0f)
        for (float x = min.x + 0.5f; x < max.x; x += 1.0f) {
            const Vec2 uv = (Vec2{x, y} - min) / (max - min);
            // Clear pixels may be drawn or left out. Pixel centre (220.5, 170.5) has uv 0.502,
            // which is texel (32, 32) in the hole, so it is passed over.
            if (Alpha(*ring, uv) == 0) continue;
            const std::optional<Vec2> at = DrawnUv(list, {x, y});
            ASSERT_TRUE(at.has_value()) << "covered pixel " << x << ", " << y << " is not drawn";
            // Splitting must not shift the picture: the uv inside a piece has to match that of one
            // undivided quad.
            EXPECT_NEAR(at->x, uv.x, 1e-5f);
            EXPECT_NEAR(at->y, uv.y, 1e-5f);
        }
}

TEST(DrawList2DTest, SmallFlippedOrPlainPicturesStayOneQuad) {
    const auto ring = Ring();
    struct Case {
        const char* what;
        Vec2 max, uvMin, uvMax;
        std::shared_ptr<Texture> texture;
    };
    const Case cases[] = {
        {"small", {40, 40}, {0, 0}, {1, 1}, ring},
        {"flipped", {240, 240}, {1, 0}, {0, 1}, ring},
        {"repeated past the edge", {240, 240}, {0, 0}, {2, 1}, ring},
        {"plain colour", {240, 240}, {0, 0}, {1, 1}, nullptr},
    };
    for (const Case& c : cases) {
        DrawList2D list;
        list.AddPicture({0, 0}, c.max, c.uvMin, c.uvMax, {1, 1, 1, 1}, c.texture);
        // Four vertices are one quad, and its corners must carry the given uv unchanged, so that a
        // flip stays a flip.
        ASSERT_EQ(list.vertices().size(), 4u) << c.what;
        EXPECT_EQ(list.vertices()[2].position, c.max) << c.what;
        EXPECT_EQ(list.vertices()[0].uv, c.uvMin) << c.what;
    }
}

}  // namespace
}  // namespace qv::test
