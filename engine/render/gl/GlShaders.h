#pragma once
#include <epoxy/gl.h>

namespace qv::gl {

// Lit meshes drawn in instances (attributes 3-11 per copy): one directional light, ambient light and
// emission; without and with a picture.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kTexturedMeshFragment;
// Coloured, textured triangles (sprites, texts, particles, lines, shadows and the UI).
extern const char* const kBatchVertex;
extern const char* const kBatchFragment;

// A linked program; 0 (after an error log) when compiling or linking fails.
GLuint BuildProgram(const char* vertexSource, const char* fragmentSource, const char* name);

}  // namespace qv::gl
