/*
 * Runs the frame's rendering steps: after the late update it advances the particle systems, and on
 * render it matches the backend to the engine's platform and lets that backend draw from this
 * system's lists. Overlays are kept here and run when the list is built, and screenshots go
 * through the backend's last frame.
 */
#include "engine/render/RenderSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/ParticleSystem.h"

namespace qv {

// Starting with the null backend lets `hasGraphics` and `ReadLastFrame` be called before the first
// render.
RenderSystem::RenderSystem() : backend_(std::make_unique<NullRenderBackend>()) {}
RenderSystem::~RenderSystem() = default;

RenderSystem& RenderSystem::Get() { return Engine::Get().GetSystem<RenderSystem>(); }

void RenderSystem::OnAfterLateUpdate() {
    const float scaled = Time::deltaTime();
    const float unscaled = Time::unscaledDeltaTime();
    // Copy: a system may be stopped and removed by game code listening to it.
    simulating_.assign(particleSystems.items().begin(), particleSystems.items().end());
    for (ParticleSystem* ps : simulating_) ps->Simulate(ps->useUnscaledTime ? unscaled : scaled);
}

void RenderSystem::SyncBackend() {
    Platform& platform = Engine::Get().platform();
    if (&platform == backendPlatform_) return;
    // A new platform: a device's old context is gone with its objects, so its backend is dropped unused.
    if (backend_->hasGraphics()) static_cast<void>(backend_.release());
    backendPlatform_ = &platform;
    if (platform.IsHeadless()) backend_ = std::make_unique<NullRenderBackend>();
    else backend_ = CreateGlBackend();
}

void RenderSystem::OnRender() {
    SyncBackend();
    backend_->Render(*this);
}

std::uint64_t RenderSystem::AddOverlay(OverlayPass pass) {
    // Ids start at 1 and are not reused after a removal.
    overlays_.push_back({++lastOverlayId_, std::move(pass)});
    return lastOverlayId_;
}

void RenderSystem::RemoveOverlay(std::uint64_t id) {
    std::erase_if(overlays_, [id](const auto& p) { return p.first == id; });
}

void RenderSystem::BuildOverlays(DrawList2D& list, Vec2 screenSize) {
    // Walks the live vector, so a pass must not add or remove overlays while it runs.
    for (auto& [id, pass] : overlays_) pass(list, screenSize);
}

std::optional<PixelImage> RenderSystem::ReadLastFrame() { return backend_->ReadFrame(); }

bool RenderSystem::SaveScreenshot(const std::string& path) {
    const auto frame = ReadLastFrame();
    if (!frame) {
        Log::Error("No frame to save to " + path + ": the game runs without a graphics device");
        return false;
    }
    return frame->SavePng(path);
}

}  // namespace qv
