/*
 * Registers the rendering components with the type registry, one block per component. Each block
 * chains calls on the descriptor `t`, pairing a text name with a pointer to a member, so a member
 * can be addressed by its name. The blocks are independent of one another and hold no logic or
 * default values.
 */
#include "engine/assets/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/WorldGraphics.h"

using namespace qv;

// The compiler checks the member pointers but not the strings. Renaming a C++ member therefore
// breaks the build here until the pointer is updated, whereas altering a string silently changes
// the name that lookups must use.
QV_COMPONENT(Camera) {
    t.Field("projection", &Camera::projection)
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("nearClip", &Camera::nearClip)
        .Field("farClip", &Camera::farClip)
        .Field("clearMode", &Camera::clearMode)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("depth", &Camera::depth)
        .Field("viewportRect", &Camera::viewportRect)
        .Field("targetTexture", &Camera::targetTexture)
        .Field("targetSize", &Camera::targetSize);
}

// Colours and intensity are all that is registered for a light; its direction cannot be set
// through these names.
QV_COMPONENT(Light) {
    t.Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("ambientColor", &Light::ambientColor)
        .Field("rimColor", &Light::rimColor);
}

// The registered name and the C++ member differ here: "material" is bound to `sharedMaterial`, so
// lookups by name must use the shorter word.
QV_COMPONENT(MeshRenderer) {
    t.Field("mesh", &MeshRenderer::mesh)
        .Field("model", &MeshRenderer::model)
        .Field("material", &MeshRenderer::sharedMaterial);
}

QV_COMPONENT(BlobShadow) {
    t.Field("radius", &BlobShadow::radius)
        .Field("opacity", &BlobShadow::opacity)
        .Field("groundHeight", &BlobShadow::groundHeight);
}

// Names such as "color", "billboard" and "sortingOrder" recur in other blocks; each is bound to
// this class's own member.
QV_COMPONENT(SpriteRenderer) {
    t.Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("size", &SpriteRenderer::size)
        .Field("billboard", &SpriteRenderer::billboard)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("sortingOrder", &SpriteRenderer::sortingOrder)
        .Field("blend", &SpriteRenderer::blend);
}

QV_COMPONENT(WorldText) {
    t.Field("text", &WorldText::text)
        .Field("fontSize", &WorldText::fontSize)
        .Field("characterSize", &WorldText::characterSize)
        .Field("color", &WorldText::color)
        .Field("outlineColor", &WorldText::outlineColor)
        .Field("alignment", &WorldText::alignment)
        .Field("bold", &WorldText::bold)
        .Field("billboard", &WorldText::billboard)
        .Field("sortingOrder", &WorldText::sortingOrder);
}

// Unlike sprites and world texts, lines register no "sortingOrder".
QV_COMPONENT(LineRenderer) {
    t.Field("positions", &LineRenderer::positions)
        .Field("width", &LineRenderer::width)
        .Field("color", &LineRenderer::color)
        .Field("endColor", &LineRenderer::endColor)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("blend", &LineRenderer::blend);
}

// The one block that also registers methods, so playback can be started and stopped by name.
// "useUnscaledTime" decides which delta time RenderSystem passes to `Simulate`.
QV_COMPONENT(ParticleSystem) {
    t.Field("duration", &ParticleSystem::duration)
        .Field("looping", &ParticleSystem::looping)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("startDelay", &ParticleSystem::startDelay)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("endSizeScale", &ParticleSystem::endSizeScale)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("endColor", &ParticleSystem::endColor)
        .Field("gravity", &ParticleSystem::gravity)
        .Field("emissionRate", &ParticleSystem::emissionRate)
        .Field("bursts", &ParticleSystem::bursts)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("simulationSpace", &ParticleSystem::simulationSpace)
        .Field("shape", &ParticleSystem::shape)
        .Field("coneAngle", &ParticleSystem::coneAngle)
        .Field("shapeRadius", &ParticleSystem::shapeRadius)
        .Field("blend", &ParticleSystem::blend)
        .Field("texture", &ParticleSystem::texture)
        .Field("useUnscaledTime", &ParticleSystem::useUnscaledTime)
        .Method("Play", &ParticleSystem::Play)
        .Method("Stop", &ParticleSystem::Stop);
}
