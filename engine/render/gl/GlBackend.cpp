/*
 * Draws each frame with OpenGL from the render system's components. Render picks the destination,
 * either a kept off-screen picture or the window, runs the cameras with those that fill textures
 * first, then adds bloom, the overlays and the copy to the window. For each camera, DrawCamera
 * queues the meshes, fills the shadow map if it is used, and draws opaque geometry before blended
 * geometry. GPU copies of pictures, render targets and models are made on first use and found
 * again by the address of the CPU object. A GL context must be current for all of it, construction
 * and destruction included.
 */
#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/Light.h"
#include "engine/render/MeshQueue.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ShadowFit.h"
#include "engine/render/WorldBatch.h"
#include "engine/render/gl/GlShaders.h"
#include "engine/render/gl/GlPostPass.h"
#include "engine/render/gl/GlShadowPass.h"

namespace qv {

namespace {

// The weak reference shows when the picture is gone, so its id can be freed, and when another
// picture has taken over the same address. Version 0 means nothing is uploaded yet, as a Texture
// starts at 1.
struct GpuTexture {
    std::weak_ptr<Texture> source;
    GLuint id = 0;
    unsigned version = 0;
};

// An fbo of 0 means either not made yet or, in `window_`, the window's own framebuffer.
struct RenderTarget {
    GLuint fbo = 0, color = 0, depth = 0;
    int width = 0, height = 0;
};

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
};

// A model's meshes at every detail, uploaded when first drawn; the hold keeps the model alive while they live.
struct GpuModel {
    std::shared_ptr<const Model> hold;
    std::array<GpuMesh, kMeshDetailCount> meshes{};
};

void DeleteMesh(GpuMesh& m) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
}

// A location stays -1 when the program variant lacks that uniform; UseMeshProgram tests this for
// the picture and the shadow map.
struct MeshProgram {
    GLuint id = 0;
    GLint viewProjection = -1, lightDirection = -1, lightColor = -1, ambient = -1, rimColor = -1, cameraPosition = -1,
          texture = -1, lightViewProjection = -1, shadowMap = -1, shadowStrength = -1;
};

// The mesh programs by what they sample: a picture, the shadow map, both or neither.
// Mesh programs: plain, textured or a model's per-vertex palette, each with and without the shadow map.
enum class MeshShading { Plain, Textured, Palette };
constexpr int kMeshShadingCount = 3;
constexpr int kMeshProgramCount = 2 * kMeshShadingCount;
// The shadowed variants fill the second half of the table: Textured is 1, so with shadows it is 3
// + 1 = 4.
constexpr int MeshProgramIndex(MeshShading shading, bool shadowed) {
    return (shadowed ? kMeshShadingCount : 0) + static_cast<int>(shading);
}
// The order must match MeshProgramIndex, so entry 4 is the one that defines both TEXTURED and
// SHADOWED. An entry in the wrong place would compile and then shade the wrong batches.
constexpr const char* kMeshProgramDefines[kMeshProgramCount] = {"",
                                                                "#define TEXTURED\n",
                                                                "#define VERTEX_PALETTE\n",
                                                                "#define SHADOWED\n",
                                                                "#define TEXTURED\n#define SHADOWED\n",
                                                                "#define VERTEX_PALETTE\n#define SHADOWED\n"};
constexpr GLint kShadowMapUnit = 1;
constexpr float kShadowStrength = 0.72f;     // the share of sunlight a shadow takes away
constexpr float kShadowCasterHeight = 3.0f;  // the tallest actors and props whose shadows must be in the map

struct BatchProgram {
    GLuint id = 0;
    GLint viewProjection = -1, texture = -1;
};

// What a batched command samples: nothing (the white picture), a picture, or glyph coverage.
enum class BatchMode { Plain, Picture, Coverage };
constexpr int kBatchModeCount = 3;

// White is recognised by being the same shared object, so another all-white picture counts as a
// Picture. The pointer is followed, so it must not be null; WorldBatch puts the white picture in
// place of none.
BatchMode ModeOf(const std::shared_ptr<Texture>& texture) {
    if (texture == Texture::White()) return BatchMode::Plain;
    return texture->format() == Texture::Format::R8 ? BatchMode::Coverage : BatchMode::Picture;
}

// If the build fails, the id is 0 and the locations stay unset; Render then draws nothing at all.
MeshProgram MakeMeshProgram(const char* defines, const char* name) {
    MeshProgram p;
    p.id = gl::BuildProgram(gl::kMeshVertex, gl::kMeshFragment, name, defines);
    if (!p.id) return p;
    p.viewProjection = glGetUniformLocation(p.id, "uViewProjection");
    p.lightDirection = glGetUniformLocation(p.id, "uLightDirection");
    p.lightColor = glGetUniformLocation(p.id, "uLightColor");
    p.ambient = glGetUniformLocation(p.id, "uAmbient");
    p.rimColor = glGetUniformLocation(p.id, "uRimColor");
    p.cameraPosition = glGetUniformLocation(p.id, "uCameraPosition");
    p.texture = glGetUniformLocation(p.id, "uTexture");
    p.lightViewProjection = glGetUniformLocation(p.id, "uLightViewProjection");
    p.shadowMap = glGetUniformLocation(p.id, "uShadowMap");
    p.shadowStrength = glGetUniformLocation(p.id, "uShadowStrength");
    return p;
}

