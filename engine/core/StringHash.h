#pragma once
#include <cstdint>
#include <string_view>

namespace qv {

// The one stable 32-bit hash of UTF-8 text (FNV-1a) used for table text ids, state names and caches.
constexpr std::int32_t StringHash(std::string_view text) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : text) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<std::int32_t>(h);
}

}  // namespace qv
