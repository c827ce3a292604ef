#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A cell that could not be read: names the reader, the row (1-based, the header is row 1) and the column.
class CSVError : public std::runtime_error {
public:
    CSVError(std::string file, int row, std::string column, std::string problem);

    const std::string& File() const { return _File; }
    int Row() const { return _Row; }
    const std::string& Column() const { return _Column; }
    const std::string& Problem() const { return _Problem; }

private:
    std::string _File;
    int _Row;
    std::string _Column;
    std::string _Problem;
};

// One table text split into a grid of cells with a header row, in the game's CSV dialect:
// "/," is a comma inside a cell, backslash-n a line break, double quotes only protect real line breaks.
class CSVReader {
public:
    using Grid = std::vector<std::vector<std::string>>;  // [column][row]

    // A label for messages: the file name, or the resource name followed by " [TextAsset]".
    std::string Name;

    CSVReader() = default;
    // Around existing cells ([column][row]); an empty last column and row are added like after a parse.
    explicit CSVReader(const Grid& cells);

    // Splits the text into the grid and builds the header map. nEncode 2 reads tab-separated text.
    // Throws CSVError when two header cells are equal.
    CSVReader& parse(std::string_view text, bool debug, int nEncode);

    // Reads by column name; an empty cell gives 0, 0, "" or false.
    // Throw CSVError for a column the header lacks and for a cell that is not a number.
    void get(int row, std::string_view key, int& val) const;
    void get(int row, std::string_view key, float& val) const;
    void get(int row, std::string_view key, std::string& val) const;
    void get(int row, std::string_view key, bool& val) const;

    // Reads by the column cursor: each read takes the cell at (cur_col, row) and advances the cursor.
    bool reset_row(int row, int StartCol);
    void get(int row, bool& val);
    void get(int row, int& val);
    void get(int row, float& val);
    void get(int row, std::string& val);
    void get(int row, std::span<int> val, int nCnt);
    void get(int row, std::span<float> val, int nCnt);
    void get(int row, std::span<std::string> val, int nCnt);
    void next() { ++cur_col; }
    void get_hash(int row, int& val);
    // Digits equal to 1 set the bit of their position (units digit = bit 0): 101 gives 5.
    void get_bit(int row, int& val);
    // The same, but an empty cell or 0 gives all sixteen low bits.
    void get_bit_ZeroToAll(int row, int& val);

    // Line count, header included, and the widest row's field count.
    int row() const { return _Rows - 1; }
    int column() const { return _Columns - 1; }
    int cursor() const { return cur_col; }

    std::string_view cell(int col, int row) const;
    std::vector<std::string> get_row_array(int row) const;
    bool is_data(int row, int col) const { return !cell(col, row).empty(); }
    int get_int(int row, int col) const;
    // Whether the header names this column, and its index (-1 when not).
    int column_index(std::string_view key) const;
    const std::string* column_name(int col) const;

    // The rows (header included) whose cell in field_index equals value; none when no row matches.
    std::optional<CSVReader> find(int field_index, std::string_view value) const;
    // Column `field` of the first such row as an integer; none when no row matches.
    std::optional<int> find_value(int field_index, std::string_view value, int field) const;

    void debug_output_grid() const;

    // The fields of one line, scanned left to right: an empty field before a comma, carriage return or
    // line feed; the inside of a double-quoted field; or the longest run without comma, CR or LF. One comma
    // behind a field is consumed. Views point into `line`.
    static std::vector<std::string_view> SplitLine(std::string_view line);

    // An error at a cell of this reader (row is a grid row; the message counts rows from 1).
    CSVError Error(int row, int col, std::string problem) const;
    CSVError Error(int row, std::string_view column, std::string problem) const;

private:
    std::string_view _KeyCell(int row, std::string_view key) const;
    std::string_view _CursorCell(int row);
    int _ParseInt(std::string_view text, int row, int col) const;
    float _ParseFloat(std::string_view text, int row, int col) const;
    void _BuildHeaderMap();
    // The column the header names `key`; -1 when none.
    int _FindColumn(std::string_view key) const;
    std::size_t _SlotOf(std::string_view key) const;

    std::vector<std::string> _arr_grid;  // row-major: row * (_Columns - 1) + column; the empty border is not kept
    int _Columns = 0;                    // grid columns: widest row + 1
    int _Rows = 0;                       // grid rows: lines + 1
    // The header's columns by name: a small open hash of column indexes (-1: a free slot, the size a power
    // of two at least twice the names), since most tables are a few lines and a tree of names would cost
    // more than their cells.
    std::vector<int> _column_key;
    bool _Parsed = false;
    int cur_col = 0;
};
