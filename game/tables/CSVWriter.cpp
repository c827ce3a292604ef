/*
 * Collects cells as text, row by row, and writes them out as a comma-separated file. Each AddData
 * appends to the row chosen by CurLineIndex, and WriteData saves what ToText joins.
 */
#include "game/tables/CSVWriter.h"

#include <charconv>
#include <fstream>

#include "engine/core/Log.h"

std::vector<std::string>& CSVWriter::_CurrentLine() {
    // Grows the list up to the current index, so skipped rows come out as blank lines.
    if (static_cast<int>(DataList.size()) <= CurLineIndex) DataList.resize(static_cast<std::size_t>(CurLineIndex) + 1);
    return DataList[CurLineIndex];
}

void CSVWriter::AddData(int data) { _CurrentLine().push_back(std::to_string(data)); }

void CSVWriter::AddData(float data) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, data);  // shortest text that reads back exactly
    _CurrentLine().emplace_back(buffer, ec == std::errc() ? end : buffer);
}

void CSVWriter::AddData(std::string_view data) { _CurrentLine().emplace_back(data); }

std::string CSVWriter::ToText() const {
    std::string text;
    for (const auto& line : DataList) {
        for (const std::string& cell : line) {
            text += cell;
            // Each cell is followed by a comma, the last one too; CSVReader consumes it without
            // adding a field. Text is not escaped here.
            text += ',';
        }
        text += '\n';
    }
    return text;
}

bool CSVWriter::WriteData(std::string_view filename) const {
    const std::filesystem::path path = Folder / (std::string(filename) + ".csv");
    // Binary mode keeps line feeds as they are on Windows.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    const std::string text = ToText();
    if (file) file.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Catches a failed open as well as a failed write, since both leave the stream in a failed
    // state.
    if (!file) {
        qv::Log::Error("Table file could not be written: " + path.string());
        return false;
    }
    return true;
}
