/*
 * Feeds small texts to CSVReader and checks the cells, typed values and errors that come out. Many
 * tests go through Parse, which splits the text into a padded grid, and then read it by row and
 * column name or through a cursor that reset_row places and that the reads move on. Calls count
 * rows from 0, the header being row 0, while a CSVError counts them from 1 as a spreadsheet does.
 */
#include "game/tables/CSVReader.h"

#include <gtest/gtest.h>

#include <random>
// GCC 12 reports a false maybe-uninitialized inside <regex> in sanitizer builds.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <regex>
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

#include "engine/core/Log.h"
#include "engine/core/StringHash.h"

namespace {

// The name is set before the parse because a CSVError carries it as its file. With nEncode 2 the
// cells are split at tabs instead of commas.
CSVReader Parse(std::string_view text, int nEncode = 0) {
    CSVReader reader;
    reader.Name = "test.csv";
    reader.parse(text, false, nEncode);
    return reader;
}

// Drops the empty cells at the end, since the grid pads short rows. Real empty cells there are
// lost too, so a test about those must call get_row_array itself.
std::vector<std::string> Row(const CSVReader& reader, int row) {
    std::vector<std::string> cells = reader.get_row_array(row);
    while (!cells.empty() && cells.back().empty()) cells.pop_back();
    return cells;
}

using Cells = std::vector<std::string>;

struct SplitCase {
    const char* name;
    const char* text;
    std::vector<Cells> rows;
};

class CSVParseTest : public testing::TestWithParam<SplitCase> {};

TEST_P(CSVParseTest, SplitsIntoCells) {
    const SplitCase& c = GetParam();
    CSVReader reader = Parse(c.text);
    ASSERT_GE(reader.row(), static_cast<int>(c.rows.size()));
    for (std::size_t r = 0; r < c.rows.size(); ++r)
        EXPECT_EQ(Row(reader, static_cast<int>(r)), c.rows[r]) << "row " << r;
}

// Quotes keep a line break inside a cell but not a comma: x,"1,2",y gives the four cells x, 1, 2
// and y, with the quotes gone. A comma stays in a cell when a slash stands before it. A quote with
// no partner is ordinary text and does not swallow the next line.
INSTANTIATE_TEST_SUITE_P(
    Dialect, CSVParseTest,
    testing::Values(SplitCase{"EscapedComma", "a/,b,c", {{"a,b", "c"}}},
                    SplitCase{"EmptyMiddleField", "a,,b", {{"a", "", "b"}}},
                    SplitCase{"TrailingCommaAddsNothing", "a,b,", {{"a", "b"}}},
                    SplitCase{"BackslashNIsLineBreak", "x,one\\ntwo", {{"x", "one\ntwo"}}},
                    SplitCase{"QuotedLineBreakStaysInCell",
                              "h1,h2\n\"one\ntwo\",b\nc,d",
                              {{"h1", "h2"}, {"one\ntwo", "b"}, {"c", "d"}}},
                    SplitCase{"BackslashNInsideQuotes", "\"one\\ntwo\",b\nc", {{"one\ntwo", "b"}, {"c"}}},
                    SplitCase{"QuotesDoNotProtectCommas", "x,\"1,2\",y", {{"x", "1", "2", "y"}}},
                    SplitCase{"NoFinalLineFeed", "a,b\nc,last", {{"a", "b"}, {"c", "last"}}},
                    SplitCase{"UnmatchedQuoteStays", "a,\"b\nc,d", {{"a", "\"b"}, {"c", "d"}}},
                    SplitCase{"PlaceholderReadsAsComma", "asdf!@#$x,y", {{",x", "y"}}},
                    SplitCase{"BlanksStay", " a , b ", {{" a ", " b "}}},
                    SplitCase{"CarriageReturnInQuotedBreak", "\"one\r\ntwo\",b\r\nc", {{"one\ntwo", "b"}, {"c"}}}),
    [](const testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

// The carriage return adds one empty field after NAME, so there are three columns. The empty
// header name is kept out of the lookup, and the other names keep their places.
TEST(CSVReader, CarriageReturnLinesGainOneEmptyFieldThatTheHeaderIgnores) {
    CSVReader reader = Parse("ID,NAME\r\n7,seven\r\n");
    EXPECT_EQ(reader.column(), 3);
    EXPECT_EQ(reader.get_row_array(1), (Cells{"7", "seven", ""}));
    EXPECT_EQ(reader.column_index("ID"), 0);
    EXPECT_EQ(reader.column_index("NAME"), 1);
    EXPECT_EQ(reader.column_index(""), -1);
    std::string name;
    reader.get(1, "NAME", name);
    EXPECT_EQ(name, "seven");
}

TEST(CSVReader, GridHasOneExtraColumnAndRow) {
    CSVReader reader = Parse("a,b,c\nd\n");
    EXPECT_EQ(reader.column(), 3);
    EXPECT_EQ(reader.row(), 3);  // the empty text after the last line feed is a line too
    EXPECT_FALSE(reader.is_data(1, 1));
    EXPECT_FALSE(reader.is_data(0, 3));
    EXPECT_FALSE(reader.is_data(3, 0));
}

TEST(CSVReader, TabSeparatedInput) {
    CSVReader reader = Parse("a\tb\n1\t2", 2);
    EXPECT_EQ(Row(reader, 1), (Cells{"1", "2"}));
}

TEST(CSVReader, AByteOrderMarkBeforeTheHeaderIsNoPartOfTheFirstName) {
    CSVReader reader = Parse("\xEF\xBB\xBFID,HP\n7,30\n");
    EXPECT_EQ(reader.column_index("ID"), 0);
    int hp = 0;
    reader.get(1, "HP", hp);
    EXPECT_EQ(hp, 30);
}

// An extra comma or a decimal comma shifts every later value of the row: the row is refused at the cell.
TEST(CSVReader, ARowWithMoreCellsThanTheHeaderFailsTheParse) {
    // In the second text the fourth cell is blank and the 9 stands in the fifth, so a blank must
    // not end the search for surplus values. The third breaks in its second data row, which the
    // error counts as row 3.
    for (const char* text : {"ID,HP,SPEED\n1,30,2,5\n", "ID,HP,SPEED\n1,30,,,9\n", "ID,HP\n1,30\n2,1,5\n"}) {
        CSVReader reader;
        reader.Name = "monster_id.csv";
        try {
            reader.parse(text, false, 0);
            ADD_FAILURE() << "no error: " << text;
        } catch (const CSVError& e) {
            EXPECT_EQ(e.File(), "monster_id.csv");
            EXPECT_GE(e.Row(), 2) << text;
            EXPECT_NE(e.Problem().find("more cells than the header"), std::string::npos) << e.Problem();
        }
    }
    EXPECT_NO_THROW(Parse("ID,HP\n1,30,\n")) << "an empty cell past the header is no value";
}

TEST(CSVReader, DuplicateHeaderFailsTheParse) {
    CSVReader reader;
    reader.Name = "dup.csv";
    try {
        reader.parse("ID,HP,ATK,ATK,HP\n1,2,3,4,5", false, 0);
        FAIL() << "no error";
    } catch (const CSVError& e) {
        EXPECT_EQ(e.File(), "dup.csv");
        EXPECT_EQ(e.Row(), 1);
        // The first repeat read from the left, at its own place.
        EXPECT_EQ(e.Problem(), "column name \"ATK\" appears twice");
        EXPECT_EQ(e.Column(), "column 4");
    }
}

TEST(CSVReader, ParsingTwiceReportsAndRebuildsTheHeader) {
    qv::LogCapture log;
    CSVReader reader;
    reader.parse("A\n1", false, 0);
    EXPECT_EQ(log.Count(qv::LogLevel::Error), 0);
    // A second parse on the same reader logs an assert yet still completes, and the names of the
    // first text must be gone afterwards.
    reader.parse("B\n2", false, 0);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(log.Errors()[0].rfind("Assert !! [", 0), 0u);
    EXPECT_EQ(reader.column_index("A"), -1);
    EXPECT_EQ(reader.column_index("B"), 0);
}

// Typed reads by column name: empty cells give the type's default.
TEST(CSVReader, TypedReadsByKey) {
    CSVReader reader = Parse("I,F,S,B\n 42 ,1.5,text,3\n,,,\n-7,-0.25,,0\n+5,2,,-1");
    int i = -1;
    float f = -1;
    std::string s = "x";
    bool b = true;
    reader.get(1, "I", i);
    reader.get(1, "F", f);
    reader.get(1, "S", s);
    reader.get(1, "B", b);
    EXPECT_EQ(i, 42);
    EXPECT_FLOAT_EQ(f, 1.5f);
    EXPECT_EQ(s, "text");
    EXPECT_TRUE(b);
    // The variables still hold 42, 1.5, text and true from row 1, so the defaults checked below
    // prove that an empty cell overwrites its target.
    reader.get(2, "I", i);
    reader.get(2, "F", f);
    reader.get(2, "S", s);
    reader.get(2, "B", b);
    EXPECT_EQ(i, 0);
    EXPECT_EQ(f, 0.0f);
    EXPECT_EQ(s, "");
    EXPECT_FALSE(b);
    reader.get(3, "I", i);
    reader.get(3, "F", f);
    reader.get(3, "B", b);
    EXPECT_EQ(i, -7);
    EXPECT_FLOAT_EQ(f, -0.25f);
    EXPECT_FALSE(b);
    reader.get(4, "I", i);
    reader.get(4, "B", b);
    EXPECT_EQ(i, 5);
    EXPECT_TRUE(b);
}

struct BadCell {
    const char* text;
    const char* column;
};

class CSVBadNumberTest : public testing::TestWithParam<BadCell> {};

TEST_P(CSVBadNumberTest, NonNumericCellNamesFileRowAndColumn) {
    // Parsing succeeds even with the bad cell, because a cell is converted when it is read. The
    // bad line is row 2 for get and row 3 in the error.
    CSVReader reader = Parse(std::string("I,F,B\n1,2,1\n") + GetParam().text);
    int i;
    float f;
    bool b;
    try {
        std::string_view column = GetParam().column;
        if (column == "I") reader.get(2, "I", i);
        if (column == "F") reader.get(2, "F", f);
        if (column == "B") reader.get(2, "B", b);
        FAIL() << "no error for " << GetParam().text;
    } catch (const CSVError& e) {
        EXPECT_EQ(e.File(), "test.csv");
        EXPECT_EQ(e.Row(), 3);
        EXPECT_EQ(e.Column(), GetParam().column);
    }
}

// 1.5 is refused as an int instead of being cut to 1, and 99999999999 lies above the 32-bit limit
// of 2147483647. One sign is allowed, so +5 reads in the test above while +-1 does not.
INSTANTIATE_TEST_SUITE_P(Cells, CSVBadNumberTest,
                         testing::Values(BadCell{"abc,1,1", "I"}, BadCell{"1.5,1,1", "I"},
                                         BadCell{"99999999999,1,1", "I"}, BadCell{"1,x,1", "F"},
                                         BadCell{"1,nan,1", "F"}, BadCell{"1,1.2.3,1", "F"}, BadCell{"1,1,yes", "B"},
                                         BadCell{"+-1,1,1", "I"}));

TEST(CSVReader, MissingColumnReportsAndFails) {
    qv::LogCapture log;
    CSVReader reader = Parse("ID\n1");
    int v = 0;
    EXPECT_THROW(reader.get(1, "HP", v), CSVError);
    EXPECT_TRUE(log.Contains("Assert : test.csv: key 값 없음 : HP ["));
}

TEST(CSVReader, CursorReads) {
    CSVReader reader = Parse("a,b,c,d,e,f,g\n3,2.5,word,1,,7,8");
    EXPECT_TRUE(reader.reset_row(1, 0));
    int i;
    float f;
    std::string s;
    bool b;
    reader.get(1, i);
    reader.get(1, f);
    reader.get(1, s);
    reader.get(1, b);
    EXPECT_EQ(i, 3);
    EXPECT_FLOAT_EQ(f, 2.5f);
    EXPECT_EQ(s, "word");
    EXPECT_TRUE(b);
    // The four reads have moved the cursor from column 0 to column 4, which is empty. Stepping
    // over it puts the pair read on columns 5 and 6.
    reader.next();
    int pair[2];
    reader.get(1, std::span<int>(pair), 2);
    EXPECT_EQ(pair[0], 7);
    EXPECT_EQ(pair[1], 8);
    // The result tells whether the cell has data; the cursor moves to column 4 even when the
    // answer is false.
    EXPECT_FALSE(reader.reset_row(1, 4));
    EXPECT_EQ(reader.cursor(), 4);
}

TEST(CSVReader, HashOfCell) {
    CSVReader reader = Parse("T_Name,\n");
    int hash = 1;
    reader.reset_row(0, 0);
    reader.get_hash(0, hash);
    EXPECT_EQ(hash, qv::StringHash("T_Name"));
    // The first read moved on to the next cell, which is empty and gives 0.
    reader.get_hash(0, hash);
    EXPECT_EQ(hash, 0);
}

struct BitCase {
    const char* cell;
    int bits;
    int zeroToAll;
};

class CSVBitTest : public testing::TestWithParam<BitCase> {};

TEST_P(CSVBitTest, DigitsAreFlags) {
    CSVReader reader = Parse(std::string("X\n") + GetParam().cell);
    int bits = -1, all = -1;
    reader.reset_row(1, 0);
    reader.get_bit(1, bits);
    reader.reset_row(1, 0);
    reader.get_bit_ZeroToAll(1, all);
    EXPECT_EQ(bits, GetParam().bits);
    EXPECT_EQ(all, GetParam().zeroToAll);
}

// The rightmost digit is bit 0, so 110 gives 4 + 2 = 6. Other digits than 1 set no bit: 121 gives
// 4 + 1 = 5. The second reading turns 0 or an empty cell into 65535, the low 16 bits all set, but
// 2 stays 0, so the cell's text decides this and not the computed value.
INSTANTIATE_TEST_SUITE_P(Cells, CSVBitTest,
                         testing::Values(BitCase{"101", 5, 5}, BitCase{"110", 6, 6}, BitCase{"1001", 9, 9},
                                         BitCase{"2", 0, 0}, BitCase{"0", 0, 65535}, BitCase{"", 0, 65535},
                                         BitCase{"1111111111", 1023, 1023}, BitCase{"121", 5, 5}));

TEST(CSVReader, FindKeepsMatchingRowsInOrder) {
    CSVReader reader = Parse("G,V\n1,a\n2,b\n1,c\n");
    // The result is a grid of its own, numbered from row 0 and without the header, which did not
    // match.
    std::optional<CSVReader> found = reader.find(0, "1");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->row(), 2);
    EXPECT_EQ(Row(*found, 0), (Cells{"1", "a"}));
    EXPECT_EQ(Row(*found, 1), (Cells{"1", "c"}));
    EXPECT_TRUE(reader.find(0, "G"));  // the header row takes part in the search
    EXPECT_FALSE(reader.find(0, "3"));
    CSVReader numbers = Parse("K,V\nx,10\ny,20\nx,30");
    EXPECT_EQ(numbers.find_value(0, "x", 1), 10);
    EXPECT_EQ(numbers.find_value(0, "z", 1), std::nullopt);
}

TEST(CSVReader, DebugOutputListsCells) {
    qv::LogCapture log;
    CSVReader reader;
    reader.parse("a,b\nc", true, 0);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].text, "a|b||\nc|||\n|||");
}

