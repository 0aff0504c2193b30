#pragma once
// The recovery folder's rules, which keep a folder someone else prepared
// from being turned against the user: the folder is used only when it is a
// real folder of this user that no one else may write in; a file in it is
// read only when it is a regular file of the editor's own name and of a
// program file's size, opened without following links; the editor deletes
// only regular files of its own names. Nothing outside the folder is touched.
//
// Names: <id>.dat (a copy), <id>.lock (held with flock by the running editor
// of that id; the system lets go of it when the process ends, however it
// ends), <id>.dat.XXXXXX (a write that never finished). An id is a lower-case
// 8-4-4-4-12 hex id.
//
// A file of those names that does not begin with this editor's signature
// (another version's, or unknown bytes) is not this editor's to judge: it is
// never deleted nor offered, only named in the scan's result.

#include <chrono>
#include <cstddef>
#include <ctime>
#include <string>
#include <vector>

#include "model/programrecord.h"

namespace kerumina {

bool IsRecoveryId(const std::string& base);
// The copy and the lock file of the editor with this id: <folder>/<id>.dat
// and <folder>/<id>.lock.
std::string RecoveryCopyName(const std::string& folder, const std::string& id);
std::string RecoveryLockName(const std::string& folder, const std::string& id);

// True when `path` is a real folder owned by this user and writable by no
// one else; otherwise `problem` says what is wrong.
bool IsSafeRecoveryFolder(const std::string& path, std::string& problem);
// Makes the folder with mode 0700 when it is missing (its parents as
// usual), then checks it as above.
bool MakeRecoveryFolder(const std::string& path, std::string& problem);

// Makes and locks a new lock file; -1 with errno set when it cannot.
int TakeNewLock(const std::string& lockName);

// Removes `name` only when it is a regular file, then syncs its folder
// unless told not to; 0 or the errno.
int RemoveRegularFile(const std::string& name, bool sync = true);

// A copy left by an editor that ended, whose lock this editor now holds.
struct Orphan {
    std::string dat;
    std::string lock;
    int lockFd = -1;          // held until released
    std::time_t written = 0;  // the copy's modification time
    ProgramRecord record;
};

struct FolderScan {
    std::vector<Orphan> orphans;  // newest first
    std::size_t removed = 0;      // impossible copies, stale locks and stray temporaries
    std::vector<std::string> notUnderstood;  // names of the editor's pattern left alone: not its writing
    bool complete = true;         // false when the deadline came first; the rest waits for the next start
};

// Looks through the folder once. Of an ended editor, a complete temporary
// newer than its copy (the editor ended between the write and the rename)
// becomes the copy; copies and temporaries of the editor's signature that
// are damaged (cut short, longer, or what no editing could make), and stale
// locks without a copy, are removed. Copies whose editor still runs, files
// this editor does not understand, anything not of the editor's names,
// links, pipes, devices and folders are left alone, pipes and devices never
// opened. `working` is the record that fields missing from a file keep.
FolderScan ScanRecoveryFolder(const std::string& folder, const std::string& ownId, const ProgramRecord& working,
                              std::chrono::steady_clock::time_point deadline);

// Lets go of an orphan's lock; with `remove`, the copy and its lock go first.
void ReleaseOrphan(Orphan& orphan, bool remove);

}  // namespace kerumina
