#include "files/recoveryfolder.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files/durablewrite.h"
#include "files/loadprogram.h"
#include "files/programcheck.h"
#include "files/regularfile.h"

namespace kerumina {
namespace {

constexpr std::string_view kCopyEnd = ".dat";
constexpr std::string_view kLockEnd = ".lock";
constexpr std::size_t kIdSize = 36;

// What the folder holds for one id.
struct IdFiles {
    bool copy = false;
    bool lock = false;
    std::vector<std::string> temporaries;
};

enum class LockState { Held, Claimed, Free };

// Held: a running editor holds it. Claimed: this editor holds it now.
// Free: no running editor holds it, but it cannot be held here either (a
// read-only folder, an unreadable lock, a link or a folder at its name:
// nothing a running editor makes).
LockState ClaimLock(const std::string& lockName, int& fd, bool& created) {
    created = false;
    fd = ::open(lockName.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0 && errno == ENOENT) {
        fd = ::open(lockName.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        created = fd >= 0;
        if (fd < 0 && errno == EEXIST) fd = ::open(lockName.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    }
    if (fd < 0) return LockState::Free;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        fd = -1;
        return LockState::Free;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        fd = -1;
        return LockState::Held;
    }
    return LockState::Claimed;
}

// Whether a regular file may be this editor's own writing: empty (made, not
// yet written), or beginning with the program file's signature, or with the
// start of it (a write cut short). Unreadable files are not judged.
bool StartsAsOurs(const std::string& name) {
    const int fd = ::open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    char head[kProgramFileSignature.size()] = {};
    ssize_t n = -1;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) n = ::read(fd, head, sizeof head);
    ::close(fd);
    return n >= 0 && std::string_view(head, static_cast<std::size_t>(n)) ==
                         kProgramFileSignature.substr(0, static_cast<std::size_t>(n));
}

bool NewerThan(const struct timespec& a, const struct timespec& b) {
    return a.tv_sec != b.tv_sec ? a.tv_sec > b.tv_sec : a.tv_nsec > b.tv_nsec;
}

struct timespec WrittenAt(const std::string& name) {
    struct stat st {};
    if (::lstat(name.c_str(), &st) != 0) return {};
    return st.st_mtim;
}

LoadRules CopyRules() {
    LoadRules rules;
    rules.followLinks = false;
    rules.exactSize = true;
    return rules;
}

bool IsPossibleCopy(const std::string& name, const ProgramRecord& working) {
    const LoadedProgram loaded = LoadProgram(name, working, CopyRules());
    return loaded.ok() && CheckProgram(loaded.record).empty();
}

void LetGo(int& fd, const std::string& lockName, bool removeLock) {
    if (removeLock && fd >= 0) RemoveRegularFile(lockName, /*sync=*/false);
    if (fd >= 0) ::close(fd);
    fd = -1;
}

}  // namespace

bool IsRecoveryId(const std::string& base) {
    if (base.size() != kIdSize) return false;
    for (std::size_t i = 0; i < base.size(); ++i) {
        const char c = base[i];
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != '-') return false;
        } else if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

std::string RecoveryCopyName(const std::string& folder, const std::string& id) {
    return folder + "/" + id + std::string(kCopyEnd);
}

std::string RecoveryLockName(const std::string& folder, const std::string& id) {
    return folder + "/" + id + std::string(kLockEnd);
}

bool IsSafeRecoveryFolder(const std::string& path, std::string& problem) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        problem = std::strerror(errno);
        return false;
    }
    if (!S_ISDIR(st.st_mode)) {
        problem = S_ISLNK(st.st_mode) ? "the folder is a link" : "not a folder";
        return false;
    }
    if (st.st_uid != ::geteuid()) {
        problem = "the folder belongs to another user";
        return false;
    }
    if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        problem = "other users may write in the folder";
        return false;
    }
    return true;
}

bool MakeRecoveryFolder(const std::string& path, std::string& problem) {
    // The parents as any folder of the user's data; only the last one is private.
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        if (::mkdir(path.substr(0, slash).c_str(), 0777) != 0 && errno != EEXIST) {
            problem = std::strerror(errno);
            return false;
        }
    }
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
        problem = std::strerror(errno);
        return false;
    }
    return IsSafeRecoveryFolder(path, problem);
}

int TakeNewLock(const std::string& lockName) {
    const int fd = ::open(lockName.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        ::unlink(lockName.c_str());
        errno = error;
        return -1;
    }
    // For a reader's eyes only: the lock itself is what tells a running editor.
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    const std::string info = std::to_string(::getpid()) + "\nkerumina\n" + host + "\n";
    [[maybe_unused]] const ssize_t written = ::write(fd, info.data(), info.size());
    return fd;
}

int RemoveRegularFile(const std::string& name, bool sync) {
    struct stat st {};
    if (::lstat(name.c_str(), &st) != 0) return errno == ENOENT ? 0 : errno;
    if (!S_ISREG(st.st_mode)) return EEXIST;
    if (::unlink(name.c_str()) != 0) return errno;
    if (sync) SyncFolderOf(name);
    return 0;
}

