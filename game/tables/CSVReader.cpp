/*
 * Turns table text into a grid of string cells and reads typed values from it. parse cleans up
 * tabs and quotes, splits the text into lines and fields, stores the cells row by row and then
 * indexes the header names. Values are read either by row and column name, or through a cursor
 * that reset_row places and each cursor read moves on by one column. Numbers are converted only
 * when read, so a malformed one throws a CSVError at that point, naming table, row and column.
 */
#include "game/tables/CSVReader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cctype>
#include <cstring>
#include <forward_list>

#include "engine/core/Log.h"
#include "engine/core/StringHash.h"
#include "game/frame/assert_cs.h"

namespace {

// Inside a cell, "/," stands for a literal comma. It is swapped for the placeholder before the
// split and back to "," after it: "a/,b,c" gives the cells "a,b" and "c". The placeholder must
// hold no comma, quote or line break, and must contain the '$' that MarksOf looks for.
constexpr std::string_view kCommaEscape = "/,";
constexpr std::string_view kCommaPlaceholder = "asdf!@#$";

bool IsBreak(char c) { return c == ',' || c == '\r' || c == '\n'; }

// The inside of a double-quoted field starting at `open`: one or more characters that are not a quote,
// or doubled quotes, then a closing quote. When the line ends inside, the longest shorter match wins:
// its closing quote is the first quote of the last doubled pair. Answers the closing quote's index.
std::size_t MatchQuoted(std::string_view line, std::size_t open) {
    // In `"ab""cd` the line ends inside the quotes, so the pair at index 3 closes the field and it
    // reads ab. The tests against open + 1 refuse an empty inside.
    const std::size_t n = line.size();
    std::size_t i = open + 1;
    std::size_t lastPair = std::string_view::npos;
    while (i < n) {
        if (line[i] != '"') {
            ++i;
        } else if (i + 1 < n && line[i + 1] == '"') {
            if (i > open + 1) lastPair = i;
            i += 2;
        } else {
            return i > open + 1 ? i : std::string_view::npos;
        }
    }
    return lastPair;
}

// What a line holds that the plain split does not handle, found in one pass over its characters.
struct FLineMarks {
    bool carriageReturn = false;
    bool escapes = false;           // backslashes or quotes: cells may need UnescapeCell
    bool commaEscape = false;       // "/,"
    bool maybePlaceholder = false;  // a '$', the placeholder's last character