// The field scan must give what the regular expression of the dialect gives, on any line.
TEST(CSVReader, FieldScanMatchesTheRegularExpression) {
    // A field is empty before a comma or carriage return, or a quoted run of at least one
    // character, or a plain run. One comma after it is consumed with it, so a,b, has two fields
    // and not three.
    const std::regex pattern(R"re((?:(?=[,\r\n])|"((?:[^"]|"")+)"|([^,\r\n]+)),?)re");
    std::mt19937 random(7);
    const char alphabet[] = {'a', 'b', ',', '"', '\r', '/', ' '};
    for (int trial = 0; trial < 3000; ++trial) {
        std::string line;
        const int length = static_cast<int>(random() % 12);
        for (int i = 0; i < length; ++i) line.push_back(alphabet[random() % sizeof alphabet]);
        std::vector<std::string> expected;
        for (auto it = std::sregex_iterator(line.begin(), line.end(), pattern); it != std::sregex_iterator(); ++it)
            expected.push_back((*it)[1].matched ? (*it)[1].str() : (*it)[2].str());
        std::vector<std::string> actual;
        for (std::string_view field : CSVReader::SplitLine(line)) actual.emplace_back(field);
        ASSERT_EQ(actual, expected) << "line: [" << line << "]";
    }
}

}  // namespace

namespace {

TEST(CSVReader, AbsurdGridIsRefused) {
    // These 30,000 characters ask for 10,000 columns in 10,001 rows, about 100 million cells,
    // because short rows are padded to the full width.
    std::string text(10000, ',');
    for (int i = 0; i < 10000; ++i) text += "\nx";
    CSVReader reader;
    EXPECT_THROW(reader.parse(text, false, 0), CSVError);
}

}  // namespace
