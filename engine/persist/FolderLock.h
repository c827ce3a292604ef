#pragma once
#include <filesystem>

#include "engine/persist/Result.h"

namespace qv {

// One running program a save folder: the first to ask holds an exclusive lock on "<folder>/.lock" for
// the rest of its life (a child it forks shares it); every other program is refused until the holder
// ends, even by a crash or a kill. Asking again is cheap.
Result<void> LockFolder(const std::filesystem::path& folder);

}  // namespace qv
