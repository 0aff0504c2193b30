#include "ui/RecoveryStart.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include "files/programfile.h"
#include "model/record.h"
#include "ui/AskFrm.h"
#include "ui/MainFrm.h"
#include "ui/RecoveryFile.h"

using namespace kerumina;

namespace {

enum class Offer { NotTaken, Restored, Declined, Kept };

std::vector<std::uint8_t> ProgramBytesOf(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) return {};
    // One byte more than a program file, so that a longer file shows as foreign.
    const QByteArray bytes = file.read(static_cast<qint64>(kProgramFileSize) + 1);
    return {bytes.begin(), bytes.end()};
}

// `fileName` is an orphan whose lock the caller holds.
Offer OfferOrphan(TFrmMain& window, RecoveryFile& recovery, const QString& fileName) {
    const std::vector<std::uint8_t> bytes = ProgramBytesOf(fileName);
    ProgramRecord record = window.state().workingRecord();
    if (bytes.size() != kProgramFileSize || ReadProgramFile(bytes, record) != ReadResult::Ok) {
        QFile::remove(fileName);
        return Offer::NotTaken;
    }
    switch (AskRestore(&window)) {
    case TFrmAsk::Answer::Yes:
        // As Open does, but the program stays changed: it was never saved.
        window.state().workingRecord() = record;
        RefreshFromRecord(window.state(), /*fromUndo=*/false);
        window.syncView();
        recovery.adopt(fileName, window.state());
        return Offer::Restored;
    case TFrmAsk::Answer::No:
        QFile::remove(fileName);
        return Offer::Declined;
    case TFrmAsk::Answer::Cancel:
        break;
    }
    return Offer::Kept;  // no answer: offered again at the next start
}

void OfferOrphans(TFrmMain& window, RecoveryFile& recovery) {
    const QDir folder(recovery.folder());
    const QFileInfoList files =
        folder.entryInfoList({QStringLiteral("*.dat"), QStringLiteral("*.lock")}, QDir::Files, QDir::Time);
    QStringList seen;
    bool done = false;
    for (const QFileInfo& info : files) {
        const QString base = info.completeBaseName();
        if (seen.contains(base)) continue;
        seen.append(base);
        const QString dat = folder.filePath(base + ".dat");
        if (dat == recovery.fileName()) continue;
        // A lock that can be taken belonged to an editor that has ended;
        // holding it keeps a second editor starting now off this file.
        QLockFile lock(folder.filePath(base + ".lock"));
        lock.setStaleLockTime(0);
        if (!lock.tryLock(0)) continue;
        if (!QFile::exists(dat)) continue;  // only the lock was left
        if (done) continue;                 // one program per start; the others wait
        const Offer offer = OfferOrphan(window, recovery, dat);
        done = offer == Offer::Restored || offer == Offer::Kept;
    }
}

}  // namespace

void StartRecovery(TFrmMain& window, RecoveryFile& recovery) {
    if (!recovery.isActive()) return;
    OfferOrphans(window, recovery);
    QObject::connect(&window, &TFrmMain::synced, &recovery,
                     [&window, &recovery] { recovery.noteChange(window.state()); });
    QObject::connect(&window, &TFrmMain::closeConfirmed, &recovery, &RecoveryFile::discard);
    QObject::connect(&window, &TFrmMain::sessionEndsUnasked, &recovery, [&window, &recovery] {
        recovery.noteChange(window.state());
        recovery.flush();
    });
}
