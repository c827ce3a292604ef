/*
 * Turns a UI picture into quads and triangles on a 2D draw list. Populate fits the rectangle to
 * the picture's shape if asked, works out which part of the picture to show, then draws it whole,
 * nine-sliced or partly filled. Partial fills take their texture coordinates from positions in the
 * fitted rectangle, so the picture is uncovered rather than squeezed. The texture is looked up on
 * demand and kept until the sprite name changes.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/ui/Image.h"

namespace qv {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Position as a fraction of the rectangle, which must not be empty; Populate returns early for
// empty ones. In a rectangle at x 100, 200 wide, x 150 gives 0.25.
Vec2 UvAt(const PixelRect& r, Vec2 p) { return {(p.x - r.x) / r.width, (p.y - r.y) / r.height}; }

void NineSlice(DrawList2D& list, const PixelRect& r, const Texture& tex, const std::shared_ptr<Texture>& texture,
               const Vec4& border, float pixelScale, const Vec4& color) {
    const float tw = static_cast<float>(std::max(1, tex.width())), th = static_cast<float>(std::max(1, tex.height()));
    // Borders shrink together when the rectangle is smaller than both borders.
    float l = border.x * pixelScale, b = border.y * pixelScale, rr = border.z * pixelScale, t = border.w * pixelScale;
    // Borders of 30 and 30 in a width of 40 give fx = 2/3: each becomes 20 and the middle column
    // vanishes.
    const float fx = (l + rr) > r.width ? r.width / (l + rr) : 1, fy = (b + t) > r.height ? r.height / (b + t) : 1;
    l *= fx, rr *= fx, b *= fy, t *= fy;
    const float xs[4] = {r.x, r.x + l, r.x + r.width - rr, r.x + r.width};
    const float ys[4] = {r.y, r.y + b, r.y + r.height - t, r.y + r.height};
    // Texture cuts use the unshrunk border, so a shrunken corner still shows its whole art, only
    // smaller.
    const float us[4] = {0, border.x / tw, 1 - border.z / tw, 1};
    const float vs[4] = {0, border.y / th, 1 - border.w / th, 1};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // Skips cells without area: a side with no border, or a middle squeezed away.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            list.AddQuad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]}, color,
                         texture);
        }
}

// The part of the rectangle swept clockwise (or not) from the origin side, as a fan from the centre.
void RadialFill(DrawList2D& list, const PixelRect& r, float amount, int origin, bool clockwise, const Vec4& color,
                const std::shared_ptr<Texture>& texture) {
    // Needs an amount above 0, since angles are compared after dividing by the sweep.
    const Vec2 c{r.x + r.width / 2, r.y + r.height / 2};
    const float hw = r.width / 2, hh = r.height / 2;
    // Angles measured counter-clockwise from +x; origin 0 bottom, 1 right, 2 top, 3 left.
    const float startAngles[4] = {-kPi / 2, 0, kPi / 2, kPi};
    const float start = startAngles[std::clamp(origin, 0, 3)];
    const float sweep = 2 * kPi * amount * (clockwise ? -1.0f : 1.0f);
    // Follows a ray from the centre to the nearer of the vertical and horizontal sides. With half
    // sizes 50 and 20, angle 0 gives tx = 50 and a huge ty, so the point lies 50 to the right. The
    // 1e-6 test avoids dividing by zero along an axis.
    const auto boundary = [&](float a) {
        const Vec2 d{std::cos(a), std::sin(a)};
        const float tx = std::fabs(d.x) > 1e-6f ? hw / std::fabs(d.x) : 1e9f;
        const float ty = std::fabs(d.y) > 1e-6f ? hh / std::fabs(d.y) : 1e9f;
        return c + d * std::min(tx, ty);
    };
    constexpr int kSteps = 48;
    // The steps and at most four corners on each of five turns: no allocation for a fill drawn every frame.
    std::array<float, kSteps + 1 + 4 * 5> angles{};
    // Only the first `count` entries hold angles; sorting and drawing must stop there.
    std::size_t count = 0;
    for (int i = 0; i <= kSteps; ++i) angles[count++] = start + sweep * static_cast<float>(i) / kSteps;
    // The rectangle's corners inside the sweep keep the edges straight.
    const float cornerAngles[4] = {std::atan2(hh, hw), std::atan2(hh, -hw), std::atan2(-hh, -hw), std::atan2(-hh, hw)};
    // atan2 gives angles from -pi to pi, but the sweep may run beyond that, so each corner is also
    // tried whole turns away. A full clockwise sweep from the top runs from pi/2 to -3pi/2; a
    // square's top left corner, 3pi/4, falls in it as -5pi/4, at 0.875 of the way.
    for (float corner : cornerAngles)
        for (int turn = -2; turn <= 2; ++turn) {
            const float a = corner + 2 * kPi * static_cast<float>(turn);
            if ((a - start) / sweep > 0 && (a - start) / sweep < 1) angles[count++] = a;
        }
    // Sorted by progress along the sweep, not by angle, because clockwise angles decrease.
    std::sort(angles.begin(), angles.begin() + static_cast<std::ptrdiff_t>(count),
              [&](float a, float b) { return (a - start) / sweep < (b - start) / sweep; });
    const Vertex2D center{c, UvAt(r, c), color};
    for (std::size_t i = 0; i + 1 < count; ++i) {
        const Vec2 p0 = boundary(angles[i]), p1 = boundary(angles[i + 1]);
        list.AddTriangle(center, {p0, UvAt(r, p0), color}, {p1, UvAt(r, p1), color}, texture);
    }
}

}  // namespace

// Find is tried before Load. The name is remembered even when both give nothing, so a missing
// picture is not looked up again on every draw.
const std::shared_ptr<Texture>& Image::texture() {
    if (sprite != loadedPath_) {
        loadedPath_ = sprite;
        texture_ = sprite.empty() ? nullptr : Texture::Find(sprite);
        if (!texture_ && !sprite.empty()) texture_ = Texture::Load(sprite);
    }
    return texture_;
}

void Image::Populate(UiDrawContext& ctx) {
    PixelRect r = ctx.rect;
    if (r.width <= 0 || r.height <= 0) return;
    const Vec4 c = DrawColor(ctx.tint);
    // Leaves before texture(), so an invisible image does not trigger a load.
    if (c.a <= 0) return;
    const std::shared_ptr<Texture>& tex = texture();
    if (preserveAspect && tex && tex->width() > 0 && tex->height() > 0) {
        const float aspect = static_cast<float>(tex->width()) / static_cast<float>(tex->height());
        // A square picture in a 200x100 rectangle: 2 > 1, so the width becomes 100 and x moves by
        // 50 to centre it.
        if (r.width / r.height > aspect) {
            const float w = r.height * aspect;
            r.x += (r.width - w) / 2;
            r.width = w;
        } else {
            const float h = r.width / aspect;
            r.y += (r.height - h) / 2;
            r.height = h;
        }
    }
    Vec2 uv0{0, 0}, uv1{1, 1};
    if (coverRect && tex && tex->width() > 0 && tex->height() > 0) {
        const float aspect = static_cast<float>(tex->width()) / static_cast<float>(tex->height());
        const float rectAspect = r.width / r.height;
        // A square picture over a 200x100 rectangle: uv0.y = (1 - 1/2) / 2 = 0.25 and uv1.y =
        // 0.75, so the middle half of its height is shown. These coordinates serve only the
        // unsliced, unfilled case below.
        if (rectAspect > aspect) {
            uv0.y = (1 - aspect / rectAspect) / 2;
            uv1.y = 1 - uv0.y;
        } else {
            uv0.x = (1 - rectAspect / aspect) / 2;
            uv1.x = 1 - uv0.x;
        }
    }
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    switch (fillMethod) {
        case FillMethod::None:
            if (tex && (border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0))
                NineSlice(ctx.list, r, *tex, tex, border, ctx.scale / std::max(1e-3f, pixelsPerUnit), c);
            else ctx.list.AddPicture({r.x, r.y}, {r.x + r.width, r.y + r.height}, uv0, uv1, c, tex);
            break;
        case FillMethod::Horizontal: {
            if (amount <= 0) return;
            // Every origin but 1 fills from the left, the default 2 included.
            const bool fromRight = fillOrigin == 1;
            const float w = r.width * amount;
            const float x0 = fromRight ? r.x + r.width - w : r.x;
            // A quarter filled from the right of a 200 wide rectangle starts at 150 and shows u
            // from 0.75 to 1.
            ctx.list.AddPicture({x0, r.y}, {x0 + w, r.y + r.height}, UvAt(r, {x0, r.y}),
                                UvAt(r, {x0 + w, r.y + r.height}), c, tex);
            break;
        }
        case FillMethod::Vertical: {
            if (amount <= 0) return;
            // As for the horizontal fill, any origin but 1 means the first side, here the bottom.
            const bool fromTop = fillOrigin == 1;
            const float h = r.height * amount;
            const float y0 = fromTop ? r.y + r.height - h : r.y;
            ctx.list.AddPicture({r.x, y0}, {r.x + r.width, y0 + h}, UvAt(r, {r.x, y0}),
                                UvAt(r, {r.x + r.width, y0 + h}), c, tex);
            break;
        }
        case FillMethod::Radial360:
            if (amount <= 0) return;
            RadialFill(ctx.list, r, amount, fillOrigin, fillClockwise, c, tex);
            break;
    }
}

}  // namespace qv
