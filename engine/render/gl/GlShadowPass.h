#pragma once
#include <epoxy/gl.h>

#include "engine/core/Math.h"

namespace qv::gl {

// The sun's depth map: the caller draws its casters' instanced meshes between Begin and End, and the lit
// programs then read the map to tell which pixels the sun reaches.
class GlShadowPass {
public:
    GlShadowPass();
    ~GlShadowPass();
    GlShadowPass(const GlShadowPass&) = delete;
    GlShadowPass& operator=(const GlShadowPass&) = delete;

    bool ready() const { return program_ != 0; }
    // Binds the map (made or resized to `size` texels square) as the target, cleared, with the depth program
    // drawing for the light's view-projection. The caller's framebuffer and viewport must be set again after End.
    void Begin(int size, const Mat4& lightViewProjection);
    void End();

    GLuint depthTexture() const { return depth_; }
    int size() const { return size_; }

private:
    void Resize(int size);

    GLuint program_ = 0, fbo_ = 0, depth_ = 0;
    GLint viewProjection_ = -1;
    int size_ = 0;
};

}  // namespace qv::gl