BatchProgram MakeBatchProgram(const char* fragment, const char* name) {
    BatchProgram p;
    p.id = gl::BuildProgram(gl::kBatchVertex, fragment, name);
    if (!p.id) return p;
    p.viewProjection = glGetUniformLocation(p.id, "uViewProjection");
    p.texture = glGetUniformLocation(p.id, "uTexture");
    return p;
}

// Used when no light is active, by both the shadow map and the mesh shading, so that the two
// agree.
const Vec3 kDefaultLightDirection = glm::normalize(Vec3{0.3f, -1.0f, 0.4f});

// Attribute locations of the per-instance data in the mesh shader.
constexpr GLuint kInstanceModel = 3, kInstanceNormal = 7, kInstanceColor = 10, kInstanceEmission = 11;

// A soft round spot: particles and ground shadows.
std::shared_ptr<Texture> MakeSpot(const char* name, int size, float hardness) {
    auto t = std::make_shared<Texture>(name, size, size);
    auto& px = t->pixels();
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Texel centres are mapped to the range -1 to 1: at size 64, x = 0 gives about -0.984
            // and x = 63 about 0.984, so the spot is symmetric.
            const float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) * 2 - 1;
            const float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(size) * 2 - 1;
            const float d = std::sqrt(dx * dx + dy * dy);
            // `hardness` is the share of the radius that stays solid and must be below 1, or the
            // division fails. At 0.2, a distance of 0.6 gives 0.4 / 0.8 = 0.5.
            const float a = std::clamp((1 - d) / (1 - hardness), 0.0f, 1.0f);
            const std::size_t i =
                (static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)) * 4;
            // The colour is white even where alpha is 0, so the vertex colour alone tints the spot
            // and filtering brings in no dark rim.
            px[i] = px[i + 1] = px[i + 2] = 255;
            // A smoothstep curve softens both ends of the fade: a = 0.25 becomes about 0.156,
            // stored as 39.
            px[i + 3] = static_cast<std::uint8_t>(a * a * (3 - 2 * a) * 255);
        }
    return t;
}

// Times the passes of a frame one after the other; waiting for the device first when asked to.
class PassTimer {
public:
    // Must run before the first Lap of a frame, or that lap would also count the time since the
    // previous frame.
    void Start(bool finish) {
        finish_ = finish;
        last_ = Clock::now();
    }
    // Adds the time since the last Lap or Start, so one total can gather the same pass over
    // several cameras. Without the finish it measures mainly the issuing of commands, since the
    // device may still be working on them.
    void Lap(double& into) {
        if (finish_) glFinish();
        const Clock::time_point now = Clock::now();
        into += std::chrono::duration<double>(now - last_).count();
        last_ = now;
    }

private:
    using Clock = std::chrono::steady_clock;
    bool finish_ = false;
    Clock::time_point last_;
};

// The methods hand work to each other through members: `meshQueue_` and `batch_` hold the current
// camera's geometry, and `eye_` and `shadowed_` its shading inputs. The next camera overwrites
// them, so one camera must be drawn to the end before another begins.
class GlBackend final : public RenderBackend {
public:
    bool hasGraphics() const override { return true; }
    GlBackend() {
        for (int i = 0; i < kMeshProgramCount; ++i)
            meshPrograms_[static_cast<std::size_t>(i)] = MakeMeshProgram(kMeshProgramDefines[i], "mesh");
        // The order must match BatchMode, whose value is the index into this array.
        batchPrograms_ = {MakeBatchProgram(gl::kPlainBatchFragment, "plain batch"),
                          MakeBatchProgram(gl::kBatchFragment, "batch"),
                          MakeBatchProgram(gl::kCoverageBatchFragment, "coverage batch")};
        glGenBuffers(1, &instanceVbo_);
        // Primitive shapes are uploaded in every detail up front, so MeshOf can hand them out
        // without a check; models wait for their first draw.
        for (int d = 0; d < kMeshDetailCount; ++d)
            for (int i = 0; i < kPrimitiveMeshCount; ++i)
                UploadMesh(static_cast<PrimitiveMesh>(i), static_cast<MeshDetail>(d));
        CreateBatchBuffers();
        spotTexture_ = MakeSpot("particle-dot", 64, 0.0f);
        shadowTexture_ = MakeSpot("blob-shadow", 64, 0.2f);
    }

    ~GlBackend() override {
        for (auto& [key, t] : textures_) glDeleteTextures(1, &t.id);
        for (auto& [key, rt] : targets_) DeleteTarget(rt);
        // `window_` is left out because it owns no GL objects.
        DeleteTarget(frame_);
        for (GpuMesh& m : meshes_) DeleteMesh(m);
        for (auto& [key, model] : models_)
            for (GpuMesh& m : model.meshes) DeleteMesh(m);
        glDeleteVertexArrays(1, &batchVao3_);
        glDeleteVertexArrays(1, &batchVao2_);
        glDeleteBuffers(1, &batchVbo_);
        glDeleteBuffers(1, &batchIbo_);
        glDeleteBuffers(1, &instanceVbo_);
        for (const MeshProgram& p : meshPrograms_) glDeleteProgram(p.id);
        for (const BatchProgram& p : batchPrograms_) glDeleteProgram(p.id);
    }

