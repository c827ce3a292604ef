/*
 * Renders the depth of shadow casters, as the light sees them, into a square texture that lit
 * programs sample by comparison. The constructor builds only the depth program; texture and
 * framebuffer are made by the first Begin and remade whenever another size is asked for. Begin
 * leaves target, program and matrix bound, so the caller's instanced draws land in the map until
 * End. The destructor deletes GL objects too, so it needs the context current just as the other
 * calls do.
 */
#include "engine/render/gl/GlShadowPass.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/render/gl/GlShaders.h"

namespace qv::gl {

namespace {
// Only the depth of the mesh shader's instances matters here.
const char* const kDepthVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 iModel;
uniform mat4 uViewProjection;
void main() {
    gl_Position = uViewProjection * iModel * vec4(aPosition, 1.0);
}
)";
// Depth is written without any fragment output, and the framebuffer has no colour buffer to fill.
const char* const kDepthFragment = R"(void main() {}
)";
}  // namespace

GlShadowPass::GlShadowPass() {
    program_ = BuildProgram(kDepthVertex, kDepthFragment, "shadow depth");
    if (program_) viewProjection_ = glGetUniformLocation(program_, "uViewProjection");
}

GlShadowPass::~GlShadowPass() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (depth_) glDeleteTextures(1, &depth_);
    if (program_) glDeleteProgram(program_);
}

// Replaces the texture rather than resizing it, so a depthTexture() fetched before a change of
// size no longer names the map. Leaves the new texture and framebuffer bound.
void GlShadowPass::Resize(int size) {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (depth_) glDeleteTextures(1, &depth_);
    size_ = size;
    glGenTextures(1, &depth_);
    glBindTexture(GL_TEXTURE_2D, depth_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    // Compared on sampling, filtered: each lookup blends four comparisons, a soft edge for free.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Sampling then yields 1 where the reference depth is at or before the stored one (lit) and 0
    // behind it.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
    const GLenum none = GL_NONE;
    // With no colour attachment, drawing and reading colour are both switched off for this
    // framebuffer.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("A shadow map of " + std::to_string(size) + " texels could not be made");
}

void GlShadowPass::Begin(int size, const Mat4& lightViewProjection) {
    if (size != size_) Resize(size);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, size_, size_);
    // Scissor and depth mask also govern glClear: a leftover scissor box would clear only part of
    // the map, and a mask left off would clear nothing.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_CULL_FACE);  // thin blades and open shapes cast from either side
    // Pushes the stored depth away from the light, so a lit face does not shadow itself.
    glEnable(GL_POLYGON_OFFSET_FILL);
    // 1.5 times the triangle's depth slope plus 3 of the smallest depth steps, so steep faces are
    // pushed further.
    glPolygonOffset(1.5f, 3.0f);
    glUseProgram(program_);
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, &lightViewProjection[0][0]);
}

// Undoes the offset alone; culling, blending, scissor and the bound program stay as Begin set
// them.
void GlShadowPass::End() { glDisable(GL_POLYGON_OFFSET_FILL); }

}  // namespace qv::gl
