#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

// Where an autoplay session stops.
struct FAutoPlayGoal {
    enum class eKIND { Forever, Result, Lobby, Frames };
    eKIND Kind = eKIND::Lobby;
    std::uint64_t Frames = 0;  // for Frames: frames the bot plays before it stops

    // "result", "lobby" or "frames:N" (N a positive whole number); none for anything else.
    static std::optional<FAutoPlayGoal> Parse(std::string_view text);
};
