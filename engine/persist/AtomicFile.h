#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "engine/persist/Result.h"

namespace qv {

// The system calls a file write goes through; tests put in one that fails on purpose.
class FileIo {
public:
    virtual ~FileIo() = default;
    // Like ::write: bytes written, or -1 with errno set.
    virtual long Write(int fd, const void* data, std::size_t size);
    // Like ::fsync: false with errno set on failure.
    virtual bool Sync(int fd);

    static FileIo& System();
};

// Replaces the file at `path` with `bytes` so that it holds either the old or the new contents,
// whatever fails or crashes midway: the bytes go to a temporary file in the same folder, are
// flushed to the disk, and the temporary file is then renamed over the old one.
Result<void> WriteFileAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                             FileIo& io = FileIo::System());

// Gives the file at `existing` the further name `target`, replacing what `target` was, without copying:
// `target` holds either its old file or this one, whatever crashes midway. The new name becomes durable
// with the folder's next flush (a WriteFileAtomic into the same folder does it). Fails where the file
// system has no hard links; callers then copy.
Result<void> LinkFileAtomic(const std::filesystem::path& existing, const std::filesystem::path& target);

// The whole contents of a regular file, refusing files larger than `maxBytes` and, without blocking,
// anything that is not a regular file (a pipe, a socket, a device).
Result<std::vector<std::uint8_t>> ReadWholeFile(const std::filesystem::path& path,
                                                std::size_t maxBytes = std::size_t{64} << 20);

}  // namespace qv
