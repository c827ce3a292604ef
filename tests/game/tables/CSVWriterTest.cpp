/*
 * Checks the CSV writer by its text, by the file it saves and by reading that file back through
 * CSVReader, and then checks that a failed save is reported.
 */
#include "game/tables/CSVWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "game/tables/CSVReader.h"

namespace {

TEST(CSVWriter, WritesCellsEachFollowedByACommaAndReadsBack) {
    CSVWriter writer;
    writer.AddData("ID");
    writer.AddData("RATE");
    writer.next();
    writer.AddData(7);
    writer.AddData(0.25f);
    writer.CurLineIndex = 3;  // lines in between are created empty
    writer.AddData("last");
    EXPECT_EQ(writer.ToText(), "ID,RATE,\n7,0.25,\n\nlast,\n");

    writer.Folder = std::filesystem::path(testing::TempDir());
    ASSERT_TRUE(writer.WriteData("qv_writer_table"));
    const std::filesystem::path file = writer.Folder / "qv_writer_table.csv";
    // Binary mode keeps line ends untranslated, so the file can be compared byte for byte.
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, writer.ToText());
    // The comma after the last cell adds no column when read back.
    CSVReader reader;
    reader.parse(text, false, 0);
    float rate = 0;
    reader.get(1, "RATE", rate);
    EXPECT_FLOAT_EQ(rate, 0.25f);
    std::filesystem::remove(file);
}

TEST(CSVWriter, MissingFolderFailsWithAReport) {
    CSVWriter writer;
    // WriteData does not create missing folders: it returns false and logs, without throwing.
    writer.Folder = std::filesystem::path(testing::TempDir()) / "qv_no_such_folder" / "deeper";
    writer.AddData(1);
    qv::LogCapture log;
    EXPECT_FALSE(writer.WriteData("x"));
    EXPECT_TRUE(log.Contains("could not be written"));
}

}  // namespace
