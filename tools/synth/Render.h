#pragma once
#include "engine/audio/Wav.h"
#include "tools/synth/Recipe.h"

namespace qv::synth {

// Mono, as long as the latest layer's note and release.
PcmSound RenderEffect(const Effect& effect, int sampleRate);
// Stereo, exactly the song's beats long; notes and echoes running past the end wrap to the start.
PcmSound RenderSong(const Song& song, int sampleRate);

}  // namespace qv::synth
