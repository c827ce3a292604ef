#pragma once
#include <epoxy/gl.h>

namespace qv::gl {

// Lit meshes: one directional light, ambient light and emission.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
// Coloured, textured triangles (sprites, texts, particles, lines, shadows and the UI).
extern const char* const kBatchVertex;
extern const char* const kBatchFragment;

// A linked program; 0 (after an error log) when compiling or linking fails.
GLuint BuildProgram(const char* vertexSource, const char* fragmentSource, const char* name);

}  // namespace qv::gl
