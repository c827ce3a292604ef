/*
 * Finds the data folder by trying candidates in a fixed order and stopping at the first that
 * HoldsData accepts. Every try is recorded in the DataLocation, whose assets path stays empty if
 * none fits, and DescribeMissingData turns that record into the message for the user.
 */
#include "engine/assets/DataLocation.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace qv {
namespace {

namespace fs = std::filesystem;

// Every data folder holds the balance tables; that is the sign of a real one.
bool HoldsData(const fs::path& folder) {
    // With an error code, a missing or unreadable folder counts as holding no data instead of
    // throwing.
    std::error_code ec;
    return !folder.empty() && fs::is_directory(folder / "Datatable", ec);
}

std::optional<fs::path> Environment(const char* name) {
    const char* value = std::getenv(name);
    // A variable set to an empty string counts as unset.
    if (!value || !*value) return std::nullopt;
    return fs::path(value);
}

// The running program's own file; none where the system does not tell (the browser).
std::optional<fs::path> ExecutablePath() {
    std::error_code ec;
    fs::path path = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return std::nullopt;
    return path;
}

// Compares whole path components after resolving links and dots, so /work/build-old is not inside
// /work/build. A folder counts as inside itself.
bool IsInside(const fs::path& path, const fs::path& folder) {
    std::error_code ec;
    const fs::path inner = fs::weakly_canonical(path, ec);
    const fs::path outer = fs::weakly_canonical(folder, ec);
    if (ec || outer.empty()) return false;
    return std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end()).first == outer.end();
}

fs::path SourceGenerated() { return Environment("QV_GENERATED_ASSETS").value_or(fs::path(QV_GENERATED_ASSETS_DIR)); }

}  // namespace

DataLocation LocateData() {
    DataLocation location;
    const std::optional<fs::path> executable = ExecutablePath();
    // Records the folder before testing it, so failed tries are listed too. Both paths are set
    // only on success.
    const auto take = [&](const fs::path& assets, const fs::path& generated) {
        location.searched.push_back(assets);
        if (!HoldsData(assets)) return false;
        location.assets = assets;
        location.generated = generated;
        return true;
    };
    const auto installed = [&](const fs::path& folder) { return take(folder, folder); };

    if (executable && IsInside(*executable, QV_BUILD_DIR) && take(QV_ASSETS_DIR, SourceGenerated())) return location;
    // Normalizing folds the dots: /opt/g/bin joined with ../share becomes /opt/g/share, which also
    // reads better in the message.
    if (executable && installed((executable->parent_path() / QV_DATA_FROM_BIN).lexically_normal())) return location;
    if (installed(QV_INSTALL_DATA_DIR)) return location;
    if (const std::optional<fs::path> assets = Environment("QV_ASSETS");
        assets && take(*assets, Environment("QV_GENERATED_ASSETS").value_or(*assets)))
        return location;
    // The source tree may already have been tried first; the search keeps it from being listed
    // twice. The result can be ignored, since location is returned either way.
    if (std::find(location.searched.begin(), location.searched.end(), fs::path(QV_ASSETS_DIR)) ==
        location.searched.end())
        take(QV_ASSETS_DIR, SourceGenerated());
    return location;
}

std::string DescribeMissingData(const DataLocation& location) {
    std::string text = "The game's data (a folder holding Datatable/) was not found. Looked in:";
    for (const fs::path& folder : location.searched) text += "\n  " + folder.string();
    text += "\nSet QV_ASSETS to the data folder (an installed game keeps it in share/quorvane).";
    return text;
}

}  // namespace qv
