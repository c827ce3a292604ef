// The desktop links Debian's build of stb; the browser build compiles the parts it uses in.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image.h>
#include <stb_image_write.h>
#include <stb_vorbis.h>  // without STB_VORBIS_HEADER_ONLY: the decoder itself
