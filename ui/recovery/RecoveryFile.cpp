#include "ui/recovery/RecoveryFile.h"

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include <QFile>
#include <QStandardPaths>
#include <QUuid>

#include "files/copyprobe.h"
#include "files/programfile.h"
#include "files/recoveryfolder.h"
#include "files/regularfile.h"
#include "ui/document/FileNames.h"

using namespace kerumina;
using Clock = std::chrono::steady_clock;

struct RecoveryFile::Job {
    bool remove = false;
    std::vector<std::uint8_t> bytes;
};

// What the writer thread works with. Shared with it, so that a writer held
// up by a hanging disk can be left behind by an end without touching a
// RecoveryFile that is gone.
struct RecoveryFile::Shared {
    std::string folder;
    std::string copyName;
    std::string lockName;
    std::atomic<bool> active = false;

    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::optional<Job> pending;
    bool busy = false;
    bool stop = false;
    bool urgent = false;      // a flush waits: no pause before the next try
    bool leftBehind = false;  // the RecoveryFile is gone: nothing is reported to it
    CopyRetry retry{kRetryPause};
    // Jobs handed so far, and the count the last look at the folder was for:
    // during a pause the folder is looked at once per change.
    std::uint64_t handed = 0;
    std::uint64_t looked = 0;
    WriteCall writeCall;

    int lockFd = -1;  // the writer thread's once it runs
    std::thread writer;
};

namespace {

std::string Local(const QString& name) { return LocalFileName(name); }

QString SystemText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

}  // namespace

QString RecoveryFile::defaultFolder() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // Qt builds the place from $XDG_DATA_HOME or $HOME decoded with loss: a
    // home of other bytes than UTF-8 would put the copies in a folder of
    // U+FFFD's outside it. The variable's own bytes go back in front.
    for (const char* variable : {"XDG_DATA_HOME", "HOME"}) {
        const QByteArray bytes = qgetenv(variable);
        const QString shown = QFile::decodeName(bytes);
        if (!bytes.isEmpty() && folder.startsWith(shown) &&
            (folder.size() == shown.size() || folder[shown.size()] == QLatin1Char('/'))) {
            folder = FileNameFromBytes(bytes) + folder.mid(shown.size());
            break;
        }
    }
    return folder + QStringLiteral("/recovery");
}

RecoveryFile::RecoveryFile(const QString& folder, QObject* parent)
    : QObject(parent),
      folder_(folder),
      id_(QUuid::createUuid().toString(QUuid::WithoutBraces).toLower()),
      lastContent_(ContentOf(MakeStartupState())),
      shared_(std::make_shared<Shared>()) {
    Shared& s = *shared_;
    s.folder = Local(folder_);
    s.copyName = RecoveryCopyName(s.folder, Local(id_));
    s.lockName = RecoveryLockName(s.folder, Local(id_));
    std::string problem;
    safe_ = MakeRecoveryFolder(s.folder, problem);
    if (safe_) {
        s.lockFd = TakeNewLock(s.lockName);
        if (s.lockFd < 0) problem = std::strerror(errno);
    }
    problem_ = QString::fromLocal8Bit(problem);
    s.active = s.lockFd >= 0;
    s.writer = std::thread([shared = shared_, this] { runWriter(shared, this); });
}

RecoveryFile::~RecoveryFile() {
    const bool done = flushForEnd();
    Shared& s = *shared_;
    {
        const std::lock_guard lock(s.mutex);
        s.stop = true;
        s.leftBehind = !done;
    }
    s.wake.notify_all();
    if (!done) {
        // The disk hangs: the last durable copy stays, with its lock held
        // until the process ends.
        s.writer.detach();
        return;
    }
    s.writer.join();
    if (s.lockFd < 0) return;
    // A copy still kept stays without its lock, free for the next start.
    ::unlink(s.lockName.c_str());
    ::close(s.lockFd);
}

bool RecoveryFile::isActive() const { return shared_->active; }

QString RecoveryFile::fileName() const { return FileNameFromBytes(shared_->copyName); }

void RecoveryFile::setWriteCallForTesting(WriteCall call) {
    flush();
    const std::lock_guard lock(shared_->mutex);
    shared_->writeCall = std::move(call);
}

void RecoveryFile::setRetryPauseForTesting(std::chrono::milliseconds pause) {
    const std::lock_guard lock(shared_->mutex);
    shared_->retry.setPause(pause);
}

void RecoveryFile::noteChange(const EditorState& state) {
    ProgramContent content = ContentOf(state);
    const bool changed = content != state.savedContent;
    if (changed == lastChanged_ && (!changed || content == lastContent_)) return;
    lastContent_ = content;
    lastChanged_ = changed;
    hand(changed ? Job{false, ProgramFileBytes(state)} : Job{true, {}});
}

// A job handed while another is being written replaces any still waiting:
// only the newest content matters.
void RecoveryFile::hand(Job job) {
    {
        const std::lock_guard lock(shared_->mutex);
        shared_->pending = std::move(job);
        ++shared_->handed;
    }
    shared_->wake.notify_one();
}