    // Every comma ends a field: no carriage return or quote to look out for.
    bool Plain() const { return !carriageReturn && !escapes; }
};

// Whether any line may have a mark: one pass over the whole text, written so that the compiler can do
// it many characters at a time, so that tables without any (most of them) skip the per-line look.
bool AnyMarks(std::string_view text) {
    if (text.empty()) return false;
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t last = text.size() - 1;
    const auto marked = [](unsigned char c) { return (c == '\r') | (c == '\\') | (c == '"') | (c == '$'); };
    // The last character is tested on its own because the loop reads p[i + 1]; a '/' there has no
    // comma after it and cannot start an escape.
    unsigned char any = marked(p[last]);
    for (std::size_t i = 0; i < last; ++i)
        any |= static_cast<unsigned char>(marked(p[i]) | ((p[i] == '/') & (p[i + 1] == ',')));
    return any != 0;
}

// Each character's class bits are combined without branching. A '/' is only a candidate, so the
// slower search for "/," runs just on lines that have one.
FLineMarks MarksOf(std::string_view line) {
    enum : unsigned char { kCR = 1, kEscape = 2, kSlash = 4, kDollar = 8 };
    static constexpr auto kClass = [] {
        std::array<unsigned char, 256> t{};
        t['\r'] = kCR;
        t['\\'] = kEscape;
        t['"'] = kEscape;
        t['/'] = kSlash;
        t['$'] = kDollar;
        return t;
    }();
    unsigned seen = 0;
    // The cast keeps bytes above 127 from becoming negative indexes where char is signed.
    for (const char c : line) seen |= kClass[static_cast<unsigned char>(c)];
    FLineMarks marks;
    marks.carriageReturn = seen & kCR;
    marks.escapes = seen & kEscape;
    marks.commaEscape = (seen & kSlash) && line.find(kCommaEscape) != std::string_view::npos;
    marks.maybePlaceholder = seen & kDollar;
    return marks;
}

// Calls onField for each field in order, with views into `line`. A trailing comma adds no field,
// so "a,b," has two. A carriage return does add an empty one: "a,b\r" gives a, b and an empty
// field, which is why such lines are not counted by commas alone.
template <class OnField>
void ScanFields(std::string_view line, OnField&& onField) {
    const std::size_t n = line.size();
    std::size_t p = 0;
    while (p < n) {
        const char c = line[p];
        if (IsBreak(c)) {  // an empty field; a comma is consumed, any other break is stepped over
            onField(std::string_view());
            ++p;
            continue;
        }
        if (c == '"') {
            if (std::size_t close = MatchQuoted(line, p); close != std::string_view::npos) {
                onField(line.substr(p + 1, close - p - 1));
                p = close + 1;
                if (p < n && line[p] == ',') ++p;
                continue;
            }
        }
        std::size_t q = p;
        while (q < n && !IsBreak(line[q])) ++q;
        onField(line.substr(p, q - p));
        p = q;
        if (p < n && line[p] == ',') ++p;
    }
}

// Runs the same scan that later fills the cells, so the count and the split cannot disagree.
int CountFields(std::string_view line) {
    int count = 0;
    ScanFields(line, [&count](std::string_view) { ++count; });
    return count;
}

// CountFields of a plain line: a field before every comma, and one after the last unless the line ends there.
int CountCommaFields(std::string_view line) {
    // Must agree with SplitAtCommas: "a,,b" has two commas and three fields, "a,b," two of each,
    // and an empty line none.
    const auto commas = std::count(line.begin(), line.end(), ',');
    return static_cast<int>(commas) + (!line.empty() && line.back() != ',' ? 1 : 0);
}

// ScanFields for a plain line: every comma ends a field, found by memchr.
template <class OnField>
void SplitAtCommas(std::string_view line, OnField&& onField) {
    const char* p = line.data();
    const char* const end = p + line.size();
    while (p < end) {
        const char* comma = static_cast<const char*>(std::memchr(p, ',', static_cast<std::size_t>(end - p)));
        if (!comma) {
            onField(std::string_view(p, static_cast<std::size_t>(end - p)));
            return;
        }
        onField(std::string_view(p, static_cast<std::size_t>(comma - p)));
        p = comma + 1;
    }
}

// Replaces from left to right without looking again at inserted text. `from` must not be empty, or
// the search would never move on.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    std::size_t pos = text.find(from);
    if (pos == std::string::npos) return;
    std::string out;
    out.reserve(text.size());
    std::size_t start = 0;
    while (pos != std::string::npos) {
        out.append(text, start, pos - start);
        out.append(to);
        start = pos + from.size();
        pos = text.find(from, start);
    }
    out.append(text, start, std::string::npos);
    text = std::move(out);
}

// Quoted regions lose their quotes, and their real line breaks become backslash-z so that the line split
// keeps them in one row. An opening quote without a closing one stays, with the rest of the text.
std::string StripQuotedRegions(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (true) {
        const std::size_t open = text.find('"', pos);
        const std::size_t close = open == std::string_view::npos ? open : text.find('"', open + 1);
        if (close == std::string_view::npos) {
            out.append(text.substr(pos));
            return out;
        }
        out.append(text.substr(pos, open - pos));
        for (std::size_t i = open + 1; i < close; ++i) {
            if (text[i] == '\r' && i + 1 < close && text[i + 1] == '\n') continue;  // CRLF is one break
            if (text[i] == '\n') out.append("\\z");
            else out.push_back(text[i]);
        }
        pos = close + 1;
    }
}

// Backslash-n and backslash-z become line breaks, doubled quotes one quote.
void UnescapeCell(std::string& cell) {
    if (std::none_of(cell.begin(), cell.end(), [](char c) { return c == '\\' || c == '"'; })) return;
    std::string out;
    out.reserve(cell.size());
    for (std::size_t i = 0; i < cell.size(); ++i) {
        const char c = cell[i];
        // A backslash at the end of the cell sees '\0' as its next character and stays as it is,
        // as does one before a letter other than n or z.
        const char next = i + 1 < cell.size() ? cell[i + 1] : '\0';
        if (c == '\\' && (next == 'n' || next == 'z')) {
            out.push_back('\n');
            ++i;
        } else if (c == '"' && next == '"') {
            out.push_back('"');
            ++i;
        } else {
            out.push_back(c);
        }
    }
    cell = std::move(out);
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r' || c == '\n'; }

// Used by the number parsers only; text cells keep their surrounding blanks.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

std::string Quote(std::string_view text) { return "\"" + std::string(text) + "\""; }

}  // namespace

