#pragma once
#include <epoxy/gl.h>

namespace qv::gl {

// Glow over a finished scene, cheap enough for a software rasteriser: the bright parts of the picture are
// taken at a quarter of its size, blurred across and down, and added back on top.
class GlPostPass {
public:
    GlPostPass();
    ~GlPostPass();
    GlPostPass(const GlPostPass&) = delete;
    GlPostPass& operator=(const GlPostPass&) = delete;

    bool ready() const { return bright_ && blur_ && add_; }
    // Adds the glow of `scene` (a colour texture of width x height) into the framebuffer `target` holding it.
    // Leaves blending off, the depth test off and framebuffer `target` bound with a full viewport.
    void Bloom(GLuint scene, GLuint target, int width, int height);

private:
    struct Stage {
        GLuint fbo = 0, color = 0;
    };
    void Resize(int width, int height);
    void Draw(GLuint program, GLuint source, GLuint fbo, int width, int height);

    GLuint bright_ = 0, blur_ = 0, add_ = 0, vao_ = 0;
    GLint brightTexel_ = -1, blurStep_ = -1;
    Stage stages_[2];
    int width_ = 0, height_ = 0;  // of the quarter-size stages
};

}  // namespace qv::gl
