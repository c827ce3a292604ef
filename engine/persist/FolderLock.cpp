/*
 * Takes an exclusive flock on a folder's lock file once per process and remembers the folder, so
 * that later calls return early.
 */
#include "engine/persist/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <set>
#include <string>

namespace qv {

Result<void> LockFolder(const std::filesystem::path& folder) {
    static std::mutex mutex;
    static std::set<std::string> held;  // the descriptors stay open, and so the locks held, until exit
    // Absolute and normalised, so "saves" and "./saves" share one entry. Without a match the file
    // would be opened again, and flock would refuse that second descriptor as if another program
    // held the lock.
    const std::string key = std::filesystem::absolute(folder).lexically_normal().string();
    std::lock_guard lock(mutex);
    if (held.count(key)) return {};
    const std::filesystem::path file = folder / ".lock";
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return Error{"cannot open " + file.string() + ": " + std::strerror(errno)};
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, because close may change errno.
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) return Error{folder.string() + " is in use by another running copy of the game"};
        return Error{"cannot lock " + file.string() + ": " + std::strerror(err)};
    }
    held.insert(key);
    return {};
}

}  // namespace qv
