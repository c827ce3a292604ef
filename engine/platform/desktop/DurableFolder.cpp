/*
 * Syncs the directory itself, so names just created or renamed in it outlast a crash.
 */
#include "engine/platform/DurableFolder.h"

#include <fcntl.h>
#include <unistd.h>

namespace qv {

void MakeFolderDurable(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace qv
