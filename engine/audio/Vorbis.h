#pragma once
#include <filesystem>
#include <string>

#include "engine/audio/Wav.h"

namespace qv {

// Decodes an Ogg Vorbis file (the browser build ships its sounds so, a tenth of their WAV size) into
// 16-bit samples. On failure answers false with the reason in `error`.
bool ReadVorbisFile(const std::filesystem::path& file, PcmSound& out, std::string& error);

}  // namespace qv