// The base class is built first, so the message is composed from the strings before the members
// move them away.
CSVError::CSVError(std::string file, int row, std::string column, std::string problem)
    : std::runtime_error(file + ":" + std::to_string(row) + ":" + column + ": " + problem),
      _File(std::move(file)),
      _Row(row),
      _Column(std::move(column)),
      _Problem(std::move(problem)) {}

// `cells` is indexed column first, while the grid is stored row by row. Shorter columns are filled
// up with empty cells. Both sizes count one more than is stored, for the empty border that cell()
// answers. No header map is built here.
CSVReader::CSVReader(const Grid& cells) {
    int rows = 0;
    for (const auto& column : cells) rows = std::max(rows, static_cast<int>(column.size()));
    _Columns = static_cast<int>(cells.size()) + 1;
    _Rows = rows + 1;
    const int stride = _Columns - 1;
    _arr_grid.assign(static_cast<std::size_t>(stride) * rows, std::string());
    for (int c = 0; c < stride; ++c)
        for (int r = 0; r < static_cast<int>(cells[c].size()); ++r) _arr_grid[r * stride + c] = cells[c][r];
}

// The fields are views into `line`, so they last only as long as its text, and they come back raw:
// no escapes are resolved.
std::vector<std::string_view> CSVReader::SplitLine(std::string_view line) {
    std::vector<std::string_view> fields;
    ScanFields(line, [&fields](std::string_view field) { fields.push_back(field); });
    return fields;
}

// Quotes must go before the line split, because a quoted cell may hold real line breaks. The
// header map comes last, as it reads the finished grid.
CSVReader& CSVReader::parse(std::string_view input, bool debug, int nEncode) {
    std::string owned;
    std::string_view text = input;
    if (nEncode == 2 && text.find('\t') != std::string_view::npos) {
        owned.assign(text);
        std::replace(owned.begin(), owned.end(), '\t', ',');
        text = owned;
    }
    if (text.find('"') != std::string_view::npos) {
        // `text` may still view `owned` here: the stripped copy is complete before the assignment
        // replaces the old contents.
        owned = StripQuotedRegions(text);
        text = owned;
    }

    // Every line's marks and field count first (the grid is as wide as the widest line), then the cells.
    struct FLine {
        std::string_view text;  // with "/," replaced
        FLineMarks marks;
        bool placeholders = false;
    };
    std::vector<FLine> lines;
    lines.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    // Text that ends in a line break yields one more, empty line, which becomes a row of empty
    // cells.
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find('\n', start);
        lines.push_back({text.substr(start, end == std::string_view::npos ? end : end - start), {}, false});
        if (end == std::string_view::npos) break;
        start = end + 1;
    }

    std::forward_list<std::string> escapedLines;  // stable: the lines point into them
    // Without marks anywhere, each line keeps its default marks and takes the plain comma split.
    const bool anyMarks = AnyMarks(text);
    int widest = 0;
    for (FLine& part : lines) {
        if (anyMarks) part.marks = MarksOf(part.text);
        if (part.marks.commaEscape) {
            std::string& escaped = escapedLines.emplace_front(part.text);
            ReplaceAll(escaped, kCommaEscape, kCommaPlaceholder);
            part.text = escaped;
        }
        // Also set when the text itself already contains the placeholder; that too reads back as a
        // comma.
        part.placeholders = (part.marks.commaEscape || part.marks.maybePlaceholder) &&
                            part.text.find(kCommaPlaceholder) != std::string_view::npos;
        widest = std::max(widest, part.marks.Plain() ? CountCommaFields(part.text) : CountFields(part.text));
    }
    // One very wide row times many rows would ask for an absurd grid; no table comes near this.
    constexpr double kMaxCells = 64.0 * 1024 * 1024;
    // Computed in double so that the product cannot overflow, and checked before anything is
    // reserved or the grid is touched. 1,000 fields by 70,000 lines is about 70 million cells,
    // over the limit of about 67 million.
    if ((widest + 1.0) * (lines.size() + 1.0) > kMaxCells)
        throw CSVError(Name, 1, "column 1",
                       std::to_string(lines.size()) + " lines of up to " + std::to_string(widest) +
                           " cells: the table is too large");
    _Columns = widest + 1;
    _Rows = static_cast<int>(lines.size()) + 1;
    _arr_grid.clear();
    _arr_grid.reserve(static_cast<std::size_t>(widest) * lines.size());
    for (const FLine& part : lines) {
        const std::size_t rowEnd = _arr_grid.size() + static_cast<std::size_t>(widest);
        // The placeholder is turned back only now, when the field is already cut out and its comma
        // can no longer split it.
        const auto keep = [&](std::string_view field) {
            std::string& cell = _arr_grid.emplace_back(field);
            if (part.placeholders) ReplaceAll(cell, kCommaPlaceholder, ",");
            if (part.marks.escapes) UnescapeCell(cell);
        };
        if (part.marks.Plain()) SplitAtCommas(part.text, keep);
        else ScanFields(part.text, keep);
        // Fills a short row up with empty cells. Every row must take exactly `widest` cells,
        // because cell() finds one at row * width + column.
        _arr_grid.resize(rowEnd);
    }

    _BuildHeaderMap();
    if (debug) debug_output_grid();
    return *this;
}

