// The browser build draws through WebGL2, which is OpenGL ES 3.0: its header stands in for the loader's.
#pragma once
#include <GLES3/gl3.h>
