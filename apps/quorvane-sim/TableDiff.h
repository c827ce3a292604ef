#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace qvsim {

// The table cells that differ between two table folders, one line each ("spawn.csv:4:SPWAN_COUNT: 3 → 2"),
// files missing on one side named as such; files and rows in order, a row's columns in the new header's
// order and then the old header's leftovers. At most `limit` lines, then one that says how many more.
std::vector<std::string> DiffTableFolders(const std::filesystem::path& oldFolder,
                                          const std::filesystem::path& newFolder, std::size_t limit);

}  // namespace qvsim
