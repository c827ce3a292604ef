/*
 * Reads a stopping point from text, matching the fixed words exactly, case included.
 */
#include "game/autoplay/FAutoPlayGoal.h"

#include <charconv>

std::optional<FAutoPlayGoal> FAutoPlayGoal::Parse(std::string_view text) {
    if (text == "title") return FAutoPlayGoal{eKIND::Title, 0};
    if (text == "result") return FAutoPlayGoal{eKIND::Result, 0};
    if (text == "lobby") return FAutoPlayGoal{eKIND::Lobby, 0};
    constexpr std::string_view prefix = "frames:";
    if (!text.starts_with(prefix)) return std::nullopt;
    const std::string_view number = text.substr(prefix.size());
    std::uint64_t frames = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), frames);
    // from_chars stops at the first non-digit, so "frames:12x" leaves `end` on the x and is
    // refused; a number too big for 64 bits sets `error`.
    const bool whole = !number.empty() && error == std::errc{} && end == number.data() + number.size();
    if (!whole || frames == 0) return std::nullopt;
    return FAutoPlayGoal{eKIND::Frames, frames};
}
