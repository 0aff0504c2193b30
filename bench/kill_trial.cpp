// The kill trial: an editor (offscreen) makes one change, is killed with
// SIGKILL at a random moment 0-1 s later, and the recovery folder is then
// looked at as the next start would: was a program offered, and is it the
// program the window showed? Prints the counts.
// Usage: kill_trial [kills]   (default 40)
//
// With --freed <folder on a small tmpfs of its own>: a copy is written, the
// tmpfs is filled, a change cannot be written, the space is freed, one more
// change, then SIGKILL at a random moment 0-5 s later. The look at the folder
// at that change sees the space free, so its copy is written at once, not
// after the pause that follows the failure.
// Usage: kill_trial [kills] --freed /mnt/small-tmpfs
//
// The target: every kill 50 ms or more after the last change finds a copy
// equal to the window's program.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <string>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include "files/programfile.h"
#include "files/recoveryfolder.h"
#include "model/placement.h"
#include "ui/app/EndSignals.h"
#include "ui/MainFrm.h"
#include "ui/recovery/RecoveryFile.h"
#include "ui/recovery/RecoveryStart.h"

using namespace kerumina;

namespace {

// The child: a drop into a Step chosen by `seed`, then the program as the
// window shows it goes to standard output, in hex.
// With `freed`, it says "written" once its first copy is on disk, then waits
// for a line (the disk is full now), changes, says "failed", waits for a line
// (the space is free again) and changes once more.
int Child(const QString& folder, int seed, bool freed) {
    TFrmMain window;
    window.show();
    RecoveryFile recovery(folder);
    StartRecovery(window, recovery);
    KeepCopyAtOutsideEnds(window, recovery);
    QTest::qWait(50);
    EditorState& state = window.session().stateForSetUp();
    state.dropTarget = {0, seed % 24, Row::Action};
    DropOnTarget(state, kForwardCode, Picture::Forward);
    state.repeatLabel.value = 1 + seed % 9;
    window.syncView();
    if (freed) {
        std::string line;
        recovery.flush();
        QTextStream(stdout) << "written" << Qt::endl;
        std::getline(std::cin, line);
        state.repeatLabel.value = 10 + seed % 9;
        window.syncView();
        recovery.flush();
        QTest::qWait(20);
        QTextStream(stdout) << "failed" << Qt::endl;
        std::getline(std::cin, line);
        state.repeatLabel.value = 20 + seed % 9;
        window.syncView();
    }
    const auto bytes = ProgramFileBytes(state);
    QByteArray hex = QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())).toHex();
    QTextStream(stdout) << "dropped " << hex << Qt::endl;
    return QApplication::exec();
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc == 5 && QByteArray(argv[1]) == "--child")
        return Child(QString::fromLocal8Bit(argv[2]), atoi(argv[3]), QByteArray(argv[4]) == "freed");
    const int kills = argc > 1 && argv[1][0] != '-' ? atoi(argv[1]) : 40;
    QString tmpfs;
    for (int i = 1; i + 1 < argc; ++i)
        if (QByteArray(argv[i]) == "--freed") tmpfs = QString::fromLocal8Bit(argv[i + 1]);
    const bool freed = !tmpfs.isEmpty();
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> delay(0, freed ? 5000 : 1000);
    int offered = 0;
    int equal = 0;
    int settled = 0;  // killed 50 ms or more after the last change
    int equalSettled = 0;
    for (int i = 0; i < kills; ++i) {
        QTemporaryDir dir(freed ? tmpfs + "/trial-XXXXXX" : QDir::tempPath() + "/kill_trial-XXXXXX");
        const QString folder = dir.filePath("recovery");
        const QByteArray filler = QFile::encodeName(tmpfs + "/filler");
        QProcess child;
        child.setProgram(QCoreApplication::applicationFilePath());
        child.setArguments({"--child", folder, QString::number(i), freed ? "freed" : "once"});
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start();
        QByteArray out;
        const auto line = [&] {
            while (!out.contains('\n') && child.waitForReadyRead(10000)) out += child.readAllStandardOutput();
            const QByteArray got = out.left(out.indexOf('\n'));
            out = out.mid(out.indexOf('\n') + 1);
            return got;
        };
        if (freed) {
            line();  // "written"
            // Fill the tmpfs to its last byte.
            const int fd = ::open(filler.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            static const char block[4096] = {};
            while (::write(fd, block, sizeof block) > 0) {}
            while (::write(fd, block, 1) > 0) {}
            ::close(fd);
            child.write("full\n");
            line();  // "failed"
            ::unlink(filler.constData());
            child.write("freed\n");
        }
        out = line();
        const int ms = delay(random);
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
        child.waitForFinished(5000);
        const QByteArray shown = QByteArray::fromHex(out.trimmed().mid(8));
        if (freed) ::unlink(filler.constData());
        FolderScan scan = ScanRecoveryFolder(QFile::encodeName(folder).toStdString(), "none",
                                             MakeStartupState().workingRecord(),
                                             std::chrono::steady_clock::now() + std::chrono::seconds(5));
        const bool isOffered = scan.orphans.size() == 1;
        bool isEqual = false;
        if (isOffered) {
            const auto bytes = RecordFileBytes(scan.orphans[0].record);
            isEqual = QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())) == shown;
        }
        for (Orphan& o : scan.orphans) ReleaseOrphan(o, false);
        offered += isOffered;
        equal += isEqual;
        if (ms >= 50) {
            ++settled;
            equalSettled += isEqual;
        }
        std::printf("kill %2d at %4d ms: %s\n", i + 1, ms, isEqual ? "offered, equal" : isOffered ? "offered, differs" : "not offered");
    }
    std::printf("kills %d, offered %d, equal to the window's program %d\n", kills, offered, equal);
    std::printf("killed 50 ms or more after the last change: %d, of them equal %d\n", settled, equalSettled);
    return 0;
}
