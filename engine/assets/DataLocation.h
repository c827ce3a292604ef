#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace qv {

// Where the program's data lies: the assets folder and the folder of what the build generated (sounds).
// An installed program keeps both in one folder.
struct DataLocation {
    std::filesystem::path assets;  // empty when no data was found
    std::filesystem::path generated;
    std::vector<std::filesystem::path> searched;  // every folder tried, in order, for the message
};

// Looks for the data: a program run from its build folder takes the source tree it was built from; any
// other takes the data beside it (../share/quorvane from its own folder, so an unpacked or moved install
// works), then the data of the prefix it was built for, then the folder in QV_ASSETS (with the generated
// files in QV_GENERATED_ASSETS, or in the same folder), then the source tree.
DataLocation LocateData();

// The message for data that was not found: where the program looked and how to point it at the data.
std::string DescribeMissingData(const DataLocation& location);

}  // namespace qv
