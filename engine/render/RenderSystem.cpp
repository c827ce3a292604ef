#include "engine/render/RenderSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"

namespace qv {

RenderSystem::RenderSystem() = default;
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
    // A new platform: the old context is gone with its objects, so the old backend is dropped unused.
    if (backend_) static_cast<void>(backend_.release());
    backendPlatform_ = &platform;
    if (!platform.IsHeadless()) backend_ = CreateGlBackend();
}

void RenderSystem::OnRender() {
    SyncBackend();
    if (backend_) {
        backend_->Render(*this);
        return;
    }
    // Headless: nothing is drawn, but code that moves cameras around drawing still runs.
    filming_.assign(cameras.items().begin(), cameras.items().end());
    for (Camera* c : filming_) {
        onPreRender.Invoke(*c);
        onPostRender.Invoke(*c);
    }
}

std::uint64_t RenderSystem::AddOverlay(OverlayPass pass) {
    overlays_.push_back({++lastOverlayId_, std::move(pass)});
    return lastOverlayId_;
}

void RenderSystem::RemoveOverlay(std::uint64_t id) {
    std::erase_if(overlays_, [id](const auto& p) { return p.first == id; });
}

void RenderSystem::BuildOverlays(DrawList2D& list, Vec2 screenSize) {
    for (auto& [id, pass] : overlays_) pass(list, screenSize);
}

std::optional<PixelImage> RenderSystem::ReadLastFrame() {
    if (!backend_) return std::nullopt;
    return backend_->ReadFrame();
}

bool RenderSystem::SaveScreenshot(const std::string& path) {
    const auto frame = ReadLastFrame();
    if (!frame) {
        Log::Error("No frame to save to " + path + ": the game runs without a graphics device");
        return false;
    }
    return frame->SavePng(path);
}

}  // namespace qv
