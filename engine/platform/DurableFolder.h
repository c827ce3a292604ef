#pragma once
#include <filesystem>

namespace qv {

// Makes the last changes of a folder's entries (a rename over a file, a new name) last through a crash
// or, in the browser, a reload: the desktop flushes the folder to the disk, the browser copies its
// in-memory file system to the page's IndexedDB storage (finishing in the background). Best effort: the
// contents themselves were already written, so a failure is only logged.
void MakeFolderDurable(const std::filesystem::path& folder);

}  // namespace qv
