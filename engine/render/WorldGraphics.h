#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/RenderList.h"
#include "engine/render/TextLayout.h"
#include "engine/render/Texture.h"

namespace qv {

// A picture in the world on the object's x-y plane (or facing the camera), e.g. one digit of a damage number.
class SpriteRenderer : public Component, public RenderListed {
public:
    std::string sprite;  // texture path or render target name; empty draws a plain colour
    Vec4 color{1, 1, 1, 1};
    Vec2 size{1, 1};  // world units
    bool billboard = false;
    bool flipX = false;
    int sortingOrder = 0;
    BlendMode blend = BlendMode::Transparent;

    // The picture for `sprite`, looked up again only when the path changes.
    const std::shared_ptr<Texture>& texture();

    void OnEnable() override;
    void OnDisable() override;

private:
    std::string loadedPath_;
    std::shared_ptr<Texture> texture_;
};

// A text in the world, facing the camera by default (floating numbers, names).
class WorldText : public Component, public RenderListed {
public:
    std::string text;
    int fontSize = 48;           // raster pixels
    float characterSize = 0.5f;  // world height of one line
    Vec4 color{1, 1, 1, 1};
    Vec4 outlineColor{0, 0, 0, 0};
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = true;
    bool billboard = true;
    int sortingOrder = 0;

    // The glyphs of `text` at its style, kept between frames.
    const TextLayoutResult& Layout();

    void OnEnable() override;
    void OnDisable() override;

private:
    CachedTextLayout layout_;
};

// A strip through points, facing the camera (aiming lines).
class LineRenderer : public Component, public RenderListed {
public:
    std::vector<Vec3> positions;
    float width = 0.1f;
    Vec4 color{1, 1, 1, 1};
    Vec4 endColor{1, 1, 1, 1};
    bool useWorldSpace = true;  // false: positions are in the object's space
    BlendMode blend = BlendMode::Transparent;

    void SetPositionCount(int count) { positions.resize(static_cast<std::size_t>(std::max(0, count))); }
    void SetPosition(int index, const Vec3& p) {
        if (index >= 0 && static_cast<std::size_t>(index) < positions.size())
            positions[static_cast<std::size_t>(index)] = p;
    }

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace qv
