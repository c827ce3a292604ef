#include "engine/persist/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "engine/platform/DurableFolder.h"

namespace qv {

namespace {

Error SystemError(const std::string& what, const std::filesystem::path& path, int err) {
    return Error{what + " " + path.string() + ": " + std::strerror(err)};
}

// Keeps the permissions of the file being replaced, but never writes one its owner cannot read back;
// a new file gets the usual rw-r--r--.
mode_t ModeFor(const std::filesystem::path& path) {
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) return (old.st_mode & 07777) | S_IRUSR | S_IWUSR;
    return 0644;
}

}  // namespace

long FileIo::Write(int fd, const void* data, std::size_t size) { return ::write(fd, data, size); }

bool FileIo::Sync(int fd) { return ::fsync(fd) == 0; }

FileIo& FileIo::System() {
    static FileIo io;
    return io;
}

Result<void> WriteFileAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, FileIo& io) {
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    std::string temp = (folder / path.filename()).string();
    temp += ".tmp-XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return SystemError("cannot create a temporary file for", path, errno);

    auto abandon = [&](const std::string& what, int err, bool open) {
        if (open) ::close(fd);
        ::unlink(temp.c_str());
        return SystemError(what, path, err);
    };

    if (::fchmod(fd, ModeFor(path)) != 0) return abandon("cannot set permissions for", errno, true);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const long n = io.Write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return abandon("cannot write", n < 0 ? errno : EIO, true);
        done += static_cast<std::size_t>(n);
    }
    if (!io.Sync(fd)) return abandon("cannot flush", errno, true);
    if (::close(fd) != 0) return abandon("cannot close", errno, false);
    if (::rename(temp.c_str(), path.c_str()) != 0) return abandon("cannot replace", errno, false);
    MakeFolderDurable(folder);
    return {};
}

Result<void> LinkFileAtomic(const std::filesystem::path& existing, const std::filesystem::path& target) {
    // A fresh name of the temporary files' pattern, so an interrupted link is cleaned up like an
    // interrupted write.
    std::string temp = target.string() + ".tmp-XXXXXX";
    // link cannot replace an existing name, so mkstemp only finds a free one. Its empty file is
    // removed to make room, and the rename does the replacing.
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return SystemError("cannot create a temporary name for", target, errno);
    ::close(fd);
    ::unlink(temp.c_str());
    if (::link(existing.c_str(), temp.c_str()) != 0) return SystemError("cannot link", existing, errno);
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        return SystemError("cannot replace", target, err);
    }
    ::unlink(temp.c_str());  // left in place when `target` already was this file: then rename does nothing
    return {};
}

Result<std::vector<std::uint8_t>> ReadWholeFile(const std::filesystem::path& path, std::size_t maxBytes) {
    // Non-blocking, so a pipe or a device in the file's place is refused below instead of waiting for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return SystemError("cannot open", path, errno);
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const int err = errno;
        ::close(fd);
        return SystemError("cannot read", path, err);
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return Error{"cannot read " + path.string() + ": not a regular file"};
    }
    if (static_cast<std::uint64_t>(info.st_size) > maxBytes) {
        ::close(fd);
        return Error{"cannot read " + path.string() + ": " + std::to_string(info.st_size) + " bytes is more than the " +
                     std::to_string(maxBytes) + " allowed"};
    }

    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const long n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int err = errno;
            ::close(fd);
            return SystemError("cannot read", path, err);
        }
        if (n == 0) break;  // the file shrank while being read
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    bytes.resize(done);
    return bytes;
}

}  // namespace qv
