/*
 * Turns a camera's transform and lens settings into matrices and maps points between the world and
 * pixels. Enabled cameras register with the RenderSystem, and main() searches that list. PixelSize
 * gives ProjectionMatrix its aspect, and the two mapping methods use the same matrices and
 * viewport origin, so each undoes the other.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"

namespace qv {

void Camera::OnEnable() { RenderSystem::Get().cameras.Add(this); }
void Camera::OnDisable() { RenderSystem::Get().cameras.Remove(this); }

Camera* Camera::main() {
    Engine* engine = Engine::TryGet();
    if (!engine) return nullptr;
    RenderSystem* rs = engine->FindSystem<RenderSystem>();
    if (!rs) return nullptr;
    Camera* best = nullptr;
    for (Camera* c : rs->cameras.items()) {
        if (c->gameObject().CompareTag("MainCamera")) return c;
        // Strict < keeps the camera listed first when depths are equal. The tag check above comes
        // first, so a tagged camera wins even if it draws into a texture.
        if (c->targetTexture.empty() && (!best || c->depth < best->depth)) best = c;
    }
    return best;
}

Vec2 Camera::PixelSize() const {
    Vec2 target = targetTexture.empty() ? Vec2{static_cast<float>(Engine::Get().screen().width),
                                               static_cast<float>(Engine::Get().screen().height)}
                                        : targetSize;
    // At least one pixel each way, so an empty window or viewport cannot make the aspect divide by
    // zero. A 1920x1080 screen with a viewport width of 0.5 gives 960x1080.
    return {std::max(1.0f, target.x * viewportRect.z), std::max(1.0f, target.y * viewportRect.w)};
}

Mat4 Camera::ViewMatrix() const {
    // The world is left-handed (+z forward); GL looks down -z, so the camera's z is flipped.
    const Transform& t = transform();
    // Only position and rotation enter, so a scaled transform does not stretch the view.
    const Mat4 world = glm::translate(Mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    return glm::scale(Mat4(1.0f), Vec3{1, 1, -1}) * glm::inverse(world);
}

Mat4 Camera::ProjectionMatrix() const {
    const Vec2 size = PixelSize();
    const float aspect = size.x / size.y;
    if (projection == Projection::Orthographic)
        return glm::ortho(-orthographicSize * aspect, orthographicSize * aspect, -orthographicSize, orthographicSize,
                          nearClip, farClip);
    return glm::perspective(glm::radians(fieldOfView), aspect, nearClip, farClip);
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    const Vec4 view = ViewMatrix() * Vec4(world, 1);
    const Vec4 clip = ProjectionMatrix() * view;
    const Vec2 size = PixelSize();
    // In perspective, w is the distance in front of the camera and is 0 for points in the camera's
    // own plane; the tiny value avoids dividing by it.
    const float w = clip.w != 0 ? clip.w : 1e-6f;
    const Vec2 ndc{clip.x / w, clip.y / w};
    const Vec2 origin = targetTexture.empty() ? Vec2{viewportRect.x * static_cast<float>(Engine::Get().screen().width),
                                                     viewportRect.y * static_cast<float>(Engine::Get().screen().height)}
                                              : Vec2{viewportRect.x * targetSize.x, viewportRect.y * targetSize.y};
    // Maps -1..1 onto the viewport: with origin 0 and width 800, ndc.x 0.5 gives pixel 600. Behind
    // a perspective camera w is negative and x and y come out mirrored, so check that z is
    // positive before using them.
    return {origin.x + (ndc.x * 0.5f + 0.5f) * size.x, origin.y + (ndc.y * 0.5f + 0.5f) * size.y, -view.z};
}

Ray Camera::ScreenPointToRay(const Vec2& pixel) const {
    const Vec2 size = PixelSize();
    const Vec2 origin = targetTexture.empty() ? Vec2{viewportRect.x * static_cast<float>(Engine::Get().screen().width),
                                                     viewportRect.y * static_cast<float>(Engine::Get().screen().height)}
                                              : Vec2{viewportRect.x * targetSize.x, viewportRect.y * targetSize.y};
    // The reverse of WorldToScreenPoint's mapping: pixel 600 of an 800 wide viewport at origin 0
    // gives 0.5.
    const Vec2 ndc = (pixel - origin) / size * 2.0f - 1.0f;
    const Mat4 inv = glm::inverse(ViewProjection());
    // The pixel is unprojected at both ends of GL's depth range. Starting the ray on the near
    // plane, not at the camera's position, also suits orthographic cameras, whose rays are
    // parallel.
    Vec4 nearP = inv * Vec4(ndc, -1, 1);
    Vec4 farP = inv * Vec4(ndc, 1, 1);
    nearP /= nearP.w;
    farP /= farP.w;
    return {Vec3(nearP), glm::normalize(Vec3(farP - nearP))};
}

}  // namespace qv
