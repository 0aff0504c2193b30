/*
 * Fingerprints a file by its stat data and a hash of its content, and judges from that whether the
 * file at a path still matches the one remembered. Both ways of stamping by reading end in
 * StampOfOpenFile. CompareWithDisk takes a fresh stamp through StampOfFile and lets the hash
 * decide, with the stat data as the fallback when the remembered file was not hashed.
 */
#include "files/filestamp.h"

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kerumina {
namespace {

FileStamp FromStat(const struct stat& st) {
    FileStamp stamp;
    stamp.known = true;
    stamp.device = static_cast<std::uint64_t>(st.st_dev);
    stamp.inode = static_cast<std::uint64_t>(st.st_ino);
    stamp.size = static_cast<std::int64_t>(st.st_size);
    stamp.mtimeSeconds = static_cast<std::int64_t>(st.st_mtim.tv_sec);
    stamp.mtimeNanoseconds = static_cast<std::int64_t>(st.st_mtim.tv_nsec);
    return stamp;
}

bool SameMetadata(const FileStamp& a, const FileStamp& b) {
    return a.device == b.device && a.inode == b.inode && a.size == b.size && a.mtimeSeconds == b.mtimeSeconds &&
           a.mtimeNanoseconds == b.mtimeNanoseconds;
}

// Reads the open file to its end; false when it could not be read or is too large.
bool HashToEnd(int fd, std::uint64_t& hash, std::int64_t total = 0) {
    std::array<std::uint8_t, 4096> buffer{};
    for (;;) {
        const ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) return true;
        // `total` begins with the bytes the caller has already hashed, so the limit applies to the
        // whole file: 1048576 bytes still pass, one more gives up.
        total += n;
        if (total > kLargestHashedFile) return false;
        hash = ContinueHash(hash, std::span(buffer).first(static_cast<std::size_t>(n)));
    }
}

}  // namespace

std::uint64_t ContinueHash(std::uint64_t hash, std::span<const std::uint8_t> bytes) {
    for (const std::uint8_t byte : bytes) {
        // Xor before multiply is what makes this FNV-1a; the product wraps modulo 2^64. Hashing in
        // pieces gives the same result as one pass, as long as the pieces come in file order.
        hash ^= byte;
        hash *= 1099511628211ull;
    }
    return hash;
}

FileStamp StampOfOpenFile(int fd, bool hashed, std::uint64_t hash) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return {};
    FileStamp stamp = FromStat(st);
    stamp.hashed = hashed;
    // A partial hash is dropped, since the stamp's equality compares this field too.
    stamp.hash = hashed ? hash : 0;
    return stamp;
}

FileStamp StampAfterReading(int fd, std::span<const std::uint8_t> readSoFar) {
    std::uint64_t hash = ContinueHash(kHashStart, readSoFar);
    // Reading goes on from the descriptor's current offset, which must lie just behind
    // `readSoFar`; otherwise bytes would be hashed twice or missed.
    const bool hashed = HashToEnd(fd, hash, static_cast<std::int64_t>(readSoFar.size()));
    return StampOfOpenFile(fd, hashed, hash);
}

FileStamp StampOfFile(const std::string& path) {
    struct stat st {};
    // Looked at first: a pipe put there is never opened.
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return {};
    const FileStamp stamp = StampAfterReading(fd, {});
    ::close(fd);
    return stamp;
}

DiskState CompareWithDisk(const FileStamp& remembered, const std::string& path) {
    if (!remembered.known) return DiskState::AsRemembered;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        // A dangling name, a vanished file or folder: nothing there can be lost.
        if (errno == ENOENT || errno == ENOTDIR) return DiskState::Gone;
        return DiskState::ChangedElsewhere;
    }
    // Contents of different lengths cannot be equal, so a size mismatch is settled without reading
    // the file.
    if (!S_ISREG(st.st_mode) || static_cast<std::int64_t>(st.st_size) != remembered.size)
        return DiskState::ChangedElsewhere;
    // The content decides, even when size and time agree: a rewrite within the
    // file system's clock tick keeps the time.
    if (!remembered.hashed) return SameMetadata(FromStat(st), remembered) ? DiskState::AsRemembered
                                                                          : DiskState::ChangedElsewhere;
    const FileStamp now = StampOfFile(path);
    if (now.known && now.hashed && now.size == remembered.size && now.hash == remembered.hash)
        return DiskState::AsRemembered;
    return DiskState::ChangedElsewhere;
}

}  // namespace kerumina
