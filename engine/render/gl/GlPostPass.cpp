/*
 * Turns a finished scene texture into a glow and adds it to a framebuffer in four full-screen
 * draws. Bloom runs them in order: bright parts into stage 0, blur across into stage 1, blur down
 * back into stage 0, then an additive draw into the target. Draw is the shared step and relies on
 * Bloom having selected texture unit 0, bound the vertex array and set the uniforms. A GL context
 * must be current from construction to destruction.
 */
#include "engine/render/gl/GlPostPass.h"

#include <algorithm>

#include "engine/render/gl/GlShaders.h"

namespace qv::gl {

namespace {

// One triangle over the whole target, made from the vertex number alone.
const char* const kFullScreenVertex = R"(out vec2 vUv;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Four filtered taps cover the 4x4 texels a quarter-size pixel stands for; only what is near white passes,
// so lit ground stays out and glowing shots, sparks and crystals get in.
const char* const kBrightFragment = R"(in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uTexel;
out vec4 oColor;
void main() {
    vec3 c = texture(uSource, vUv + uTexel * vec2(-1.0, -1.0)).rgb + texture(uSource, vUv + uTexel * vec2(1.0, -1.0)).rgb
           + texture(uSource, vUv + uTexel * vec2(-1.0, 1.0)).rgb + texture(uSource, vUv + uTexel * vec2(1.0, 1.0)).rgb;
    c *= 0.25;
    float peak = max(c.r, max(c.g, c.b));
    oColor = vec4(c * smoothstep(0.9, 1.0, peak), 1.0);
}
)";

// Nine texels of a Gaussian in five filtered taps along `uStep`.
const char* const kBlurFragment = R"(in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uStep;
out vec4 oColor;
void main() {
    vec3 c = texture(uSource, vUv).rgb * 0.2270;
    c += (texture(uSource, vUv + uStep * 1.3846).rgb + texture(uSource, vUv - uStep * 1.3846).rgb) * 0.3162;
    c += (texture(uSource, vUv + uStep * 3.2308).rgb + texture(uSource, vUv - uStep * 3.2308).rgb) * 0.0703;
    oColor = vec4(c, 1.0);
}
)";

// The blur's weights sum to 1 (0.2270 + 2 * 0.3162 + 2 * 0.0703), so it spreads light without
// gaining any; doubling here makes a blurred 0.2 add 0.4 to the scene.
const char* const kAddFragment = R"(in vec2 vUv;
uniform sampler2D uSource;
out vec4 oColor;
void main() {
    oColor = vec4(texture(uSource, vUv).rgb * 2.0, 1.0);
}
)";

constexpr int kScaleDown = 4;
constexpr float kSpread = 1.8f;  // texels between the blur's taps

GLuint Program(const char* fragment, const char* name) {
    const GLuint p = BuildProgram(kFullScreenVertex, fragment, name);
    if (p) {
        // glUniform1i writes to the program in use, so this has to come first. Unit 0 is the one
        // Bloom activates.
        glUseProgram(p);
        glUniform1i(glGetUniformLocation(p, "uSource"), 0);
    }
    return p;
}

}  // namespace

GlPostPass::GlPostPass() {
    bright_ = Program(kBrightFragment, "bloom bright");
    blur_ = Program(kBlurFragment, "bloom blur");
    add_ = Program(kAddFragment, "bloom add");
    if (bright_) brightTexel_ = glGetUniformLocation(bright_, "uTexel");
    if (blur_) blurStep_ = glGetUniformLocation(blur_, "uStep");
    // It holds no attributes, but a core profile refuses to draw without a vertex array bound.
    glGenVertexArrays(1, &vao_);
}

GlPostPass::~GlPostPass() {
    for (Stage& s : stages_) {
        if (s.fbo) glDeleteFramebuffers(1, &s.fbo);
        if (s.color) glDeleteTextures(1, &s.color);
    }
    glDeleteVertexArrays(1, &vao_);
    for (GLuint p : {bright_, blur_, add_})
        if (p) glDeleteProgram(p);
}

void GlPostPass::Resize(int width, int height) {
    width_ = width;
    height_ = height;
    for (Stage& s : stages_) {
        // Names are made on the first call and reused after that; a new size replaces just the
        // storage behind them.
        if (!s.fbo) glGenFramebuffers(1, &s.fbo);
        if (!s.color) glGenTextures(1, &s.color);
        AllocateColorTexture(s.color, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, s.fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, s.color, 0);
    }
}

void GlPostPass::Draw(GLuint program, GLuint source, GLuint fbo, int width, int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, width, height);
    glUseProgram(program);
    glBindTexture(GL_TEXTURE_2D, source);
    // Vertices 0, 1 and 2 land at (-1,-1), (3,-1) and (-1,3), which covers the viewport with no
    // diagonal seam.
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

void GlPostPass::Bloom(GLuint scene, GLuint target, int width, int height) {
    // A 1280x720 scene gets 320x180 stages. The floor of 1 keeps a side under four pixels from
    // becoming zero.
    const int w = std::max(1, width / kScaleDown), h = std::max(1, height / kScaleDown);
    if (w != width_ || h != height_) Resize(w, h);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glUseProgram(bright_);
    // The step is one texel of the full-size scene, while the blur steps below are in stage
    // texels.
    glUniform2f(brightTexel_, 1.0f / static_cast<float>(width), 1.0f / static_cast<float>(height));
    Draw(bright_, scene, stages_[0].fbo, w, h);
    glUseProgram(blur_);
    // Across and down, with the taps spread out: a glow a few shot sizes across.
    glUniform2f(blurStep_, kSpread / static_cast<float>(w), 0);
    Draw(blur_, stages_[0].color, stages_[1].fbo, w, h);
    glUniform2f(blurStep_, 0, kSpread / static_cast<float>(h));
    Draw(blur_, stages_[1].color, stages_[0].fbo, w, h);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    // Without additive blending this draw would replace the scene instead of brightening it.
    Draw(add_, stages_[0].color, target, width, height);
    glDisable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace qv::gl
