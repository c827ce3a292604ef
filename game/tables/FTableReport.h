#pragma once
#include <source_location>
#include <string>
#include <string_view>

// Reports of the table layer in the game's assertion forms, written to the engine's error log.
// Execution always goes on. The bracket holds where the report was made: a table cell
// ("Ability.csv:7:ID") when one is known, otherwise the source line.
class FTableReport {
public:
    // "Assert : " + message + " [" + where + "]"
    static void Assert(std::string_view message, std::string_view where);
    static void Assert(std::string_view message, const std::source_location& at = std::source_location::current());
    // "Assert !! [" + where + "]"
    static void AssertPlain(std::string_view where);
    static void AssertPlain(const std::source_location& at = std::source_location::current());
    // "Default 정의 안됨 : " + name + " [" + where + "]"
    static void Default(std::string_view name, std::string_view where);

    static std::string Where(const std::source_location& at);
};
