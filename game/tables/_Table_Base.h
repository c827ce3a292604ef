#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "game/frame/assert_cs.h"
#include "game/tables/CSVReader.h"
#include "game/tables/FTableSource.h"

// The base of every balance table: reads the rows of one CSV text by column name until the first row whose
// first cell is empty or whose key is 0. A missing text, a missing column, a cell that is not a number or a
// duplicate key ends the load with a report naming file, row and column; the rows read before it stay.
class _Table_Base {
public:
    static constexpr std::string_view strExt = ".csv";

    _Table_Base() = default;
    _Table_Base(const _Table_Base&) = default;
    _Table_Base(_Table_Base&&) = default;
    _Table_Base& operator=(const _Table_Base&) = default;
    _Table_Base& operator=(_Table_Base&&) = default;
    virtual ~_Table_Base() = default;

    // Loads the rows of the table text `name`; false after a report when the load ended early.
    bool Init_CSV(const FTableSource& source, std::string_view name, int StartRow = 0, int StartCol = 0);

    // The parsed reader of a table text; none after a report when the text is missing or unreadable.
    static std::optional<CSVReader> _GetCSVReaderFromTextAsset(const FTableSource& source, std::string_view name);

protected:
    using RowReader = std::function<bool(CSVReader& reader, int row, int start_col)>;

    // Reads one row; false at the end of the data.
    virtual bool _ReadCSV(CSVReader& reader, int row, int start_col) = 0;

    static bool _LoadCSV(const FTableSource& source, std::string_view name, int StartRow, int StartCol,
                         const RowReader& readRow);
    // Reports `message` and ends the load when the row's key is already present.
    static void _RequireNewKey(bool isNew, const std::string& message, const CSVReader& reader, int row,
                               std::string_view column);
    // The string hash of a text cell; an empty cell gives the hash of the empty string.
    static std::int32_t _ReadHash(const CSVReader& reader, int row, std::string_view key);
    template <class E>
    static E _ReadEnum(const CSVReader& reader, int row, std::string_view key) {
        int value = 0;
        reader.get(row, key, value);
        return static_cast<E>(value);
    }
    // `text` followed by the cell it is about: "text (file:row:column)".
    static std::string _AtCell(std::string_view text, const CSVReader& reader, int row, std::string_view column);

    // A lookup that reports a missing key with `missingPrefix` followed by the key.
    template <class Map, class Key>
    static auto _GetReported(const Map& map, const Key& key, std::string_view missingPrefix)
        -> decltype(map.Find(key)) {
        auto found = map.Find(key);
        if (!found) assert_cs::set(false, std::string(missingPrefix) + std::to_string(key));
        return found;
    }
};
