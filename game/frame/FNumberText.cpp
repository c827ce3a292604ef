/*
 * Rounds a number and writes it with a comma between groups of three digits.
 */
#include "game/frame/FNumberText.h"

#include "game/frame/FMath.h"

std::string FNumberText::Grouped(double value) {
    const long long whole = FMath::RoundToInt64(value);
    std::string digits = std::to_string(whole < 0 ? -whole : whole);
    std::string out;
    const int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        // n - i digits are still to come: "12345" gets its comma at index 2, with three left.
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += digits[static_cast<std::size_t>(i)];
    }
    return whole < 0 ? "-" + out : out;
}
