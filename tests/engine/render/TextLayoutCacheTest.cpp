#include <gtest/gtest.h>

#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"

namespace qv::test {
namespace {

// A text drawn every frame keeps its layout; whatever changes what it shows lays it out again.
TEST(CachedTextLayoutTest, FollowsTheTextStyleAndBox) {
    if (!Fonts::Get().available()) GTEST_SKIP() << "no font installed";
    CachedTextLayout cache;
    TextStyle style;
    style.pixelSize = 24;
    const TextLayoutResult* first = &cache.Layout("HP 100", style, {200, 40});
    const std::size_t glyphs = first->glyphs.size();
    const Vec2 size = first->size;
    EXPECT_GT(glyphs, 0u);
    EXPECT_EQ(&cache.Layout("HP 100", style, {200, 40}), first);
    EXPECT_EQ(cache.Layout("HP 100", style, {200, 40}).glyphs.size(), glyphs);

    EXPECT_GT(cache.Layout("HP 1000", style, {200, 40}).glyphs.size(), glyphs);
    style.pixelSize = 48;
    EXPECT_GT(cache.Layout("HP 1000", style, {200, 40}).size.x, size.x);
    // A narrow box wraps the words.
    EXPECT_GT(cache.Layout("HP 1000", style, {90, 40}).lineCount, 1);
}

}  // namespace
}  // namespace qv::test
