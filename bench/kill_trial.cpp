// The kill trial: an editor (offscreen) makes one change, is killed with
// SIGKILL at a random moment 0-1 s later, and the recovery folder is then
// looked at as the next start would: was a program offered, and is it the
// program the window showed? Prints the counts.
// Usage: kill_trial [kills]   (default 40)
#include <chrono>
#include <csignal>
#include <cstdio>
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
int Child(const QString& folder, int seed) {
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
    const auto bytes = ProgramFileBytes(state);
    QByteArray hex = QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())).toHex();
    QTextStream(stdout) << "dropped " << hex << Qt::endl;
    return QApplication::exec();
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc == 4 && QByteArray(argv[1]) == "--child") return Child(QString::fromLocal8Bit(argv[2]), atoi(argv[3]));
    const int kills = argc > 1 ? atoi(argv[1]) : 40;
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> delay(0, 1000);
    int offered = 0;
    int equal = 0;
    for (int i = 0; i < kills; ++i) {
        QTemporaryDir dir;
        const QString folder = dir.filePath("recovery");
        QProcess child;
        child.setProgram(QCoreApplication::applicationFilePath());
        child.setArguments({"--child", folder, QString::number(i)});
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start();
        QByteArray out;
        while (!out.contains('\n') && child.waitForReadyRead(10000)) out += child.readAllStandardOutput();
        const int ms = delay(random);
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
        child.waitForFinished(5000);
        const QByteArray shown = QByteArray::fromHex(out.trimmed().mid(8));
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
        std::printf("kill %2d at %4d ms: %s\n", i + 1, ms, isEqual ? "offered, equal" : isOffered ? "offered, differs" : "not offered");
    }
    std::printf("kills %d, offered %d, equal to the window's program %d\n", kills, offered, equal);
    return 0;
}
