#include "ui/recovery/RecoveryStart.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

#include <QDateTime>
#include <QEvent>
#include <QFile>
#include <QPointer>

#include "files/recoveryfolder.h"
#include "model/programcontent.h"
#include "ui/windows/AskFrm.h"
#include "ui/MainFrm.h"
#include "ui/document/FileNames.h"
#include "ui/recovery/RecoveryFile.h"
#include "ui/recovery/RecoveryNotice.h"

using namespace kerumina;

namespace {

// However many files the folder holds, the scan stops here; the rest waits
// for the next start.
constexpr auto kScanBudget = std::chrono::seconds(2);

std::string Local(const QString& name) { return LocalFileName(name); }

// One line on standard error, however many there are: the files stay, and
// whoever looks into the folder learns why.
void LogNotUnderstood(const QString& folder, const std::vector<std::string>& names) {
    constexpr std::size_t kNamed = 8;
    QStringList named;
    for (std::size_t i = 0; i < names.size() && i < kNamed; ++i) named << ReadableFileName(FileNameFromBytes(names[i]));
    QString line = QStringLiteral("kerumina: not understood, left as they are in %1: %2")
                       .arg(ReadableFileName(folder), named.join(QStringLiteral(", ")));
    if (names.size() > kNamed) line += QStringLiteral(" and %1 more").arg(names.size() - kNamed);
    std::fputs((line + QLatin1Char('\n')).toLocal8Bit().constData(), stderr);
}

void Offer(TFrmMain& window, RecoveryFile& recovery, Orphan& orphan) {
    const QDateTime written = QDateTime::fromSecsSinceEpoch(static_cast<qint64>(orphan.written));
    switch (AskRestore(&window, written)) {
    case TFrmAsk::Answer::Yes:
        // A program already changed (one restored a moment ago) is asked
        // about first; キャンセル keeps this copy for later. The restored
        // program belongs to no file and stays changed: it was never saved.
        if (!window.RestoreProgram(orphan.record)) break;
        if (recovery.adopt(FileNameFromBytes(orphan.dat), window.state())) {
            ReleaseOrphan(orphan, /*remove=*/true);
            return;
        }
        break;
    case TFrmAsk::Answer::No:
        ReleaseOrphan(orphan, /*remove=*/true);
        return;
    case TFrmAsk::Answer::Cancel:
        break;
    }
    ReleaseOrphan(orphan, /*remove=*/false);  // no answer: offered again at the next start
}

// Runs the scan on a thread and hands its result to the window thread. The
// thread is joined when `recovery` goes, so nothing outlives it.
class FolderScanner : public QObject {
public:
    FolderScanner(TFrmMain& window, RecoveryFile& recovery) : QObject(&recovery), window_(&window) {
        const std::string folder = Local(recovery.folder());
        const std::string id = Local(recovery.id());
        const ProgramRecord working = window.state().workingRecord();
        thread_ = std::thread([this, folder, id, working] {
            auto scan = std::make_shared<FolderScan>(
                ScanRecoveryFolder(folder, id, working, std::chrono::steady_clock::now() + kScanBudget));
            QMetaObject::invokeMethod(this, [this, scan] { offer(*scan); }, Qt::QueuedConnection);
        });
    }
    ~FolderScanner() override { thread_.join(); }

private:
    void offer(FolderScan& scan) {
        auto& recovery = static_cast<RecoveryFile&>(*parent());
        if (!scan.notUnderstood.empty()) LogNotUnderstood(recovery.folder(), scan.notUnderstood);
        for (Orphan& orphan : scan.orphans) {
            if (window_ && window_->isVisible())
                Offer(*window_, recovery, orphan);
            else
                ReleaseOrphan(orphan, /*remove=*/false);
        }
        emit recovery.offersDone();
    }

    QPointer<TFrmMain> window_;
    std::thread thread_;
};

// Starts the scan at the window's first paint, so the start is never held up.
class FirstPaint : public QObject {
public:
    FirstPaint(TFrmMain& window, RecoveryFile& recovery) : QObject(&recovery), window_(window), recovery_(recovery) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && event->type() == QEvent::Paint) {
            window_.removeEventFilter(this);
            // After this paint is done, not in the middle of it.
            QMetaObject::invokeMethod(&recovery_, [window = &window_, recovery = &recovery_] {
                new FolderScanner(*window, *recovery);
            }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    TFrmMain& window_;
    RecoveryFile& recovery_;
};

}  // namespace

void StartRecovery(TFrmMain& window, RecoveryFile& recovery) {
    if (recovery.folderIsSafe()) {
        new FirstPaint(window, recovery);
        window.update();  // a paint is sure to come, even for a window painted already
    }
    else QMetaObject::invokeMethod(&recovery, &RecoveryFile::offersDone, Qt::QueuedConnection);
    QObject::connect(&window, &TFrmMain::synced, &recovery,
                     [&window, &recovery] { recovery.noteChange(window.state()); });
    QObject::connect(&window, &TFrmMain::closeConfirmed, &recovery, &RecoveryFile::discard);
    QObject::connect(&window, &TFrmMain::sessionEndsUnasked, &recovery, [&window, &recovery] {
        recovery.noteChange(window.state());
        recovery.flushForEnd();
    });
    // The notice stays while the copy cannot be written; the first copy
    // written again takes it away.
    auto notice = std::make_shared<QPointer<TFrmCopyNotice>>();
    QObject::connect(&recovery, &RecoveryFile::copyFailed, &window,
                     [&window, notice](const QString& reason) { *notice = ShowCopyNotice(&window, reason); });
    QObject::connect(&recovery, &RecoveryFile::copyWritten, &window, [notice] {
        if (*notice) (*notice)->close();
    });
}
