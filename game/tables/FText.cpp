/*
 * Fetches screen texts from the string table and fills their numbered places. Get and Format do
 * not call each other; the text from the first can be passed to the second.
 */
#include "game/tables/FText.h"

#include "game/frame/assert_cs.h"
#include "game/tables/UTableManager.h"

std::string FText::Get(std::string_view id) {
    const UTableManager* tables = UTableManager::Inst();
    assert_cs::set(tables);
    const std::string* text = tables ? tables->_String.Get(id) : nullptr;
    // The result is a copy, so it does not depend on the table record afterwards.
    return text ? *text : std::string();
}

std::string FText::Format(std::string text, std::initializer_list<std::string> args) {
    // One pass: a place that names no argument stays as written, and arguments are never scanned again.
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        // A "{" without a later "}" leaves the digits empty, so it is copied like an ordinary
        // character.
        const std::size_t close = text[i] == '{' ? text.find('}', i) : std::string::npos;
        const std::string_view digits =
            close == std::string::npos ? std::string_view{} : std::string_view(text).substr(i + 1, close - i - 1);
        // At most two digits, which keeps stoi in range and limits places to "{0}" to "{99}";
        // "{007}" stays as written.
        if (!digits.empty() && digits.size() < 3 && digits.find_first_not_of("0123456789") == std::string_view::npos) {
            const std::size_t index = static_cast<std::size_t>(std::stoi(std::string(digits)));
            if (index < args.size()) {
                out += *(args.begin() + index);
                // Goes on behind the "}": with the single argument "A", "{0}-{5}" becomes "A-{5}".
                i = close + 1;
                continue;
            }
        }
        out += text[i++];
    }
    return out;
}
