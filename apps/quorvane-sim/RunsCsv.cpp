/*
 * Writes run records as CSV text and reads single rows back. FormatRunRow and ParseRunRow mirror
 * each other through a fixed column order that the header text and ColumnCount repeat, so a new
 * column has to change all four together. Cells are never quoted: they hold only numbers, and
 * ability ids are joined with spaces so that the comma stays the only separator. Reading is all or
 * nothing, and one bad cell rejects the row.
 */
#include "apps/quorvane-sim/RunsCsv.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace qvsim {
namespace {

constexpr int ColumnCount = 13;

// Empty cells are kept, so "1,,2" gives three cells and an empty line gives one. The cells are
// views into the line and are valid only as long as its text is.
std::vector<std::string_view> SplitCells(std::string_view line) {
    std::vector<std::string_view> cells;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = line.find(',', start);
        cells.push_back(line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) return cells;
        start = comma + 1;
    }
}

template <class T>
bool ReadNumber(std::string_view cell, T& out) {
    if (cell.empty()) return false;
    const auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), out);
    // from_chars stops at the first character it cannot use, so the end check is what refuses
    // "12x". A number too large for the type comes back as an error.
    return error == std::errc{} && end == cell.data() + cell.size();
}

std::string FormatAbilities(const std::vector<std::int32_t>& ids) {
    std::string text;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (i > 0) text += ' ';
        text += std::to_string(ids[i]);
    }
    return text;
}

// An empty cell is a run without abilities and succeeds with nothing added. Two spaces in a row
// leave an empty item, which fails; ids read before a failure stay in the output, so the caller
// must drop it.
bool ParseAbilities(std::string_view cell, std::vector<std::int32_t>& out) {
    while (!cell.empty()) {
        const std::size_t space = cell.find(' ');
        std::int32_t id = 0;
        if (!ReadNumber(cell.substr(0, space), id)) return false;
        out.push_back(id);
        if (space == std::string_view::npos) break;
        cell.remove_prefix(space + 1);
    }
    return true;
}

}  // namespace

std::string FormatSeconds(double seconds) {
    char buffer[64];
    // Rounded to hundredths first, so -0.00 never appears and halves do not depend on the printer.
    const double rounded = std::round(seconds * 100.0) / 100.0;
    // -0.004 rounds to a negative zero, which compares equal to 0 and is swapped for a plain 0.0.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, rounded == 0 ? 0.0 : rounded,
                                      std::chars_format::fixed, 2);
    return std::string(buffer, result.ptr);
}

std::string RunsCsvHeader() {
    return "seed,character,planet,stat_level,cleared,stage_level,game_seconds,kills,damage_taken,deaths,continues,gold,"
           "abilities";
}

std::string FormatRunRow(const FAutoPlayRunRecord& r) {
    // Game time is cut to hundredths here, so a record read back can differ slightly from the one
    // written.
    return std::to_string(r.Seed) + ',' + std::to_string(r.CharacterID) + ',' + std::to_string(r.PlanetLevel) + ',' +
           std::to_string(r.StatLevel) + ',' + (r.Cleared ? '1' : '0') + ',' + std::to_string(r.StageLevelReached) +
           ',' + FormatSeconds(r.GameSeconds) + ',' + std::to_string(r.Kills) + ',' + std::to_string(r.DamageTaken) +
           ',' + std::to_string(r.Deaths) + ',' + std::to_string(r.Continues) + ',' + std::to_string(r.GoldBanked) + ',' + FormatAbilities(r.AbilitiesChosen);
}

std::optional<FAutoPlayRunRecord> ParseRunRow(std::string_view line) {
    const std::vector<std::string_view> cells = SplitCells(line);
    if (cells.size() != ColumnCount) return std::nullopt;
    FAutoPlayRunRecord r;
    // Read as a number first, then held to 0 or 1, so a 2 in this column rejects the row instead
    // of counting as cleared.
    int cleared = 0;
    const bool ok = ReadNumber(cells[0], r.Seed) && ReadNumber(cells[1], r.CharacterID) &&
                    ReadNumber(cells[2], r.PlanetLevel) && ReadNumber(cells[3], r.StatLevel) &&
                    ReadNumber(cells[4], cleared) && (cleared == 0 || cleared == 1) &&
                    ReadNumber(cells[5], r.StageLevelReached) && ReadNumber(cells[6], r.GameSeconds) &&
                    ReadNumber(cells[7], r.Kills) && ReadNumber(cells[8], r.DamageTaken) &&
                    ReadNumber(cells[9], r.Deaths) && ReadNumber(cells[10], r.Continues) &&
                    ReadNumber(cells[11], r.GoldBanked) && ParseAbilities(cells[12], r.AbilitiesChosen);
    if (!ok) return std::nullopt;
    r.Cleared = cleared == 1;
    return r;
}

std::string FormatRunsCsv(const std::vector<FAutoPlayRunRecord>& records) {
    std::string text = RunsCsvHeader() + '\n';
    for (const FAutoPlayRunRecord& record : records) text += FormatRunRow(record) + '\n';
    return text;
}

}  // namespace qvsim