FolderScan ScanRecoveryFolder(const std::string& folder, const std::string& ownId, const ProgramRecord& working,
                              std::chrono::steady_clock::time_point deadline) {
    FolderScan scan;
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folderFd < 0) return scan;
    DIR* dir = ::fdopendir(folderFd);
    if (dir == nullptr) {
        ::close(folderFd);
        return scan;
    }
    // Only names are read here: nothing is opened or even looked at yet.
    std::map<std::string, IdFiles> ids;
    bool renamed = false;
    std::size_t seen = 0;
    while (const dirent* entry = ::readdir(dir)) {
        if (++seen % 256 == 0 && std::chrono::steady_clock::now() > deadline) {
            scan.complete = false;
            break;
        }
        const std::string name = entry->d_name;
        if (name.size() < kIdSize) continue;
        const std::string base = name.substr(0, kIdSize);
        if (base == ownId || !IsRecoveryId(base)) continue;
        const std::string rest = name.substr(kIdSize);
        if (rest == kCopyEnd) {
            ids[base].copy = true;
        } else if (rest == kLockEnd) {
            ids[base].lock = true;
        } else if (IsTemporaryNameOf(name, base + std::string(kCopyEnd))) {
            ids[base].temporaries.push_back(name);
        }
    }
    ::closedir(dir);

    for (const auto& [base, files] : ids) {
        if (std::chrono::steady_clock::now() > deadline) {
            scan.complete = false;
            break;
        }
        const std::string lockName = RecoveryLockName(folder, base);
        int fd = -1;
        bool created = false;
        if (ClaimLock(lockName, fd, created) == LockState::Held) continue;  // its editor still runs
        const std::string copy = RecoveryCopyName(folder, base);
        const bool copyIsFile = files.copy && IsRegularFile(copy, Links::Refuse);
        // A durable write syncs its temporary before the rename: one that is
        // complete was cut off between the two and holds the newest program.
        std::string newest;
        for (const std::string& temporary : files.temporaries) {
            std::string name = folder + "/" + temporary;
            if (!IsRegularFile(name, Links::Refuse)) continue;
            if (!StartsAsOurs(name)) {
                scan.notUnderstood.push_back(temporary);
                continue;
            }
            if (IsPossibleCopy(name, working) && (newest.empty() || NewerThan(WrittenAt(name), WrittenAt(newest))))
                std::swap(name, newest);  // the one it replaces as the newest, if any, goes
            if (!name.empty() && RemoveRegularFile(name, false) == 0) ++scan.removed;
        }
        bool hasCopy = files.copy;
        if (!newest.empty()) {
            // Never over a copy this editor does not understand, nor over a link.
            const bool ours = !files.copy || (copyIsFile && StartsAsOurs(copy));
            if (ours && (!files.copy || !NewerThan(WrittenAt(copy), WrittenAt(newest)))) {
                if (::rename(newest.c_str(), copy.c_str()) == 0) hasCopy = renamed = true;
            } else if (ours && RemoveRegularFile(newest, false) == 0) {
                ++scan.removed;
            }
        }
        if (!hasCopy || !IsRegularFile(copy, Links::Refuse)) {
            // Only a lock was left (or something not the editor's at the copy's name).
            if (!hasCopy && files.lock) ++scan.removed;
            LetGo(fd, lockName, /*removeLock=*/!hasCopy || created);
            continue;
        }
        const LoadedProgram loaded = LoadProgram(copy, working, CopyRules());
        if ((loaded.failure == LoadFailure::BadContent && !StartsAsOurs(copy)) ||
            loaded.failure == LoadFailure::Unreadable) {
            scan.notUnderstood.push_back(base + std::string(kCopyEnd));
            LetGo(fd, lockName, created);
            continue;
        }
        const bool impossible = loaded.failure == LoadFailure::BadContent ||
                                (loaded.ok() && !CheckProgram(loaded.record).empty());
        if (impossible) {
            // As the README promises: a damaged copy is deleted without a question.
            if (RemoveRegularFile(copy, false) == 0) ++scan.removed;
            LetGo(fd, lockName, /*removeLock=*/true);
            continue;
        }
        if (!loaded.ok()) {  // unreadable, or swapped since: left alone
            LetGo(fd, lockName, created);
            continue;
        }
        struct stat st {};
        ::lstat(copy.c_str(), &st);
        scan.orphans.push_back({copy, lockName, fd, st.st_mtime, loaded.record});
    }
    // The removals above reach the disk together: junk needs no sync per file.
    if (scan.removed > 0 || renamed) SyncFolderOf(folder + "/");
    std::stable_sort(scan.orphans.begin(), scan.orphans.end(),
                     [](const Orphan& a, const Orphan& b) { return a.written > b.written; });
    return scan;
}

void ReleaseOrphan(Orphan& orphan, bool remove) {
    if (remove) RemoveRegularFile(orphan.dat);
    // The lock goes with the copy; a kept copy keeps a free lock for the next start.
    if (remove && orphan.lockFd >= 0) RemoveRegularFile(orphan.lock);
    if (orphan.lockFd >= 0) ::close(orphan.lockFd);
    orphan.lockFd = -1;
}

}  // namespace kerumina