// Builds an open-addressing hash table whose slots hold column numbers, or -1 when free. It may
// run once per reader, as the assert on _Parsed demands. Unnamed columns between named ones are
// allowed and simply get no entry.
void CSVReader::_BuildHeaderMap() {
    assert_cs::set(!_Parsed);
    _Parsed = true;
    _column_key.clear();
    // A UTF-8 byte order mark (spreadsheets write one) is no part of the first column's name.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (!_arr_grid.empty() && _arr_grid[0].starts_with(kByteOrderMark)) _arr_grid[0].erase(0, kByteOrderMark.size());
    // `width` ends at the last named column, so empty header cells after it, such as the one a
    // carriage return adds, do not count.
    int width = 0;
    int named = 0;
    for (int c = 0; c < _Columns; ++c)
        if (!cell(c, 0).empty()) {
            width = c + 1;
            ++named;
        }
    // A power of two at least twice the number of names: 5 names get 16 slots. Some slots thus
    // stay free, which is what ends a probe for an unknown name.
    std::size_t slots = 8;
    while (slots < 2 * static_cast<std::size_t>(named)) slots *= 2;
    _column_key.assign(slots, -1);
    for (int c = 0; c < width; ++c) {
        const std::string_view header = cell(c, 0);
        if (header.empty()) continue;
        // A taken slot sends the search to the next one, wrapping at the end. Meeting the same
        // name on the way means a duplicate, which is reported by column number because the name
        // leads to the earlier column.
        std::size_t slot = _SlotOf(header);
        for (; _column_key[slot] >= 0; slot = (slot + 1) & (slots - 1))
            if (cell(_column_key[slot], 0) == header)
                throw Error(0, c, "column name " + Quote(header) + " appears twice");
        _column_key[slot] = c;
    }
    // A cell past the header's last column shifts the row's values: an extra comma or a decimal comma.
    for (int r = 1; r < _Rows; ++r)
        for (int c = width; c < _Columns; ++c)
            if (!cell(c, r).empty())
                throw Error(r, c, "the row has more cells than the header names (" + std::to_string(width) + ")");
}

// Positions outside the grid read as empty instead of failing. The view points into the grid and
// must not outlive it.
std::string_view CSVReader::cell(int col, int row) const {
    // The last column and row are the grid's empty border: not stored.
    if (col < 0 || row < 0 || col >= _Columns - 1 || row >= _Rows - 1) return {};
    return _arr_grid[static_cast<std::size_t>(row) * (_Columns - 1) + col];
}

// The slot count is a power of two, so the mask takes the remainder: with 16 slots a hash of 35
// lands in slot 3. The map must not be empty.
std::size_t CSVReader::_SlotOf(std::string_view key) const {
    return static_cast<std::uint32_t>(qv::StringHash(key)) & (_column_key.size() - 1);
}

