/*
 * Formats stat numbers and looks up table texts by hash for display, holding no state of its own.
 */
#include "game/screens/FLobbyText.h"

#include <cstdio>

#include "game/tables/UTableManager.h"

std::string FLobbyText::Stat(float value, eSTAT_FORMAT format) {
    char buffer[64];
    const char* pattern = format == eSTAT_FORMAT::OneDecimal    ? "%.1f"
                          : format == eSTAT_FORMAT::TwoDecimals ? "%.2f"
                                                                : "%.2f%%";
    // The percent form only appends the sign and does not scale: 12.5 prints as "12.50%".
    std::snprintf(buffer, sizeof buffer, pattern, static_cast<double>(value));
    return buffer;
}

std::string FLobbyText::ByHash(std::int32_t hash) {
    UTableManager* tables = UTableManager::Inst();
    // A missing table manager and an unknown hash both end as an empty string.
    const std::string* text = tables ? tables->_String.GetByHash(hash) : nullptr;
    return text ? *text : std::string();
}
