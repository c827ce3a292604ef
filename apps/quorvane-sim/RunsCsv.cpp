/*
 * Writes run records as CSV text and reads them back. A single table of columns drives the header,
 * the rows and the parsing, so the three agree on names and order. Cells hold only numbers or ids
 * separated by spaces, which is why no quoting is needed. JobPool sends the same rows through its
 * pipes, so a field without a column does not reach the parent, and times arrive rounded to
 * hundredths.
 */
#include "apps/quorvane-sim/RunsCsv.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <system_error>

namespace qvsim {
namespace {

// The pieces point into line, which must outlive them. Empty cells are kept: "5,,7" gives three
// cells, and an empty line gives one.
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
    // The number must fill the whole cell, so "12x" is refused rather than read as 12. A value too
    // large for the field is refused as well.
    return error == std::errc{} && end == cell.data() + cell.size();
}

template <class Ids>
std::string FormatIds(const Ids& ids) {
    std::string text;
    for (const std::int32_t id : ids) {
        if (!text.empty()) text += ' ';
        text += std::to_string(id);
    }
    return text;
}

// Ids separated by single spaces; `add` takes each in order.
bool ParseIds(std::string_view cell, const std::function<void(std::int32_t)>& add) {
    // "3 17 4" calls add three times. An empty cell is a valid empty list, while two spaces in a
    // row leave an empty piece and fail. Ids ahead of a bad one have already been added by then.
    while (!cell.empty()) {
        const std::size_t space = cell.find(' ');
        std::int32_t id = 0;
        if (!ReadNumber(cell.substr(0, space), id)) return false;
        add(id);
        if (space == std::string_view::npos) break;
        cell.remove_prefix(space + 1);
    }
    return true;
}

// One column: its header name, how a record writes it and how a cell reads back into a record.
struct Column {
    std::string_view Name;
    std::function<std::string(const FAutoPlayRunRecord&)> Write;
    std::function<bool(std::string_view, FAutoPlayRunRecord&)> Read;
};

// The field's own type picks the matching from_chars, so a value outside its range fails to read
// instead of wrapping.
template <class T>
Column Number(std::string_view name, T FAutoPlayRunRecord::*field) {
    return {name, [field](const FAutoPlayRunRecord& r) { return std::to_string(r.*field); },
            [field](std::string_view cell, FAutoPlayRunRecord& r) { return ReadNumber(cell, r.*field); }};
}

Column Seconds(std::string_view name, double FAutoPlayRunRecord::*field) {
    return {name, [field](const FAutoPlayRunRecord& r) { return FormatSeconds(r.*field); },
            [field](std::string_view cell, FAutoPlayRunRecord& r) { return ReadNumber(cell, r.*field); }};
}

// Built on the first call and then shared. The order here is the file format: adding, moving or
// removing a column makes rows written before unreadable or assigns their cells to other fields.
const std::vector<Column>& Columns() {
    static const std::vector<Column> columns = {
        Number("seed", &FAutoPlayRunRecord::Seed),
        Number("character", &FAutoPlayRunRecord::CharacterID),
        Number("planet", &FAutoPlayRunRecord::PlanetLevel),
        Number("stat_level", &FAutoPlayRunRecord::StatLevel),
        {"stat_levels", [](const FAutoPlayRunRecord& r) { return FormatIds(r.StatLevels); },
         [](std::string_view cell, FAutoPlayRunRecord& r) {
             // Counting goes on past the end of the array while storing stops, so a list that is
             // too long is refused, as is one that is too short.
             std::size_t stat = 0;
             const bool read = ParseIds(cell, [&](std::int32_t level) {
                 if (stat < r.StatLevels.size()) r.StatLevels[stat] = level;
                 ++stat;
             });
             return read && stat == r.StatLevels.size();
         }},
        {"cleared", [](const FAutoPlayRunRecord& r) { return std::string(r.Cleared ? "1" : "0"); },
         [](std::string_view cell, FAutoPlayRunRecord& r) {
             // Anything but "0" or "1" is refused, including an empty cell.
             r.Cleared = cell == "1";
             return cell == "0" || cell == "1";
         }},
        Number("stage_level", &FAutoPlayRunRecord::StageLevelReached),
        Seconds("game_seconds", &FAutoPlayRunRecord::GameSeconds),
        Number("kills", &FAutoPlayRunRecord::Kills),
        Number("damage_taken", &FAutoPlayRunRecord::DamageTaken),
        Number("deaths", &FAutoPlayRunRecord::Deaths),
        Number("continues", &FAutoPlayRunRecord::Continues),
        Number("gold", &FAutoPlayRunRecord::GoldBanked),
        Seconds("boss_fight_s", &FAutoPlayRunRecord::BossFightSeconds),
        Number("survivors_at_boss", &FAutoPlayRunRecord::SurvivorsAtBoss),
        Seconds("idle_s", &FAutoPlayRunRecord::IdleSeconds),
        Number("picks_before_boss", &FAutoPlayRunRecord::PicksBeforeBoss),
        // Empty when no monster was ever on the screen.
        {"first_sight_s",
         [](const FAutoPlayRunRecord& r) {
             // A negative time stands for no sighting, which keeps it apart from a monster seen at
             // 0.00.
             return r.FirstSightSeconds < 0 ? std::string() : FormatSeconds(r.FirstSightSeconds);
         },
         [](std::string_view cell, FAutoPlayRunRecord& r) {
             // Set first, so that an empty cell reads back as the negative mark it was written
             // from.
             r.FirstSightSeconds = -1;
             return cell.empty() || ReadNumber(cell, r.FirstSightSeconds);
         }},
        Seconds("longest_empty_s", &FAutoPlayRunRecord::LongestEmptySeconds),
        Number("quick_deaths", &FAutoPlayRunRecord::QuickDeaths),
        Number("account", &FAutoPlayRunRecord::Account),
        Number("account_run", &FAutoPlayRunRecord::AccountRun),
        Number("account_gold", &FAutoPlayRunRecord::AccountGold),
        Number("account_cristal", &FAutoPlayRunRecord::AccountCristal),
        Seconds("energy_wait_s", &FAutoPlayRunRecord::EnergyWaitSeconds),
        Seconds("clock_start_s", &FAutoPlayRunRecord::ClockStartSeconds),
        Seconds("clock_end_s", &FAutoPlayRunRecord::ClockEndSeconds),
        {"monsters_met", [](const FAutoPlayRunRecord& r) { return FormatIds(r.MonstersMet); },
         [](std::string_view cell, FAutoPlayRunRecord& r) {
             return ParseIds(cell, [&r](std::int32_t id) { r.MonstersMet.insert(id); });
         }},
        {"abilities", [](const FAutoPlayRunRecord& r) { return FormatIds(r.AbilitiesChosen); },
         [](std::string_view cell, FAutoPlayRunRecord& r) {
             return ParseIds(cell, [&r](std::int32_t id) { r.AbilitiesChosen.push_back(id); });
         }},
    };
    return columns;
}

}  // namespace

