#include "files/durablewrite.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace kerumina {
namespace {

WriteOutcome Failed(int error) { return {false, error, std::strerror(error), {}}; }

std::string FolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Writes all of `bytes`, retrying after a signal; a write that makes no
// progress counts as a full disk.
int WriteAll(int fd, std::span<const std::uint8_t> bytes, const WriteCall& write) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write ? write(fd, bytes.data() + done, bytes.size() - done)
                                : ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (n == 0) return ENOSPC;
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

// mkstemp gives 0600; a saved program keeps the old file's mode, or is as
// readable as any new file the user makes.
mode_t NewFileMode(const std::string& target, int mode) {
    if (mode >= 0) return static_cast<mode_t>(mode);
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) return old.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

bool SyncFolderOf(const std::string& path) {
    const int fd = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    const int error = errno;
    ::close(fd);
    errno = error;
    return synced;
}

WriteOutcome WriteFileDurably(const std::string& target, std::span<const std::uint8_t> bytes, int mode,
                              const WriteCall& write) {
    return WriteFileDurablyVia(target, target + ".XXXXXX", bytes, mode, write);
}

WriteOutcome WriteFileDurablyVia(const std::string& target, std::string temp, std::span<const std::uint8_t> bytes,
                                 int mode, const WriteCall& write) {
    // mkstemp creates the file with O_EXCL: a name planted there is never followed.
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return Failed(errno);
    const auto abandon = [&](int error) {
        ::close(fd);
        ::unlink(temp.c_str());
        return Failed(error);
    };
    // Held until the close: a sweep of stale temporaries passes this one by.
    ::flock(fd, LOCK_EX | LOCK_NB);
    if (::fchmod(fd, NewFileMode(target, mode)) != 0) return abandon(errno);
    if (const int error = WriteAll(fd, bytes, write)) return abandon(error);
    // The data reaches the disk here; a full disk or an I/O error may first show now.
    // A temporary left complete by an end between this sync and the rename
    // holds the newest content: the recovery start takes it for the copy.
    if (::fsync(fd) != 0) return abandon(errno);
    // The rename keeps the inode and the modification time: this is what the target will be.
    const FileStamp stamp = StampOfOpenFile(fd, true, ContinueHash(kHashStart, bytes));
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        return Failed(error);
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        return Failed(error);
    }
    // Without this the rename may be lost in a power cut, bringing the old file back.
    if (!SyncFolderOf(target)) return Failed(errno);
    return {true, 0, {}, stamp};
}

bool IsTemporaryNameOf(const std::string& name, const std::string& target) {
    if (name.size() != target.size() + 7 || name.compare(0, target.size(), target) != 0) return false;
    if (name[target.size()] != '.') return false;
    for (std::size_t i = target.size() + 1; i < name.size(); ++i) {
        const char c = name[i];
        const bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!alnum) return false;
    }
    return true;
}

}  // namespace kerumina
