#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

// Screen texts: string-table ids in the current language, and the "{0}", "{1}" … places filled in.
class FText {
public:
    // The text of a string-table id; empty after a report when the id or the table manager is missing.
    static std::string Get(std::string_view id);
    // Puts the arguments into the "{0}", "{1}" … places of a text, in order.
    static std::string Format(std::string text, std::initializer_list<std::string> args);
};
