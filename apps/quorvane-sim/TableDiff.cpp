/*
 * Compares two folders of CSV files cell by cell and describes each difference as a line of text.
 * File names from both folders are merged into one sorted set; a name found on one side gives a
 * single line, a name found on both has its two grids read and walked together. Cells are matched
 * by row number and column name, so moving a column changes nothing, while inserting a row shifts
 * every row below it.
 */
#include "apps/quorvane-sim/TableDiff.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "game/tables/CSVReader.h"

namespace qvsim {
namespace {

// A folder that cannot be opened gives an empty set, so the other side's files are all reported as
// one-sided. The extension must match ".csv" exactly, case included.
std::set<std::string> CsvNames(const std::filesystem::path& folder) {
    std::set<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.is_regular_file() && entry.path().extension() == ".csv")
            names.insert(entry.path().filename().string());
    return names;
}

// The table's grid; an unreadable file reads as empty, so every cell of the other side shows as changed.
CSVReader ReadTable(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    CSVReader reader;
    reader.Name = path.filename().string();
    try {
        reader.parse(text.str(), false, 0);
    } catch (const CSVError&) {
        // A fresh reader drops whatever was parsed before the error, so half a table is never
        // compared.
        return CSVReader{};
    }
    return reader;
}

std::vector<std::string> Columns(const CSVReader& reader) {
    std::vector<std::string> names;
    for (int col = 0; col < reader.column(); ++col)
        if (const std::string* name = reader.column_name(col); name && !name->empty()) names.push_back(*name);
    return names;
}

std::string_view CellAt(const CSVReader& reader, int row, const std::string& column) {
    // A missing column and a row past the end both read as an empty cell. An added row therefore
    // shows only its filled cells.
    const int col = reader.column_index(column);
    return col < 0 || row >= reader.row() ? std::string_view{} : reader.cell(col, row);
}

std::string Shown(std::string_view cell) { return cell.empty() ? "(empty)" : std::string(cell); }

}  // namespace

std::vector<std::string> DiffTableFolders(const std::filesystem::path& oldFolder,
                                          const std::filesystem::path& newFolder, std::size_t limit) {
    std::vector<std::string> lines;
    std::size_t more = 0;
    // Differences past the limit are still counted: with a limit of 200 and 230 differences the
    // result is 200 lines and then "… and 30 more".
    const auto add = [&](std::string line) {
        if (lines.size() < limit) lines.push_back(std::move(line));
        else ++more;
    };
    std::set<std::string> names = CsvNames(oldFolder);
    const std::set<std::string> newNames = CsvNames(newFolder);
    names.insert(newNames.begin(), newNames.end());
    for (const std::string& name : names) {
        const bool inOld = std::filesystem::exists(oldFolder / name), inNew = newNames.count(name) > 0;
        if (!inOld || !inNew) {
            add(name + ": only in the " + (inNew ? "new" : "old") + " folder");
            continue;
        }
        const CSVReader before = ReadTable(oldFolder / name), after = ReadTable(newFolder / name);
        std::vector<std::string> columns = Columns(after);
        for (const std::string& column : Columns(before))
            if (std::find(columns.begin(), columns.end(), column) == columns.end()) columns.push_back(column);
        // Row 0 is the header, so cells start at row 1. The printed number counts from 1 with the
        // header included: row 3 is shown as 4.
        for (int row = 1; row < std::max(before.row(), after.row()); ++row)
            for (const std::string& column : columns) {
                const std::string_view was = CellAt(before, row, column), now = CellAt(after, row, column);
                if (was != now)
                    add(name + ":" + std::to_string(row + 1) + ":" + column + ": " + Shown(was) + " → " + Shown(now));
            }
    }
    if (more > 0) lines.push_back("… and " + std::to_string(more) + " more");
    return lines;
}

}  // namespace qvsim
