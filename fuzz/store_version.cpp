// The title screen's reading of the store's version reply (the body of one HTTP GET) on any text.
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "game/screens/UIT_Main.h"

namespace {

// The three leading dot-separated parts of an accepted reply, as the numbers they spell.
bool ReadParts(std::string_view reply, std::int32_t (&parts)[3]) {
    for (std::int32_t& part : parts) {
        const std::size_t dot = reply.find('.');
        std::string_view text = reply.substr(0, dot);
        while (!text.empty() && std::string_view(" \t\r\n").find(text.front()) != std::string_view::npos) text.remove_prefix(1);
        while (!text.empty() && std::string_view(" \t\r\n").find(text.back()) != std::string_view::npos) text.remove_suffix(1);
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), part);
        if (text.empty() || error != std::errc{} || end != text.data() + text.size() || part < 0) return false;
        if (&part != &parts[2] && dot == std::string_view::npos) return false;
        reply.remove_prefix(dot == std::string_view::npos ? reply.size() : dot + 1);
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qv::fuzz::QuietProcess();
    const std::string reply(qv::fuzz::Text(data, size));
    const std::int32_t version = UIT_Main::_Version(reply);
    if (version == UIT_Main::InvalidVersion) return 0;
    // Accepted: the reply holds three numbers, and they print back to the same version.
    std::int32_t parts[3] = {};
    qv::fuzz::Require(ReadParts(reply, parts));
    const std::string printed = std::to_string(parts[0]) + "." + std::to_string(parts[1]) + "." + std::to_string(parts[2]);
    qv::fuzz::Require(UIT_Main::_Version(printed) == version);
    qv::fuzz::Require(std::int64_t{parts[0]} * 10000 + std::int64_t{parts[1]} * 100 + parts[2] == version);
    return 0;
}