    // One program that could not be built stops the whole frame here, before the window or any
    // statistics are touched.
    void Render(RenderSystem& system) override {
        for (const MeshProgram& p : meshPrograms_)
            if (!p.id) return;
        for (const BatchProgram& p : batchPrograms_)
            if (!p.id) return;
        const Screen& screen = Engine::Get().screen();
        // A window of zero size still gets a 1 x 1 picture, since a framebuffer attachment cannot
        // be empty.
        const int width = std::max(1, screen.width), height = std::max(1, screen.height);
        // The glow reads the finished scene back, so it needs the off-screen picture.
        const bool bloom = system.quality.bloom && postPass_.ready();
        // ReadFrame relies on this flag: pixels can be read back only when the frame went through
        // `frame_`.
        lastFrameKept_ = system.keepFrames || bloom;
        if (lastFrameKept_) {
            EnsureTarget(frame_, width, height);
            screen_ = &frame_;
        } else {
            // Describing the window as a target with framebuffer 0 lets cameras and overlays draw
            // through `screen_` without asking which kind it is.
            window_ = {0, 0, 0, width, height};
            screen_ = &window_;
        }
        system.stats = {};
        system.timings = {};
        timer_.Start(system.finishEachPass);

        // Cameras that feed textures go first, so the screen shows this frame's pictures.
        std::vector<Camera*>& cams = cameras_;
        // Sorted in a copy, so the system's own list keeps its order.
        cams.assign(system.cameras.items().begin(), system.cameras.items().end());
        StableSortShort(cams.begin(), cams.end(), [](const Camera* a, const Camera* b) {
            const bool at = !a->targetTexture.empty(), bt = !b->targetTexture.empty();
            // Drawing to a texture outweighs depth: a texture camera of depth 5 still runs before
            // a screen camera of depth -1.
            return at != bt ? at : a->depth < b->depth;
        });
        bool screenFilmed = false;
        // The screen is cleared once in full, so parts that no camera's viewport covers come out
        // black instead of showing old content. Scissoring has to be off, as it would limit the
        // clear.
        glBindFramebuffer(GL_FRAMEBUFFER, screen_->fbo);
        glViewport(0, 0, screen_->width, screen_->height);
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        for (Camera* cam : cams) {
            // The enabled check follows the callback, so a handler that switches the camera on or
            // off takes effect in this same frame. Both callbacks also run for cameras that are
            // not drawn.
            system.onPreRender.Invoke(*cam);
            if (cam->isActiveAndEnabled()) {
                DrawCamera(system, *cam);
                screenFilmed = screenFilmed || cam->targetTexture.empty();
            }
            system.onPostRender.Invoke(*cam);
        }
        system.stats.cameras = static_cast<int>(cams.size());
        static_cast<void>(screenFilmed);

        timer_.Lap(system.timings.scene);  // the cameras' clears
        // Bloom comes before the overlays, so the interface neither glows nor gets blurred.
        if (bloom) {
            postPass_.Bloom(frame_.color, frame_.fbo, frame_.width, frame_.height);
            glEnable(GL_DEPTH_TEST);
            timer_.Lap(system.timings.post);
        }
        overlay_.Clear();
        system.BuildOverlays(overlay_, {static_cast<float>(screen_->width), static_cast<float>(screen_->height)});
        DrawOverlay(system);
        timer_.Lap(system.timings.ui);

        if (lastFrameKept_) {
            // The copy leaves `frame_` as it was, so ReadFrame can still fetch the finished
            // picture, overlays included, after Render returns.
            glBindFramebuffer(GL_READ_FRAMEBUFFER, frame_.fbo);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
            glBlitFramebuffer(0, 0, frame_.width, frame_.height, 0, 0, screen.width, screen.height, GL_COLOR_BUFFER_BIT,
                              GL_NEAREST);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        framesDrawn_++;
        PurgeTextures();
        timer_.Lap(system.timings.blit);
    }

    // Gives nothing before the first frame, or when the last one was drawn straight into the
    // window.
    std::optional<PixelImage> ReadFrame() override {
        if (framesDrawn_ == 0 || !lastFrameKept_ || !frame_.fbo) return std::nullopt;
        PixelImage image;
        image.width = frame_.width;
        image.height = frame_.height;
        image.rgba.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, frame_.fbo);
        // Rows are written without padding, which the size of the buffer assumes.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        // GL rows run bottom up; pictures top down.
        const std::size_t row = static_cast<std::size_t>(image.width) * 4;
        std::vector<std::uint8_t> tmp(row);
        // Swaps rows from both ends towards the middle: with 5 rows, 0 and 4 change places, then 1
        // and 3, and row 2 stays.
        for (int y = 0; y < image.height / 2; ++y) {
            auto* a = image.rgba.data() + static_cast<std::size_t>(y) * row;
            auto* b = image.rgba.data() + static_cast<std::size_t>(image.height - 1 - y) * row;
            std::copy(a, a + row, tmp.data());
            std::copy(b, b + row, a);
            std::copy(tmp.data(), tmp.data() + row, b);
        }
        for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;  // the screen is opaque
        return image;
    }

private:
    // Leaves depth writing on and blending off at the end, the state in which the next camera
    // expects to start.
    void DrawCamera(RenderSystem& system, Camera& cam) {
        RenderTarget* target = screen_;
        if (!cam.targetTexture.empty()) {
            auto tex = Texture::RenderTarget(cam.targetTexture, std::max(1, static_cast<int>(cam.targetSize.x)),
                                             std::max(1, static_cast<int>(cam.targetSize.y)));
            RenderTarget& rt = targets_[tex.get()];
            // Holding the texture keeps its address, the key in `targets_`, from passing to a
            // different texture.
            textureHolds_[tex.get()] = tex;
            EnsureTarget(rt, tex->width(), tex->height());
            // The pointer stays good even if later draws add targets, because an unordered_map
            // does not move its elements when it grows.
            target = &rt;
        }
        // Bound after EnsureTarget, which binds a framebuffer of its own when it has to make one.
        glBindFramebuffer(GL_FRAMEBUFFER, target->fbo);
        const Vec4 r = cam.viewportRect;
        // The viewport is given in fractions of the target: x = 0.5 on a target 800 wide starts at
        // pixel 400. Width and height are at least 1 pixel.
        const GLint vx = static_cast<GLint>(r.x * static_cast<float>(target->width));
        const GLint vy = static_cast<GLint>(r.y * static_cast<float>(target->height));
        const GLsizei vw = std::max(1, static_cast<GLsizei>(r.z * static_cast<float>(target->width)));
        const GLsizei vh = std::max(1, static_cast<GLsizei>(r.w * static_cast<float>(target->height)));
        glViewport(vx, vy, vw, vh);
        // glClear ignores the viewport, so without the scissor a camera covering part of the
        // target would wipe the rest as well.
        glEnable(GL_SCISSOR_TEST);
        glScissor(vx, vy, vw, vh);
        if (cam.clearMode == Camera::ClearMode::Color) {
            const Vec4& c = cam.backgroundColor;
            glClearColor(c.r, c.g, c.b, c.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        } else if (cam.clearMode == Camera::ClearMode::DepthOnly) {
            glClear(GL_DEPTH_BUFFER_BIT);
        }
        glDisable(GL_SCISSOR_TEST);

        const Mat4 viewProj = cam.ViewProjection();
        // Kept for UseMeshProgram, which runs several calls further down.
        eye_ = cam.transform().position();
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDisable(GL_CULL_FACE);

        // Opaque meshes, then the ground shadows, then see-through meshes far to near, then the batched rest.
        meshQueue_.Build(system.meshes.items(), cam, Frustum::FromViewProjection(viewProj));
        // Must follow the queue's Build. One upload serves the shadow, opaque and see-through
        // passes of this camera.
        UploadInstances();
        // The screen's cameras cast the sun's shadows when the quality allows; pictures for the UI keep blobs.
        shadowed_ = system.quality.shadowMaps && shadowPass_.ready() && cam.targetTexture.empty();
        if (shadowed_) {
            DrawShadowMap(system, viewProj, system.quality.shadowMapSize);
            // The shadow map is drawn elsewhere and in another size, so the camera's framebuffer,
            // viewport and depth test are set again.
            glBindFramebuffer(GL_FRAMEBUFFER, target->fbo);
            glViewport(vx, vy, vw, vh);
            glDepthFunc(GL_LEQUAL);
        }
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        DrawMeshBatches(system, viewProj, meshQueue_.opaque());
        timer_.Lap(system.timings.scene);

        batch_.Build(system, cam, shadowTexture_, spotTexture_);
        glEnable(GL_BLEND);
        // Blended things are still hidden by opaque ones, but do not write depth, so they cannot
        // cut holes into what is drawn behind them later.
        glDepthMask(GL_FALSE);
        UploadBatch3D();
        // With a shadow map in use the blobs are skipped, or objects would get two shadows; their
        // vertices are uploaded all the same.
        if (!shadowed_) DrawBatchCommands(system, viewProj, 0, batch_.shadowCommands());
        timer_.Lap(system.timings.world);

        // Drawn between two ranges of the same batch, so sprites, texts, lines and particles come
        // out on top of see-through meshes that they are not hidden by.
        DrawMeshBatches(system, viewProj, meshQueue_.transparent());
        timer_.Lap(system.timings.scene);
        DrawBatchCommands(system, viewProj, batch_.shadowCommands(), batch_.firstParticleCommand());
        timer_.Lap(system.timings.world);
        DrawBatchCommands(system, viewProj, batch_.firstParticleCommand(), batch_.commands().size());
        timer_.Lap(system.timings.particles);
        // glClear obeys the depth mask, so leaving it off would make the next camera's depth clear
        // do nothing.
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }

    // The sun's depth from every opaque caster the camera films; flat ground pieces only receive.
    void DrawShadowMap(RenderSystem& system, const Mat4& viewProj, int size) {
        const Light* light = Light::active();
        const Vec3 dir = light ? light->Direction() : kDefaultLightDirection;
        // Kept in a member because the mesh shader must look up the map with the very matrix it
        // was drawn with.
        lightViewProjection_ = FitShadowToView(viewProj, dir, 0, kShadowCasterHeight, size);
        shadowPass_.Begin(size, lightViewProjection_);
        for (const MeshBatch& b : meshQueue_.opaque()) {
            if (b.mesh == PrimitiveMesh::Plane || b.mesh == PrimitiveMesh::Quad) continue;
            DrawInstances(b);
            system.stats.drawCalls++;
        }
        shadowPass_.End();
        // The depth picture stays bound on its own unit while unit 0 becomes active again, since
        // the code that binds pictures works on the active unit.
        glActiveTexture(GL_TEXTURE0 + kShadowMapUnit);
        glBindTexture(GL_TEXTURE_2D, shadowPass_.depthTexture());
        glActiveTexture(GL_TEXTURE0);
    }

    // Draws with whatever program is bound, which is how the shadow pass and the mesh passes can
    // share it. The vertex array must be bound before PointInstances, because it records the
    // attribute pointers.
    void DrawInstances(const MeshBatch& b) {
        const GpuMesh& gm = b.model ? ModelMeshOf(*b.model, b.detail) : MeshOf(b.mesh, b.detail);
        glBindVertexArray(gm.vao);
        PointInstances(b.firstInstance);
        glDrawElementsInstanced(GL_TRIANGLES, gm.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(b.instanceCount));
    }

    // Uniform values belong to a program, so a switch sets them all again; that also brings in the
    // current camera's matrix and eye. With no active light, a white sun and a fixed bluish
    // ambient stand in.
    void UseMeshProgram(const MeshProgram& p, const Mat4& viewProj) {
        glUseProgram(p.id);
        glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, &viewProj[0][0]);
        const Light* light = Light::active();
        const Vec3 dir = light ? light->Direction() : kDefaultLightDirection;
        const Vec3 color = light ? light->color * light->intensity : Vec3{1, 1, 1};
        const Vec3 ambient = light ? light->ambientColor : Vec3{0.35f, 0.38f, 0.45f};
        const Vec3 rim = light ? light->rimColor : Light{}.rimColor;
        glUniform3fv(p.lightDirection, 1, &dir[0]);
        glUniform3fv(p.lightColor, 1, &color[0]);
        glUniform3fv(p.ambient, 1, &ambient[0]);
        glUniform3fv(p.rimColor, 1, &rim[0]);
        glUniform3fv(p.cameraPosition, 1, &eye_[0]);
        // Checked by location, so the plain and palette variants need no separate path if they do
        // not sample a picture.
        if (p.texture >= 0) glUniform1i(p.texture, 0);
        if (p.shadowMap >= 0) {
            glUniform1i(p.shadowMap, kShadowMapUnit);
            glUniformMatrix4fv(p.lightViewProjection, 1, GL_FALSE, &lightViewProjection_[0][0]);
            glUniform1f(p.shadowStrength, kShadowStrength);
        }
    }

