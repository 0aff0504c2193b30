#include "ui/recovery/RecoveryFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUuid>

#include "files/programfile.h"
#include "files/recoveryfolder.h"
#include "files/regularfile.h"
#include "ui/document/FileNames.h"

using namespace kerumina;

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
      lastContent_(ContentOf(MakeStartupState())) {
    std::string problem;
    safe_ = MakeRecoveryFolder(Local(folder_), problem);
    if (safe_) {
        lockFd_ = TakeNewLock(RecoveryLockName(Local(folder_), Local(id_)));
        if (lockFd_ < 0) problem = std::strerror(errno);
    }
    problem_ = QString::fromLocal8Bit(problem);
    active_ = lockFd_ >= 0;
    if (active_) writer_ = std::thread([this] { runWriter(); });
}

RecoveryFile::~RecoveryFile() {
    if (!active_) return;
    flush();
    {
        const std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    writer_.join();
    // A copy still kept stays without its lock, free for the next start.
    ::unlink(RecoveryLockName(Local(folder_), Local(id_)).c_str());
    ::close(lockFd_);
}

QString RecoveryFile::fileName() const {
    return FileNameFromBytes(RecoveryCopyName(Local(folder_), Local(id_)));
}

void RecoveryFile::setWriteCallForTesting(WriteCall call) {
    flush();
    const std::lock_guard lock(mutex_);
    writeCall_ = std::move(call);
}

void RecoveryFile::noteChange(const EditorState& state) {
    ProgramContent content = ContentOf(state);
    const bool changed = content != state.savedContent;
    if (changed == lastChanged_ && (!changed || content == lastContent_)) return;
    lastContent_ = content;
    lastChanged_ = changed;
    if (!active_) {
        if (changed) report(false, problem_);
        return;
    }
    hand(changed ? Job{false, ProgramFileBytes(state)} : Job{true, {}});
}

// A job handed while another is being written replaces any still waiting:
// only the newest content matters.
void RecoveryFile::hand(Job job) {
    {
        const std::lock_guard lock(mutex_);
        pending_ = std::move(job);
    }
    wake_.notify_one();
}

void RecoveryFile::runWriter() {
    const std::string name = Local(fileName());
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || pending_; });
        if (!pending_) return;  // stopping, with nothing left
        Job job = std::move(*pending_);
        pending_.reset();
        busy_ = true;
        const WriteCall call = writeCall_;
        lock.unlock();
        int error = 0;
        QString reason;
        if (job.remove) {
            error = RemoveRegularFile(name);
            if (error == EEXIST) error = 0;  // something not the editor's at its name: nothing to remove
        } else {
            const WriteOutcome outcome = WriteFileDurably(name, job.bytes, 0600, call);
            error = outcome.ok ? 0 : outcome.error;
        }
        if (error != 0) reason = SystemText(error);
        if (!job.remove || error != 0)
            QMetaObject::invokeMethod(this, [this, ok = error == 0, reason] { report(ok, reason); },
                                      Qt::QueuedConnection);
        lock.lock();
        busy_ = false;
        idle_.notify_all();
    }
}

void RecoveryFile::report(bool ok, const QString& reason) {
    if (ok) {
        failureSaid_ = false;
        return;
    }
    if (failureSaid_) return;
    failureSaid_ = true;
    emit copyFailed(reason);
}

void RecoveryFile::flush() {
    if (!active_) return;
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !pending_ && !busy_; });
}

void RecoveryFile::discard() {
    lastChanged_ = false;
    if (!active_) return;
    hand(Job{true, {}});
    flush();
}

bool RecoveryFile::adopt(const QString& orphan, const EditorState& state) {
    if (!active_) return false;  // the orphan stays the only copy
    noteChange(state);
    flush();
    const bool own = IsRegularFile(Local(fileName()), Links::Refuse);
    if (!own && lastChanged_) return false;
    return RemoveRegularFile(Local(orphan)) == 0;
}
