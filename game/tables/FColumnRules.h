#pragma once
#include <span>
#include <string_view>

// What a cell of each table column may hold. Numbers have a range a designer may use freely; the bounds
// keep out what breaks the game (a negative time, a wave of a million monsters, hit points no float can
// add to). Enumerations are checked against their values elsewhere; texts must be well-formed UTF-8.
struct FColumnRule {
    enum class eKIND { Number, Enumeration, Text };

    std::string_view Table;
    std::string_view Column;
    eKIND Kind = eKIND::Number;
    double Min = 0;
    double Max = 0;

    // Every column of every table the game reads.
    static std::span<const FColumnRule> All();
    // The rule of one column; none for a column no table reads.
    static const FColumnRule* Find(std::string_view table, std::string_view column);
};
