#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/RenderList.h"

namespace qv {

struct Ray {
    Vec3 origin;
    Vec3 direction;
};

// Films the scene along its transform's forward (+z). Cameras draw in ascending depth; a camera with a
// target texture draws into that named texture (a UI image can show it) instead of the screen.
class Camera : public Component, public RenderListed {
public:
    enum class Projection { Perspective, Orthographic };
    enum class ClearMode { Color, DepthOnly, Nothing };

    Projection projection = Projection::Perspective;
    float fieldOfView = 60;      // vertical, degrees
    float orthographicSize = 5;  // half the view height in units
    float nearClip = 0.3f;
    float farClip = 1000;
    ClearMode clearMode = ClearMode::Color;
    Vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1};
    int cullingMask = -1;  // bit per layer; -1 films everything
    float depth = 0;
    Vec4 viewportRect{0, 0, 1, 1};  // x, y, width, height as fractions of the target
    std::string targetTexture;      // empty: the screen
    Vec2 targetSize{512, 512};

    // The camera tagged "MainCamera", else the enabled screen camera with the lowest depth; none without one.
    static Camera* main();

    bool Films(int layer) const { return (static_cast<std::uint32_t>(cullingMask) >> layer) & 1u; }
    // Pixel size of what the camera draws into (its viewport on the screen or its texture).
    Vec2 PixelSize() const;
    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix() const;
    Mat4 ViewProjection() const { return ProjectionMatrix() * ViewMatrix(); }
    // World point to pixels (origin bottom left) and the distance in front of the camera in z.
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    Ray ScreenPointToRay(const Vec2& pixel) const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace qv
