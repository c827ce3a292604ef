#pragma once
#include <epoxy/gl.h>

namespace qv::gl {

// Lit meshes drawn in instances (attributes 3-11 per copy): one directional light, ambient light and
// emission. Defines pick the variant: TEXTURED samples a picture, SHADOWED the sun's shadow map,
// VERTEX_PALETTE takes each vertex's colour from the picture (a model's palette) in the vertex shader.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
// Coloured triangles (sprites, texts, particles, lines, shadows and the UI): with a picture, with a
// one-channel coverage picture (glyphs), and plain (nothing sampled).
extern const char* const kBatchVertex;
extern const char* const kBatchFragment;
extern const char* const kCoverageBatchFragment;
extern const char* const kPlainBatchFragment;

// A linked program; 0 (after an error log) when compiling or linking fails. `defines` ("#define X\n" lines)
// go before both sources.
GLuint BuildProgram(const char* vertexSource, const char* fragmentSource, const char* name, const char* defines = "");

// Gives a texture RGBA8 storage of w x h texels, filtered and clamped at its edges: what a colour target needs.
void AllocateColorTexture(GLuint texture, int w, int h);

}  // namespace qv::gl
