#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

// Where an autoplay session stops.
struct FAutoPlayGoal {
    enum class eKIND { Forever, Title, Result, Lobby, Frames };
    eKIND Kind = eKIND::Lobby;
    std::uint64_t Frames = 0;  // for Frames: frames the bot plays before it stops

    // Title: the first moment the title would take a tap (start-up time).
    // "title", "result", "lobby" or "frames:N" (N a positive whole number); none for anything else.
    static std::optional<FAutoPlayGoal> Parse(std::string_view text);
};