// A value of -0.004 rounds to -0.0, which equals 0 and is replaced, giving "0.00". to_chars
// ignores the locale, so the decimal mark is always a point and cannot split a cell.
std::string FormatSeconds(double seconds) {
    char buffer[64];
    // Rounded to hundredths first, so -0.00 never appears and halves do not depend on the printer.
    const double rounded = std::round(seconds * 100.0) / 100.0;
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, rounded == 0 ? 0.0 : rounded, std::chars_format::fixed, 2);
    return std::string(buffer, result.ptr);
}

std::string RunsCsvHeader() {
    std::string header;
    for (const Column& column : Columns()) {
        if (!header.empty()) header += ',';
        header += column.Name;
    }
    return header;
}

std::string FormatRunRow(const FAutoPlayRunRecord& r) {
    std::string row;
    for (const Column& column : Columns()) {
        // Compares addresses to find the first column, which works because Columns() returns the
        // same vector each time.
        if (&column != &Columns().front()) row += ',';
        row += column.Write(r);
    }
    return row;
}

std::optional<FAutoPlayRunRecord> ParseRunRow(std::string_view line) {
    const std::vector<std::string_view> cells = SplitCells(line);
    // Checked before reading, so a row that was cut short or has extra cells is refused as a whole
    // and the index below fits both lists.
    if (cells.size() != Columns().size()) return std::nullopt;
    FAutoPlayRunRecord r;
    // One bad cell drops the whole record, so a caller never gets a partly filled one.
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (!Columns()[i].Read(cells[i], r)) return std::nullopt;
    return r;
}

// Each line ends with a newline, the last one too; without records only the header remains.
std::string FormatRunsCsv(const std::vector<FAutoPlayRunRecord>& records) {
    std::string text = RunsCsvHeader() + '\n';
    for (const FAutoPlayRunRecord& record : records) text += FormatRunRow(record) + '\n';
    return text;
}

}  // namespace qvsim
