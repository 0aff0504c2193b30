#pragma once
// What the editor remembers of the file it read or wrote, so that a plain
// save can tell whether another program changed or replaced the file since
// and would otherwise write over a program that exists nowhere else.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace kerumina {

struct FileStamp {
    bool known = false;  // false: nothing remembered, nothing to compare
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t mtimeSeconds = 0;
    std::int64_t mtimeNanoseconds = 0;
    bool hashed = false;  // the content hash covers the whole file
    std::uint64_t hash = 0;

    bool operator==(const FileStamp&) const = default;
};

// A 64-bit FNV-1a over the content, continued piece by piece from `hash`
// (kHashStart for the first piece).
inline constexpr std::uint64_t kHashStart = 14695981039346656037ull;
std::uint64_t ContinueHash(std::uint64_t hash, std::span<const std::uint8_t> bytes);

// Files larger than this are not hashed: any such change counts as a change.
inline constexpr std::int64_t kLargestHashedFile = 1 << 20;

// The stamp of an open file whose whole content is `hash` (hashed false when
// the content was not read to its end); unknown when fstat fails.
FileStamp StampOfOpenFile(int fd, bool hashed, std::uint64_t hash);
// The stamp of an open file of which `readSoFar` was read from its start:
// the rest is read to the end for the hash.
FileStamp StampAfterReading(int fd, std::span<const std::uint8_t> readSoFar);
// The stamp of the file `path` names now (links followed), its content read
// and hashed; unknown when it cannot be looked at.
FileStamp StampOfFile(const std::string& path);

enum class DiskState {
    AsRemembered,      // the same file, or one with the very same content
    Gone,              // no file there any more: a save loses nothing
    ChangedElsewhere,  // another content (or one that cannot be read) is there
};

// Where a plain save into `path` stands against what was read or written:
// only a file whose content differs from the remembered one was changed
// elsewhere; a touched file or an equal copy renamed over it was not.
DiskState CompareWithDisk(const FileStamp& remembered, const std::string& path);

}  // namespace kerumina
