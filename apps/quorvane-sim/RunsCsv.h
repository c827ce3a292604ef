#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/autoplay/FAutoPlayRun.h"

namespace qvsim {

// runs.csv: one row per run, in run order. Numbers are written without locale and with fixed precision,
// so the same runs always give the same bytes.
std::string RunsCsvHeader();
std::string FormatRunRow(const FAutoPlayRunRecord& record);
// A row as FormatRunRow writes it (no line end); none when a cell is missing or not a number.
std::optional<FAutoPlayRunRecord> ParseRunRow(std::string_view line);
// The header and every row, each line ending in "\n".
std::string FormatRunsCsv(const std::vector<FAutoPlayRunRecord>& records);

// Seconds with two decimals, as the CSV holds them.
std::string FormatSeconds(double seconds);

}  // namespace qvsim