QString RecoveryFile::holdLock(Shared& s) {
    // The lock must be held and still be the file at its name: with the
    // folder or the lock file removed meanwhile, the next start would take
    // this editor's copy for the copy of one that ended.
    if (s.lockFd >= 0) {
        struct stat held {
        }, named{};
        if (::fstat(s.lockFd, &held) == 0 && ::lstat(s.lockName.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
            held.st_ino == named.st_ino)
            return {};
    }
    std::string problem;
    if (!MakeRecoveryFolder(s.folder, problem)) return QString::fromLocal8Bit(problem);
    RemoveRegularFile(s.lockName, /*sync=*/false);  // this id's, but not the one held
    const int fd = TakeNewLock(s.lockName);
    if (fd < 0) return SystemText(errno);
    if (s.lockFd >= 0) ::close(s.lockFd);
    s.lockFd = fd;
    s.active = true;
    return {};
}

// Empty when done, else why not.
QString RecoveryFile::attempt(Shared& s, const Job& job, const WriteCall& call) {
    if (job.remove) {
        if (!s.active) return {};  // never written: nothing to remove
        const int error = RemoveRegularFile(s.copyName);
        // Something not the editor's at its name: nothing to remove.
        return error == 0 || error == EEXIST ? QString() : SystemText(error);
    }
    if (QString problem = holdLock(s); !problem.isEmpty()) return problem;
    const WriteOutcome outcome = WriteFileDurably(s.copyName, job.bytes, 0600, call);
    return outcome.ok ? QString() : SystemText(outcome.error);
}

void RecoveryFile::runWriter(const std::shared_ptr<Shared>& shared, RecoveryFile* owner) {
    Shared& s = *shared;
    std::unique_lock lock(s.mutex);
    for (;;) {
        s.wake.wait(lock, [&s] { return s.stop || s.pending; });
        if (!s.pending) {  // stopping, with nothing left
            // Left behind by the end: the lock goes with this thread, the
            // lock file stays beside the copy for the next start.
            if (s.leftBehind && s.lockFd >= 0) ::close(s.lockFd);
            return;
        }
        // After a failure the next try waits for the pause (a change that
        // comes meanwhile replaces the waiting one), unless a look at the
        // folder shows the cause gone; a flush or the end does not wait.
        if (!s.urgent && !s.stop && !s.retry.mayTry(Clock::now())) {
            bool through = false;
            if (s.handed != s.looked) {
                s.looked = s.handed;
                if (s.retry.probeMayHelp(Clock::now())) {
                    lock.unlock();  // a hanging disk holds up the writer only
                    const CopyProbe look = ProbeCopyFolder(s.folder, s.lockName, kProgramFileSize);
                    lock.lock();
                    through = s.retry.mayTry(Clock::now(), look);
                }
            }
            if (!through) {
                s.wake.wait_until(lock, s.retry.pauseEnds(),
                                  [&s] { return s.urgent || s.stop || s.handed != s.looked; });
                continue;
            }
        }
        const Job job = std::move(*s.pending);
        s.pending.reset();
        const std::uint64_t handedAtTry = s.handed;
        s.busy = true;
        const WriteCall call = s.writeCall;
        lock.unlock();
        const QString reason = attempt(s, job, call);
        const bool ok = reason.isEmpty();
        // Seen right after the failure: what a look during the pause compares with.
        const CopyProbe seen = ok ? CopyProbe{} : ProbeCopyFolder(s.folder, s.lockName, kProgramFileSize);
        lock.lock();
        s.looked = handedAtTry;  // a change handed during the try is looked at
        bool tell = false;
        if (!ok)
            tell = s.retry.failed(Clock::now(), seen);
        else if (job.remove)
            s.retry.removed();
        else
            tell = s.retry.written();
        // Posted under the lock: the destructor sets leftBehind under it too.
        if (!s.leftBehind && tell)
            QMetaObject::invokeMethod(
                owner, [owner, ok, reason] { owner->report(ok, reason); }, Qt::QueuedConnection);
        if (!s.pending) s.urgent = false;
        s.busy = false;
        s.idle.notify_all();
    }
}

void RecoveryFile::report(bool ok, const QString& reason) {
    if (ok)
        emit copyWritten();
    else
        emit copyFailed(reason);
}

void RecoveryFile::flush() {
    Shared& s = *shared_;
    std::unique_lock lock(s.mutex);
    // Only for what waits now: a flush with nothing pending leaves the
    // next change to the pause.
    s.urgent = s.urgent || s.pending.has_value();
    s.wake.notify_all();
    s.idle.wait(lock, [&s] { return !s.pending && !s.busy; });
}

bool RecoveryFile::flushForEnd() {
    // The close, then the destructor, wait kEndWait together, not each.
    const Clock::time_point now = Clock::now();
    if (!endBy_ || now > *endBy_ + kEndWait) endBy_ = now + kEndWait;
    Shared& s = *shared_;
    std::unique_lock lock(s.mutex);
    s.urgent = s.urgent || s.pending.has_value();
    s.wake.notify_all();
    return s.idle.wait_until(lock, *endBy_, [&s] { return !s.pending && !s.busy; });
}

void RecoveryFile::discard() {
    lastChanged_ = false;
    hand(Job{true, {}});
    flushForEnd();
}

bool RecoveryFile::adopt(const QString& orphan, const EditorState& state) {
    noteChange(state);
    flush();
    if (!isActive()) return false;  // the orphan stays the only copy
    const bool own = IsRegularFile(Local(fileName()), Links::Refuse);
    if (!own && lastChanged_) return false;
    return RemoveRegularFile(Local(orphan)) == 0;
}