// Follows the same probe order as _BuildHeaderMap and stops at the first free slot, so a change to
// one needs the same change in the other.
int CSVReader::_FindColumn(std::string_view key) const {
    if (_column_key.empty()) return -1;
    for (std::size_t slot = _SlotOf(key); _column_key[slot] >= 0; slot = (slot + 1) & (_column_key.size() - 1))
        if (cell(_column_key[slot], 0) == key) return _column_key[slot];
    return -1;
}

int CSVReader::column_index(std::string_view key) const { return _FindColumn(key); }

// Answers a name only if looking it up leads back to this column; unnamed columns and the later of
// two equal names give null.
const std::string* CSVReader::column_name(int col) const {
    if (col < 0 || col >= _Columns - 1 || _Rows < 2 || _FindColumn(cell(col, 0)) != col) return nullptr;
    return &_arr_grid[static_cast<std::size_t>(col)];
}

// `row` and `col` count from 0 while the message counts from 1; a column without a usable name is
// called "column N".
CSVError CSVReader::Error(int row, int col, std::string problem) const {
    const std::string* name = column_name(col);
    return CSVError(Name, row + 1, name ? *name : "column " + std::to_string(col + 1), std::move(problem));
}

CSVError CSVReader::Error(int row, std::string_view column, std::string problem) const {
    return CSVError(Name, row + 1, std::string(column), std::move(problem));
}

// A missing column is an error, unlike an empty cell, which the callers turn into a default value.
std::string_view CSVReader::_KeyCell(int row, std::string_view key) const {
    const int col = _FindColumn(key);
    if (col < 0) {
        assert_cs::set(false, Name + ": key 값 없음 : " + std::string(key));
        throw Error(row, key, "the header has no column " + Quote(key));
    }
    return cell(col, row);
}

// from_chars takes '-' but no '+', so a leading plus is dropped by hand, except in "+-5", which
// must fail. The whole cell has to be used up: "12a", "1.5" and 3000000000, too big for an int,
// all throw. So does a cell of blanks only.
int CSVReader::_ParseInt(std::string_view text, int row, int col) const {
    std::string_view s = Trim(text);
    if (s.size() > 1 && s.front() == '+' && s[1] != '-') s.remove_prefix(1);
    int value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size())
        throw Error(row, col, Quote(text) + " is not a whole number");
    return value;
}

// The sign is taken off first so that the check on the first character also turns down "-inf" and
// "--5". An exponent such as "1e3" is accepted.
float CSVReader::_ParseFloat(std::string_view text, int row, int col) const {
    std::string_view s = Trim(text);
    const bool negative = !s.empty() && s.front() == '-';
    if (!s.empty() && (s.front() == '+' || negative)) s.remove_prefix(1);
    float value = 0;
    // from_chars also takes "inf" and "nan"; a table cell must start like a number.
    const bool numeric = !s.empty() && (std::isdigit(static_cast<unsigned char>(s.front())) || s.front() == '.');
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (!numeric || ec != std::errc() || end != s.data() + s.size())
        throw Error(row, col, Quote(text) + " is not a number");
    return negative ? -value : value;
}

void CSVReader::get(int row, std::string_view key, int& val) const {
    std::string_view text = _KeyCell(row, key);
    val = text.empty() ? 0 : _ParseInt(text, row, column_index(key));
}

void CSVReader::get(int row, std::string_view key, float& val) const {
    std::string_view text = _KeyCell(row, key);
    val = text.empty() ? 0.0f : _ParseFloat(text, row, column_index(key));
}

void CSVReader::get(int row, std::string_view key, std::string& val) const { val.assign(_KeyCell(row, key)); }

// Any whole number other than 0 is true; a word such as "true" throws.
void CSVReader::get(int row, std::string_view key, bool& val) const {
    std::string_view text = _KeyCell(row, key);
    val = !text.empty() && _ParseInt(text, row, column_index(key)) != 0;
}

// Needed before each row's cursor reads: the row passed to them does not move the cursor back.
bool CSVReader::reset_row(int row, int StartCol) {
    cur_col = StartCol;
    return is_data(row, cur_col);
}

// Moves on even when the cell is empty or lies past the grid, so the callers name cur_col - 1 as
// the column in their errors.
std::string_view CSVReader::_CursorCell(int row) { return cell(cur_col++, row); }