    void UploadInstances() {
        const std::vector<MeshInstance>& all = meshQueue_.instances();
        if (all.empty()) return;
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        const auto bytes = static_cast<GLsizeiptr>(all.size() * sizeof(MeshInstance));
        // Capacity is in bytes and doubles the need: 1000 bytes reserve 2000, and later uploads up
        // to 2000 reuse the storage. Each upload starts at offset 0 and replaces the previous
        // camera's instances.
        if (bytes > instanceCapacity_) {
            instanceCapacity_ = bytes * 2;
            glBufferData(GL_ARRAY_BUFFER, instanceCapacity_, nullptr, GL_STREAM_DRAW);
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, all.data());
    }

    // Each batch is one instanced call; the program changes only between untextured, textured and model
    // batches (a model's palette is read per vertex, so its pixels cost what untextured ones do).
    void DrawMeshBatches(RenderSystem& system, const Mat4& viewProj, const std::vector<MeshBatch>& batches) {
        // Starts empty on each call, so the first batch sets the program and its uniforms even if
        // the previous pass ended with the same one.
        const MeshProgram* current = nullptr;
        for (const MeshBatch& b : batches) {
            // A model outranks a texture here: a batch that has both is drawn with the palette
            // program.
            const MeshProgram& wanted =
                meshPrograms_[static_cast<std::size_t>(MeshProgramIndex(b.model     ? MeshShading::Palette
                                                                        : b.texture ? MeshShading::Textured
                                                                                    : MeshShading::Plain,
                                                                        shadowed_))];
            if (current != &wanted) {
                current = &wanted;
                UseMeshProgram(wanted, viewProj);
                // TextureId and the bind below act on the active unit, and the shadow map's unit
                // must not be overwritten.
                glActiveTexture(GL_TEXTURE0);
            }
            if (b.blend != BlendMode::Opaque) SetBlend(b.blend);
            // Inner faces of a closed opaque shape are hidden; see-through ones show them. The camera's z flip
            // makes outward faces run clockwise on the screen, a mirrored model counter-clockwise.
            if ((b.model || IsClosed(b.mesh)) && b.blend == BlendMode::Opaque) {
                glEnable(GL_CULL_FACE);
                glFrontFace(b.mirrored ? GL_CCW : GL_CW);
            } else {
                glDisable(GL_CULL_FACE);
            }
            if (b.texture) glBindTexture(GL_TEXTURE_2D, TextureId(b.texture));
            DrawInstances(b);
            system.stats.drawCalls++;
            // Counts instances, while drawCalls counts batches: one batch of 20 adds 20 meshes and
            // 1 call.
            system.stats.meshes += static_cast<int>(b.instanceCount);
        }
        // The batched quads drawn next may be wound either way, for example under a mirrored
        // scale, so culling must not stay on.
        glDisable(GL_CULL_FACE);
    }

