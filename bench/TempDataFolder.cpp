/*
 * Makes a uniquely named folder and points the game's saves at it; the destructor first withdraws
 * that path, then deletes the folder.
 */
#include "bench/TempDataFolder.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "game/frame/Constant.h"

FTempDataFolder::FTempDataFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quorvane_bench_XXXXXX").string();
    // mkdtemp writes the final name over the X's in place.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder for the bench's saves");
    _path = pattern;
    Constant::SetDataFolder(_path);
}

FTempDataFolder::~FTempDataFolder() {
    Constant::SetDataFolder({});
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
}
