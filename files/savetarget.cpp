/*
 * Saves bytes to a path the user chose. The path is first resolved through any symbolic link, and
 * everything after that works in the folder of the resolved file. Old temporaries there are swept
 * out, then the bytes go to the durable write with a name template that the sweep's name test
 * recognises later. A target that cannot be resolved ends the save before the folder is touched.
 */
#include "files/savetarget.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kerumina {
namespace {

constexpr std::string_view kTemporaryStart = ".kerumina-save-";

// "a.dat" gives ".", "/a.dat" gives "/" and "/x/a.dat" gives "/x".
std::string FolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Removes `name` when it is still the very file `fd` has open and locked.
bool RemoveIfStale(int folderFd, const char* name, int minimumAgeSeconds) {
    // O_NONBLOCK keeps a pipe of that name from hanging the open, and O_NOFOLLOW makes a link fail
    // here.
    const int fd = ::openat(folderFd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    bool removed = false;
    struct stat opened {};
    struct stat named {};
    // The name is looked up again only once the lock is held: it may have come to mean another
    // file since the open, and equal device and inode numbers rule that out before the unlink.
    if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_uid == ::geteuid() &&
        opened.st_mtime + minimumAgeSeconds <= std::time(nullptr) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        ::fstatat(folderFd, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_dev == opened.st_dev &&
        named.st_ino == opened.st_ino) {
        removed = ::unlinkat(folderFd, name, 0) == 0;
    }
    ::close(fd);
    return removed;
}

}  // namespace

SaveTarget ResolveSaveTarget(const std::string& chosen) {
    struct stat st {};
    // A name that does not exist yet takes this way too, so saving to a new file works.
    if (::lstat(chosen.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return {true, chosen, {}};
    const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(chosen.c_str(), nullptr), &std::free);
    if (!resolved) {
        if (errno == ENOENT) return {false, {}, "the link points to a file that does not exist"};
        return {false, {}, std::strerror(errno)};
    }
    return {true, resolved.get(), {}};
}

bool IsSaveTemporaryName(const std::string& name) {
    if (name.size() != kTemporaryStart.size() + 6 || name.compare(0, kTemporaryStart.size(), kTemporaryStart) != 0)
        return false;
    for (std::size_t i = kTemporaryStart.size(); i < name.size(); ++i) {
        const char c = name[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    }
    return true;
}

int SweepStaleSaveTemporaries(const std::string& folder, int minimumAgeSeconds) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return 0;
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        if (IsSaveTemporaryName(entry->d_name) && RemoveIfStale(::dirfd(dir), entry->d_name, minimumAgeSeconds))
            ++removed;
    }
    ::closedir(dir);
    return removed;
}

WriteOutcome SaveUserFile(const std::string& chosen, std::span<const std::uint8_t> bytes, const WriteCall& write) {
    const SaveTarget target = ResolveSaveTarget(chosen);
    if (!target.ok) return {false, ENOENT, target.reason, {}};
    const std::string folder = FolderOf(target.path);
    SweepStaleSaveTemporaries(folder);
    // The temporary sits beside the resolved target, not beside the link, because a rename cannot
    // cross file systems.
    return WriteFileDurablyVia(target.path, folder + "/" + std::string(kTemporaryStart) + "XXXXXX", bytes, -1, write);
}

}  // namespace kerumina
