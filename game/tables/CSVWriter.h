#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// Builds table files while developing: cells are written as they are, each followed by ",".
class CSVWriter {
public:
    int CurLineIndex = 0;
    std::vector<std::vector<std::string>> DataList;
    // Where WriteData puts its files: the table folder.
    std::filesystem::path Folder = "Datatable/";

    void AddData(int data);
    void AddData(float data);
    void AddData(std::string_view data);
    void next() { ++CurLineIndex; }

    // Writes Folder + filename + ".csv", replacing an existing file; false (after an error log) on failure.
    bool WriteData(std::string_view filename) const;
    std::string ToText() const;

private:
    std::vector<std::string>& _CurrentLine();
};
