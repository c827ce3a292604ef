#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/RenderList.h"

namespace qv {

class Camera;
class Light;
class MeshRenderer;
class BlobShadow;
class SpriteRenderer;
class WorldText;
class LineRenderer;
class ParticleSystem;
class RenderSystem;

// Listeners called around each camera's drawing (camera shake moves the camera and puts it back).
class CameraEvent {
public:
    using Listener = std::function<void(Camera&)>;
    std::uint64_t Add(Listener l) {
        listeners_.push_back({++lastId_, std::move(l)});
        return lastId_;
    }
    void Remove(std::uint64_t id) {
        std::erase_if(listeners_, [id](const auto& p) { return p.first == id; });
    }
    // A listener may add or remove listeners; those calls take effect from the next camera on.
    void Invoke(Camera& camera) {
        if (listeners_.empty()) return;
        if (invoking_) {  // from inside a listener: a copy of its own
            const auto copy = listeners_;
            for (const auto& [id, l] : copy) l(camera);
            return;
        }
        invoking_ = true;
        calling_ = listeners_;  // reuses the capacity of the last frame's copy
        for (const auto& [id, l] : calling_) l(camera);
        calling_.clear();
        invoking_ = false;
    }

private:
    std::vector<std::pair<std::uint64_t, Listener>> listeners_;
    std::vector<std::pair<std::uint64_t, Listener>> calling_;
    bool invoking_ = false;
    std::uint64_t lastId_ = 0;
};

// What draws a frame: the graphics device's backend, or the null one of a headless platform.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    // False for the null backend: nothing is drawn and no frame can be read.
    virtual bool hasGraphics() const = 0;
    virtual void Render(RenderSystem& system) = 0;
    virtual std::optional<PixelImage> ReadFrame() = 0;
};

struct RenderStats {
    int cameras = 0;
    int drawCalls = 0;
    int meshes = 0;
    int particles = 0;
};

// Seconds the last frame spent in each pass of the graphics backend (zero headless). The device works
// behind the calls, so these are the time of the calls alone unless `RenderSystem::finishEachPass` is on.
struct RenderTimings {
    double scene = 0;  // meshes (with the shadow map, when drawn)
    double world = 0;  // ground shadows, world sprites, texts and lines
    double particles = 0;
    double ui = 0;    // the overlays: building and drawing
    double post = 0;  // glow over the finished scene
    double blit = 0;  // the finished picture to the window
};

// Keeps the scene's renderers, simulates particles every frame (headless too) and has its backend draw
// every camera, then the overlays (the UI): the graphics device's, or the null one on a headless platform.
class RenderSystem : public EngineSystem {
public:
    RenderSystem();
    ~RenderSystem() override;

    static RenderSystem& Get();

    void OnAfterLateUpdate() override;
    void OnRender() override;

    RenderList<Camera> cameras;
    RenderList<MeshRenderer> meshes;
    RenderList<BlobShadow> shadows;
    RenderList<SpriteRenderer> sprites;
    RenderList<WorldText> texts;
    RenderList<LineRenderer> lines;
    RenderList<ParticleSystem> particleSystems;
    std::vector<Light*> lights;  // enabled lights; the last one lights the scene

    CameraEvent onPreRender;
    CameraEvent onPostRender;

    // Drawn above every camera in the order added; the pass fills the list for a screen of the given size.
    using OverlayPass = std::function<void(DrawList2D& list, Vec2 screenSize)>;
    std::uint64_t AddOverlay(OverlayPass pass);
    void RemoveOverlay(std::uint64_t id);
    void BuildOverlays(DrawList2D& list, Vec2 screenSize);

    bool hasGraphics() const { return backend_->hasGraphics(); }
    // Keeps the picture of every frame for ReadLastFrame by drawing off screen and copying the result to the
    // window. Off, frames go straight to the window: a full-screen copy less per frame, which a software
    // rasteriser feels, but no screenshots.
    bool keepFrames = true;
    // The picture of the last frame drawn; none without a graphics device, before the first frame or when
    // the last frame was not kept.
    std::optional<PixelImage> ReadLastFrame();
    bool SaveScreenshot(const std::string& path);

    // What the frame may spend on shadows and glow; the game sets it from the player's frame-quality choice.
    RenderQuality quality;

    RenderStats stats;
    RenderTimings timings;
    // Profiling only: waits for the device after every pass so each timing holds the drawing it caused.
    bool finishEachPass = false;

private:
    void SyncBackend();

    std::vector<ParticleSystem*> simulating_;  // the frame's copy of the particle systems

    std::vector<std::pair<std::uint64_t, OverlayPass>> overlays_;
    std::uint64_t lastOverlayId_ = 0;
    std::unique_ptr<RenderBackend> backend_;  // never none: the null backend until a platform is known
    const void* backendPlatform_ = nullptr;
};

// Creates the OpenGL backend for the current context.
std::unique_ptr<RenderBackend> CreateGlBackend();

}  // namespace qv
