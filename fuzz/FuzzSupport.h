#pragma once
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "game/frame/Constant.h"

namespace qv::fuzz {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Once per fuzz process: reports are dropped (they are the expected answer to bad input and would only
// slow the run down), and anything that saves writes into a folder of its own.
inline void QuietProcess() {
    static const bool once = [] {
        Log::SetSink([](LogLevel, std::string_view) {});
        const auto folder = std::filesystem::temp_directory_path() / ("quorvane-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        Constant::SetDataFolder(folder);
        return true;
    }();
    (void)once;
}

// A broken promise of the code under test: libFuzzer keeps the input as a crash.
inline void Require(bool condition) {
    if (!condition) __builtin_trap();
}

}  // namespace qv::fuzz