void CSVReader::get(int row, bool& val) {
    std::string_view text = _CursorCell(row);
    val = !text.empty() && _ParseInt(text, row, cur_col - 1) != 0;
}

void CSVReader::get(int row, int& val) {
    std::string_view text = _CursorCell(row);
    val = text.empty() ? 0 : _ParseInt(text, row, cur_col - 1);
}

void CSVReader::get(int row, float& val) {
    std::string_view text = _CursorCell(row);
    val = text.empty() ? 0.0f : _ParseFloat(text, row, cur_col - 1);
}

void CSVReader::get(int row, std::string& val) { val.assign(_CursorCell(row)); }

// Stops at the smaller of nCnt and the span's size, and the cursor moves only past the cells
// actually read.
void CSVReader::get(int row, std::span<int> val, int nCnt) {
    for (int i = 0; i < nCnt && i < static_cast<int>(val.size()); ++i) get(row, val[i]);
}

void CSVReader::get(int row, std::span<float> val, int nCnt) {
    for (int i = 0; i < nCnt && i < static_cast<int>(val.size()); ++i) get(row, val[i]);
}

void CSVReader::get(int row, std::span<std::string> val, int nCnt) {
    for (int i = 0; i < nCnt && i < static_cast<int>(val.size()); ++i) get(row, val[i]);
}

// An empty cell gives 0 without being hashed.
void CSVReader::get_hash(int row, int& val) {
    std::string_view text = _CursorCell(row);
    val = text.empty() ? 0 : qv::StringHash(text);
}

// Reads the decimal digits as flags, the rightmost being bit 0: 1011 sets bits 0, 1 and 3 and
// gives 11. Digits other than 1 set nothing.
void CSVReader::get_bit(int row, int& val) {
    int digits = 0;
    get(row, digits);
    val = 0;
    for (int bit = 0; digits > 0; ++bit, digits /= 10)
        if (digits % 10 == 1) val |= 1 << bit;
}

void CSVReader::get_bit_ZeroToAll(int row, int& val) {
    // Remembered because get_bit moves the cursor on. The test uses the cell's number, not the
    // bits: 20 has no digit 1 and gives 0, but it is not turned into 0xFFFF.
    const int col = cur_col;
    get_bit(row, val);
    if (get_int(row, col) == 0) val = 0xFFFF;  // an empty cell reads as 0 too
}

std::vector<std::string> CSVReader::get_row_array(int row) const {
    std::vector<std::string> cells;
    cells.reserve(static_cast<std::size_t>(column()));
    for (int c = 0; c < column(); ++c) cells.emplace_back(cell(c, row));
    return cells;
}

int CSVReader::get_int(int row, int col) const {
    std::string_view text = cell(col, row);
    return text.empty() ? 0 : _ParseInt(text, row, col);
}

// Copies the matching rows into a new reader, testing row 0 like the others. The copy has no
// header map, so its columns are reached by number, and its errors count rows within the copy.
std::optional<CSVReader> CSVReader::find(int field_index, std::string_view value) const {
    Grid cells(static_cast<std::size_t>(column()));
    for (int r = 0; r < row(); ++r) {
        if (cell(field_index, r) != value) continue;
        for (int c = 0; c < column(); ++c) cells[c].emplace_back(cell(c, r));
    }
    if (cells.empty() || cells.front().empty()) return std::nullopt;  // no row matched
    CSVReader found(cells);
    found.Name = Name;
    return found;
}

// The first matching row decides. No match gives nullopt, which keeps it apart from a stored 0 or
// an empty cell.
std::optional<int> CSVReader::find_value(int field_index, std::string_view value, int field) const {
    for (int r = 0; r < row(); ++r)
        if (cell(field_index, r) == value) return get_int(r, field);
    return std::nullopt;
}

// Walks the border too, so each line ends with an extra '|' and the last line holds only bars.
void CSVReader::debug_output_grid() const {
    std::string text;
    for (int r = 0; r < _Rows; ++r) {
        if (r > 0) text.push_back('\n');
        for (int c = 0; c < _Columns; ++c) {
            text.append(cell(c, r));
            text.push_back('|');
        }
    }
    qv::Log::Info(text);
}
