#pragma once
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "engine/audio/Wav.h"

namespace qv {

// Decodes an Ogg Vorbis image into 16-bit samples; on failure answers false with the reason in `error`.
bool DecodeOgg(std::span<const std::uint8_t> bytes, PcmSound& out, std::string& error);
bool ReadOggFile(const std::filesystem::path& file, PcmSound& out, std::string& error);

}  // namespace qv