    // The bound mesh's instance attributes start at instance `first` of the buffer (GL 3.3 has no base instance).
    void PointInstances(std::uint32_t first) {
        // glVertexAttribPointer remembers the buffer bound at the time of the call, so this bind
        // has to come first.
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        const auto stride = static_cast<GLsizei>(sizeof(MeshInstance));
        // The start is shifted in bytes: for `first` = 10, every attribute begins ten whole
        // MeshInstance records into the buffer.
        const std::uintptr_t base = static_cast<std::uintptr_t>(first) * sizeof(MeshInstance);
        const auto at = [base](std::size_t offset) { return reinterpret_cast<const void*>(base + offset); };
        // A matrix attribute takes one location per column, here 3 to 6; the three normal vectors
        // follow at 7 to 9.
        for (GLuint c = 0; c < 4; ++c)
            glVertexAttribPointer(kInstanceModel + c, 4, GL_FLOAT, GL_FALSE, stride,
                                  at(offsetof(MeshInstance, model) + c * sizeof(Vec4)));
        glVertexAttribPointer(kInstanceNormal, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshInstance, normal0)));
        glVertexAttribPointer(kInstanceNormal + 1, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshInstance, normal1)));
        glVertexAttribPointer(kInstanceNormal + 2, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshInstance, normal2)));
        glVertexAttribPointer(kInstanceColor, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshInstance, color)));
        glVertexAttribPointer(kInstanceEmission, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshInstance, emission)));
    }

    // Additive keeps the full background and adds to it; the other case dims the background by the
    // source's alpha. Blending itself is switched on by the caller.
    void SetBlend(BlendMode mode) {
        if (mode == BlendMode::Additive) glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        else glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }

    // The vertex array is bound first because it records the index buffer binding. DrawOverlay
    // refills the same two buffers, so this camera's commands have to be issued before then.
    void UploadBatch3D() {
        glBindVertexArray(batchVao3_);
        glBindBuffer(GL_ARRAY_BUFFER, batchVbo_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch_.vertices().size() * sizeof(Vertex3D)),
                     batch_.vertices().data(), GL_STREAM_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, batchIbo_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch_.indices().size() * sizeof(std::uint32_t)),
                     batch_.indices().data(), GL_STREAM_DRAW);
    }

    // Draws the half-open range from `first` to `end`, which must refer to the batch that
    // UploadBatch3D sent last.
    void DrawBatchCommands(RenderSystem& system, const Mat4& viewProj, std::size_t first, std::size_t end) {
        if (first >= end) return;
        glActiveTexture(GL_TEXTURE0);
        glBindVertexArray(batchVao3_);
        // Mesh drawing binds its own programs and each camera has its own matrix, so the
        // remembered program cannot be relied on here.
        currentBatch_ = nullptr;
        for (std::size_t i = first; i < end; ++i) {
            const WorldBatch::Command& c = batch_.commands()[i];
            SetBlend(c.blend);
            UseBatchProgram(ModeOf(c.texture), viewProj, c.texture);
            // GL wants a byte offset: a first index of 12 starts at byte 48, as each index takes 4
            // bytes.
            glDrawElements(
                GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), GL_UNSIGNED_INT,
                reinterpret_cast<const void*>(static_cast<std::uintptr_t>(c.firstIndex) * sizeof(std::uint32_t)));
            system.stats.drawCalls++;
        }
    }

    // Switches program only when the mode changes; binds the picture when one is sampled.
    void UseBatchProgram(BatchMode mode, const Mat4& viewProj, const std::shared_ptr<Texture>& texture) {
        const BatchProgram& p = batchPrograms_[static_cast<std::size_t>(mode)];
        if (currentBatch_ != &p) {
            currentBatch_ = &p;
            glUseProgram(p.id);
            glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, &viewProj[0][0]);
            if (p.texture >= 0) glUniform1i(p.texture, 0);
        }
        if (mode != BatchMode::Plain) glBindTexture(GL_TEXTURE_2D, TextureId(texture));
    }

    // Overlay coordinates are pixels of the screen target, with the origin at the bottom left as
    // the projection sets it. Depth testing is off, so later commands cover earlier ones.
    void DrawOverlay(RenderSystem& system) {
        if (overlay_.commands().empty()) return;
        glBindFramebuffer(GL_FRAMEBUFFER, screen_->fbo);
        glViewport(0, 0, screen_->width, screen_->height);
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        const Mat4 proj =
            glm::ortho(0.0f, static_cast<float>(screen_->width), 0.0f, static_cast<float>(screen_->height));
        glActiveTexture(GL_TEXTURE0);
        // Forces the first command to set its program again, because the matrix is now the
        // overlay's and not a camera's.
        currentBatch_ = nullptr;
        glBindVertexArray(batchVao2_);
        glBindBuffer(GL_ARRAY_BUFFER, batchVbo_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(overlay_.vertices().size() * sizeof(Vertex2D)),
                     overlay_.vertices().data(), GL_STREAM_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, batchIbo_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(overlay_.indices().size() * sizeof(std::uint32_t)),
                     overlay_.indices().data(), GL_STREAM_DRAW);
        for (const DrawList2D::Command& c : overlay_.commands()) {
            if (c.clip) {
                glEnable(GL_SCISSOR_TEST);
                // GL rejects a negative scissor size, so it is raised to 0, and the command then
                // draws nothing.
                glScissor(static_cast<GLint>(std::floor(c.clip->x)), static_cast<GLint>(std::floor(c.clip->y)),
                          std::max(0, static_cast<GLsizei>(std::ceil(c.clip->width))),
                          std::max(0, static_cast<GLsizei>(std::ceil(c.clip->height))));
            } else {
                glDisable(GL_SCISSOR_TEST);
            }
            UseBatchProgram(ModeOf(c.texture), proj, c.texture);
            glDrawElements(
                GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), GL_UNSIGNED_INT,
                reinterpret_cast<const void*>(static_cast<std::uintptr_t>(c.firstIndex) * sizeof(std::uint32_t)));
            system.stats.drawCalls++;
        }
        // The scissor also limits glBlitFramebuffer, so a clip left on would cut the copy to the
        // window.
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_BLEND);
        glEnable(GL_DEPTH_TEST);
    }

    // Returns the GL name to bind, first bringing the GPU copy up to date. An upload binds the
    // picture on the active unit, so callers choose the unit beforehand.
    GLuint TextureId(const std::shared_ptr<Texture>& tex) {
        if (tex->isRenderTarget()) {
            RenderTarget& rt = targets_[tex.get()];
            textureHolds_[tex.get()] = tex;
            EnsureTarget(rt, tex->width(), tex->height());
            return rt.color;
        }
        GpuTexture& g = textures_[tex.get()];
        // True for a new entry, and for one whose picture died and whose address now belongs to
        // another. Resetting the version to 0 forces an upload.
        if (g.source.lock() != tex) {
            if (g.id) glDeleteTextures(1, &g.id);
            g = {tex, 0, 0};
        }
        if (!g.id) glGenTextures(1, &g.id);
        // Pixels are sent only when the version differs, so changes need MarkChanged; a change of
        // `smooth` also waits for the next upload.
        if (g.version != tex->version()) {
            glBindTexture(GL_TEXTURE_2D, g.id);
            const bool r8 = tex->format() == Texture::Format::R8;
            // Single-channel rows need not be a multiple of 4 bytes: with GL's default alignment,
            // a row 5 wide would be read as 8 bytes.
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexImage2D(GL_TEXTURE_2D, 0, r8 ? GL_R8 : GL_RGBA8, tex->width(), tex->height(), 0, r8 ? GL_RED : GL_RGBA,
                         GL_UNSIGNED_BYTE, tex->pixels().data());
            // Only level 0 is uploaded, and GL's default minifying filter expects mipmaps, so the
            // filter must be set for the picture to be usable.
            const GLint filter = tex->smooth ? GL_LINEAR : GL_NEAREST;
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            g.version = tex->version();
        }
        return g.id;
    }

    // Frees the GPU copies of pictures that nobody owns any more. Render targets are not covered,
    // as `textureHolds_` keeps their textures alive.
    void PurgeTextures() {
        for (auto it = textures_.begin(); it != textures_.end();) {
            if (it->second.source.expired()) {
                glDeleteTextures(1, &it->second.id);
                it = textures_.erase(it);
            } else {
                ++it;
            }
        }
    }

    // Does nothing while the size matches, so it can be called on each use. Another size rebuilds
    // the whole target, and what was drawn in it is lost.
    void EnsureTarget(RenderTarget& rt, int w, int h) {
        if (rt.fbo && rt.width == w && rt.height == h) return;
        DeleteTarget(rt);
        rt.width = w;
        rt.height = h;
        glGenFramebuffers(1, &rt.fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, rt.fbo);
        glGenTextures(1, &rt.color);
        gl::AllocateColorTexture(rt.color, w, h);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, rt.color, 0);
        glGenRenderbuffers(1, &rt.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, rt.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, rt.depth);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            Log::Error("A render target of " + std::to_string(w) + "x" + std::to_string(h) + " could not be made");
    }

    // Resetting to zeros marks the target as not made, so deleting it again does no harm and
    // EnsureTarget knows to build it.
    static void DeleteTarget(RenderTarget& rt) {
        if (rt.fbo) glDeleteFramebuffers(1, &rt.fbo);
        if (rt.color) glDeleteTextures(1, &rt.color);
        if (rt.depth) glDeleteRenderbuffers(1, &rt.depth);
        rt = {};
    }

    // Shapes are stored detail by detail: kind 2 at detail 1 sits at kPrimitiveMeshCount + 2.
    GpuMesh& MeshOf(PrimitiveMesh kind, MeshDetail detail) {
        return meshes_[static_cast<std::size_t>(detail) * kPrimitiveMeshCount + static_cast<std::size_t>(kind)];
    }

    GpuMesh& ModelMeshOf(const Model& model, MeshDetail detail) {
        auto [it, added] = models_.try_emplace(&model);
        if (added) {
            // Needs a model owned by a shared_ptr, otherwise shared_from_this throws. Keeping it
            // alive also keeps its address, the key of this map, from being reused.
            it->second.hold = model.shared_from_this();
            for (int d = 0; d < kMeshDetailCount; ++d)
                UploadMesh(model.mesh(static_cast<MeshDetail>(d)), it->second.meshes[static_cast<std::size_t>(d)]);
        }
        return it->second.meshes[static_cast<std::size_t>(detail)];
    }

    void UploadMesh(PrimitiveMesh kind, MeshDetail detail) {
        UploadMesh(PrimitiveMeshData(kind, detail), MeshOf(kind, detail));
    }

    // The vertex array stays bound throughout, so it records the index buffer and the vertex
    // layout, and DrawInstances has only to bind it.
    void UploadMesh(const MeshData& data, GpuMesh& m) {
        glGenVertexArrays(1, &m.vao);
        glBindVertexArray(m.vao);
        glGenBuffers(1, &m.vbo);
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                     data.vertices.data(), GL_STATIC_DRAW);
        glGenBuffers(1, &m.ibo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(MeshVertex, uv)));
        // A divisor of 1 moves these attributes on once per instance instead of once per vertex.
        // Their pointers are not set here; PointInstances must supply them before each draw.
        for (GLuint a = kInstanceModel; a <= kInstanceEmission; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
        m.indexCount = static_cast<GLsizei>(data.indices.size());
        // Unbound so that a later index buffer bind cannot change this mesh's record.
        glBindVertexArray(0);
    }

    void CreateBatchBuffers() {
        // The buffers start without storage. Later uploads refill the same names, so the pointers
        // recorded below stay valid.
        glGenBuffers(1, &batchVbo_);
        glGenBuffers(1, &batchIbo_);
        // One buffer pair, two layouts: world vertices (x, y, z) and screen vertices (x, y; z reads 0).
        glGenVertexArrays(1, &batchVao3_);
        glBindVertexArray(batchVao3_);
        glBindBuffer(GL_ARRAY_BUFFER, batchVbo_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, batchIbo_);
        auto stride = static_cast<GLsizei>(sizeof(Vertex3D));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(Vertex3D, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex3D, uv)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(Vertex3D, color)));
        glGenVertexArrays(1, &batchVao2_);
        glBindVertexArray(batchVao2_);
        glBindBuffer(GL_ARRAY_BUFFER, batchVbo_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, batchIbo_);
        // Locations 0, 1 and 2 are position, uv and colour as in the world layout, so the same
        // batch programs serve both.
        stride = static_cast<GLsizei>(sizeof(Vertex2D));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(Vertex2D, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex2D, uv)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(Vertex2D, color)));
        glBindVertexArray(0);
    }

    std::array<MeshProgram, kMeshProgramCount> meshPrograms_{};
    gl::GlShadowPass shadowPass_;
    gl::GlPostPass postPass_;
    bool shadowed_ = false;  // the camera drawing now reads the shadow map
    // Holds a matching matrix only while `shadowed_` is true.
    Mat4 lightViewProjection_{1};
    std::array<BatchProgram, kBatchModeCount> batchPrograms_{};
    // Null means that no known program is bound; reset it wherever the program or the matrix may
    // have changed.
    const BatchProgram* currentBatch_ = nullptr;
    GLuint instanceVbo_ = 0;
    // In bytes, not instances.
    GLsizeiptr instanceCapacity_ = 0;
    MeshQueue meshQueue_;
    std::vector<Camera*> cameras_;
    Vec3 eye_{0, 0, 0};  // the camera drawing now: rim light
    std::array<GpuMesh, kPrimitiveMeshCount * kMeshDetailCount> meshes_{};
    std::unordered_map<const Model*, GpuModel> models_;
    GLuint batchVao3_ = 0, batchVao2_ = 0, batchVbo_ = 0, batchIbo_ = 0;
    std::unordered_map<const Texture*, GpuTexture> textures_;
    std::unordered_map<const Texture*, RenderTarget> targets_;
    std::unordered_map<const Texture*, std::shared_ptr<Texture>> textureHolds_;
    RenderTarget frame_;              // the kept picture
    RenderTarget window_;             // the window's own buffer (framebuffer 0)
    RenderTarget* screen_ = &frame_;  // where this frame's screen cameras and overlays draw
    bool lastFrameKept_ = false;
    PassTimer timer_;
    WorldBatch batch_;
    DrawList2D overlay_;
    std::shared_ptr<Texture> spotTexture_, shadowTexture_;
    // Zero tells ReadFrame that there is no picture yet.
    std::uint64_t framesDrawn_ = 0;
};

}  // namespace

// The constructor compiles programs and fills buffers at once, so the GL context must be current
// before this call.
std::unique_ptr<RenderBackend> CreateGlBackend() { return std::make_unique<GlBackend>(); }

}  // namespace qv
