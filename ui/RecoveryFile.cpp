#include "ui/RecoveryFile.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUuid>

#include "files/programfile.h"

using namespace kerumina;

namespace {

QString LockName(const QString& folder, const QString& id) { return folder + QLatin1Char('/') + id + ".lock"; }

// On the writer thread. A failed write leaves the last good file in place;
// the next change tries again.
void WriteOrRemove(const QString& fileName, bool remove, const std::vector<std::uint8_t>& bytes) {
    if (remove) {
        QFile::remove(fileName);
        return;
    }
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) return;
    const auto size = static_cast<qint64>(bytes.size());
    if (file.write(reinterpret_cast<const char*>(bytes.data()), size) != size) {
        file.cancelWriting();
        return;
    }
    file.commit();
}

}  // namespace

QString RecoveryFile::defaultFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/recovery");
}

RecoveryFile::RecoveryFile(const QString& folder, QObject* parent)
    : QObject(parent),
      folder_(folder),
      id_(QUuid::createUuid().toString(QUuid::WithoutBraces)),
      lock_(LockName(folder, id_)),
      lastContent_(ContentOf(MakeStartupState())) {
    // Only a dead owner makes a lock stale, never its age: an editor may run for days.
    lock_.setStaleLockTime(0);
    active_ = QDir().mkpath(folder_) && lock_.tryLock(0);
    writer_.setMaxThreadCount(1);
    timer_.setSingleShot(true);
    timer_.setInterval(kWriteDelayMs);
    connect(&timer_, &QTimer::timeout, this, &RecoveryFile::writePending);
}

RecoveryFile::~RecoveryFile() { flush(); }

QString RecoveryFile::fileName() const { return folder_ + QLatin1Char('/') + id_ + ".dat"; }

void RecoveryFile::noteChange(const EditorState& state) {
    if (!active_) return;
    ProgramContent content = ContentOf(state);
    const bool changed = content != state.savedContent;
    if (changed == lastChanged_ && (!changed || content == lastContent_)) return;
    lastContent_ = content;
    lastChanged_ = changed;
    pending_ = changed ? Job{false, ProgramFileBytes(state)} : Job{true, {}};
    // Not restarted by later changes: a long drag still saves every half second.
    if (!timer_.isActive()) timer_.start();
}

void RecoveryFile::writePending() {
    timer_.stop();
    if (!pending_) return;
    writer_.start([name = fileName(), job = std::move(*pending_)] { WriteOrRemove(name, job.remove, job.bytes); });
    pending_.reset();
}

void RecoveryFile::flush() {
    writePending();
    writer_.waitForDone();
}

void RecoveryFile::discard() {
    if (!active_) return;
    timer_.stop();
    pending_ = Job{true, {}};
    flush();
    lastChanged_ = false;
}

void RecoveryFile::adopt(const QString& orphan, const EditorState& state) {
    if (!active_) return;  // the orphan stays the only copy
    noteChange(state);
    flush();
    if (QFile::exists(fileName()) || !lastChanged_) QFile::remove(orphan);
}
