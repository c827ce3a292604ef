/*
 * Writes two small folders of tables and checks the lines DiffTableFolders gives for them: a file
 * on one side only, changed cells, added rows, a cut-off list and a folder compared with itself.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "apps/quorvane-sim/TableDiff.h"

namespace qvsim {
namespace {

namespace fs = std::filesystem;

TEST(TableDiffTest, NamesEveryChangedCellAndEveryFileOfOneSide) {
    const fs::path root = fs::path(testing::TempDir()) / "qv_table_diff";
    fs::remove_all(root);
    fs::create_directories(root / "old");
    fs::create_directories(root / "new");
    // Each stream is a temporary that closes at the end of its statement, so the files are
    // complete before they are compared.
    std::ofstream(root / "old/monster.csv") << "ID,HP\n1,10\n2,20\n";
    std::ofstream(root / "new/monster.csv") << "ID,HP\n1,10\n2,25\n3,30\n";
    std::ofstream(root / "new/extra.csv") << "ID\n1\n";
    const std::vector<std::string> expected = {"extra.csv: only in the new folder", "monster.csv:3:HP: 20 → 25",
                                               "monster.csv:4:ID: (empty) → 3", "monster.csv:4:HP: (empty) → 30"};
    EXPECT_EQ(DiffTableFolders(root / "old", root / "new", 10), expected);
    const std::vector<std::string> cut = DiffTableFolders(root / "old", root / "new", 2);
    // A limit of 2 keeps two of the four differences and adds a closing line for the rest.
    ASSERT_EQ(cut.size(), 3u);
    EXPECT_EQ(cut.back(), "… and 2 more");
    EXPECT_TRUE(DiffTableFolders(root / "new", root / "new", 10).empty());
    fs::remove_all(root);
}

}  // namespace
}  // namespace qvsim
