/*
 * Loads one CSV table in fixed steps: fetch the text, parse it, then pass the rows one by one to a
 * row reader until it declines or throws. Init_CSV uses the table's own _ReadCSV as that reader.
 * Row readers may simply throw on a bad cell, because _LoadCSV turns the exception into a log line
 * and a false result.
 */
#include "game/tables/_Table_Base.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/StringHash.h"

bool _Table_Base::Init_CSV(const FTableSource& source, std::string_view name, int StartRow, int StartCol) {
    return _LoadCSV(source, name, StartRow, StartCol,
                    [this](CSVReader& reader, int row, int start_col) { return _ReadCSV(reader, row, start_col); });
}

std::optional<CSVReader> _Table_Base::_GetCSVReaderFromTextAsset(const FTableSource& source, std::string_view name) {
    std::optional<FTableSource::Text> text = source.Load(name);
    if (!text) {
        qv::Log::Error("Table text \"" + std::string(name) + "\" not found (" + source.Description() + ")");
        return std::nullopt;
    }
    CSVReader reader;
    // Set before parsing, so that a report about a failed parse can name the text.
    reader.Name = text->ReaderName;
    try {
        reader.parse(text->Content, false, 0);
    } catch (const CSVError& e) {
        qv::Log::Error(std::string(e.what()) + "; the table is not loaded");
        return std::nullopt;
    } catch (const std::exception& e) {
        // A general exception knows nothing of the table, so the name is put in front here.
        qv::Log::Error(reader.Name + ": " + e.what() + "; the table is not loaded");
        return std::nullopt;
    }
    return reader;
}

bool _Table_Base::_LoadCSV(const FTableSource& source, std::string_view name, int StartRow, int StartCol,
                           const RowReader& readRow) {
    std::optional<CSVReader> reader = _GetCSVReaderFromTextAsset(source, name);
    if (!reader) return false;
    // The row at StartRow itself is not passed to the reader; with the default 0, data begins at
    // index 1. The counter lives outside the try block so that the handler can name the failing
    // row.
    int row = StartRow + 1;
    try {
        for (; row < reader->row(); ++row)
            if (!readRow(*reader, row, StartCol)) break;
    } catch (const CSVError& e) {
        qv::Log::Error(std::string(e.what()) + "; loading stopped at this row");
        return false;
    } catch (const std::exception& e) {
        // Rows count from 0 in the code and from 1 in reports, so index 4 is shown as 5.
        qv::Log::Error(reader->Name + ":" + std::to_string(row + 1) + ": " + e.what() +
                       "; loading stopped at this row");
        return false;
    }
    // A reader that declines a row is the normal end, so a table without data rows also counts as
    // loaded.
    return true;
}

void _Table_Base::_RequireNewKey(bool isNew, const std::string& message, const CSVReader& reader, int row,
                                 std::string_view column) {
    if (isNew) return;
    assert_cs::set(false, _AtCell(message, reader, row, column));
    // The throw is what ends the load: it leaves _ReadCSV before the row is stored, and _LoadCSV
    // catches it.
    throw reader.Error(row, column, "duplicate key");
}

std::int32_t _Table_Base::_ReadHash(const CSVReader& reader, int row, std::string_view key) {
    std::string text;
    reader.get(row, key, text);
    return qv::StringHash(text);
}

std::string _Table_Base::_AtCell(std::string_view text, const CSVReader& reader, int row, std::string_view column) {
    return std::string(text) + " (" + reader.Name + ":" + std::to_string(row + 1) + ":" + std::string(column) + ")";
}
