#include "files/copyprobe.h"

#include <cerrno>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "files/recoveryfolder.h"

namespace kerumina {
namespace {

std::string ParentOf(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// A regular file at the lock's name is the held lock or one the writer
// replaces; anything else there (a folder, a link) keeps it from being taken.
bool LockObtainable(const std::string& lockName) {
    struct stat named {};
    if (::lstat(lockName.c_str(), &named) != 0) return errno == ENOENT;
    return S_ISREG(named.st_mode);
}

}  // namespace

CopyProbe ProbeCopyFolder(const std::string& folder, const std::string& lockName, std::size_t copySize) {
    CopyProbe probe;
    // The folder, or the nearest of its parents that is there: where the
    // writer would make it.
    std::string place = folder;
    struct stat st {};
    while (::stat(place.c_str(), &st) != 0) {
        const std::string parent = ParentOf(place);
        if (errno != ENOENT || parent == place) {
            probe.folder = false;
            return probe;
        }
        place = parent;
    }
    const bool there = place == folder;
    std::string problem;
    probe.folder = S_ISDIR(st.st_mode) && (!there || IsSafeRecoveryFolder(folder, problem));
    probe.writable = probe.folder && ::access(place.c_str(), W_OK | X_OK) == 0;
    struct statvfs vfs {};
    if (::statvfs(place.c_str(), &vfs) == 0) {
        if (vfs.f_flag & ST_RDONLY) probe.writable = false;
        const unsigned long block = vfs.f_frsize ? vfs.f_frsize : vfs.f_bsize;
        const unsigned long blocks = block ? 2 * ((copySize + block - 1) / block) : 0;
        // A file system without inode counts (f_files 0) has no inode limit.
        probe.room = vfs.f_bavail >= blocks && (vfs.f_files == 0 || vfs.f_favail >= 2);
    }
    probe.lock = !there || !probe.folder || LockObtainable(lockName);
    return probe;
}

}  // namespace kerumina
