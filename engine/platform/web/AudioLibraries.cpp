#include "engine/platform/AudioLibraries.h"

namespace qv {

// Emscripten's OpenAL plays through Web Audio, which starts at the player's first touch by itself.
void PrepareAudioLibraries() {}

}  // namespace qv
