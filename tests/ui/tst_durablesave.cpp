// Save As and the recovery copy reach the disk in the order that survives a
// power cut: the new file synced, renamed over the target, then its folder
// synced; and the copy is removed only after the saved file's folder is
// synced. Seen from outside: a child editor runs with a library that logs
// fsync, rename and unlink.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "model/placement.h"
#include "model/programcontent.h"
#include "tests/ui/uitest.h"
#include "ui/document/FileCommands.h"
#include "ui/MainFrm.h"
#include "ui/recovery/RecoveryFile.h"

using namespace kerumina;

namespace {

// The child: a change (the copy written), Save As, and the copy let go as
// the window does after a save.
int SaveInChild(const QString& folder) {
    TFrmMain window;
    RecoveryFile recovery(folder + "/recovery");
    EditorState& state = window.session().stateForSetUp();
    if (!DropInStep(state, kForwardCode)) return 1;
    recovery.noteChange(state);
    recovery.flush();
    if (!SaveProgramFile(&window, state, folder + "/saved.dat")) return 1;
    MarkSaved(state);
    recovery.noteChange(state);
    recovery.flush();
    return 0;
}

// The index of the first line at or after `from` that matches, or -1.
int Find(const QStringList& lines, const QString& pattern, int from) {
    const QRegularExpression re(QRegularExpression::anchoredPattern(pattern));
    for (int i = std::max(from, 0); i < lines.size(); ++i)
        if (re.match(lines[i]).hasMatch()) return i;
    return -1;
}

}  // namespace

class TestDurableSave : public QObject {
    Q_OBJECT

private slots:
    void fileThenRenameThenFolder() {
        QTemporaryDir dir;
        const QString folder = QDir(dir.path()).canonicalPath();
        const QString log = folder + "/sync.log";
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("LD_PRELOAD", KERUMINA_SYNC_LOG_LIBRARY);
        env.insert("KERUMINA_SYNC_LOG", log);
        // Under the address sanitizer the logging library comes first; that is fine here.
        env.insert("ASAN_OPTIONS", "verify_asan_link_order=0:detect_leaks=0");
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(), {"--save-in", folder});
        QVERIFY(child.waitForFinished(30000));
        QCOMPARE(child.exitCode(), 0);
        QFile file(log);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromLocal8Bit(file.readAll()).split('\n', Qt::SkipEmptyParts);
        const QString f = QRegularExpression::escape(folder);
        const QString id = "[0-9a-f-]{36}";

        // The recovery copy.
        const int copySynced = Find(lines, QString("fsync %1/recovery/%2\\.dat\\.\\w{6}").arg(f, id), 0);
        const int copyRenamed =
            Find(lines, QString("rename %1/recovery/(%2)\\.dat\\.\\w{6} %1/recovery/\\1\\.dat").arg(f, id), copySynced);
        const int copyFolder = Find(lines, QString("fsync %1/recovery").arg(f), copyRenamed);
        QVERIFY2(copySynced >= 0 && copyRenamed > copySynced && copyFolder > copyRenamed, qPrintable(lines.join('\n')));

        // Save As, through a temporary of the save's own pattern.
        const int saveSynced = Find(lines, QString("fsync %1/\\.kerumina-save-\\w{6}").arg(f), copyFolder);
        const int saveRenamed =
            Find(lines, QString("rename %1/\\.kerumina-save-\\w{6} %1/saved\\.dat").arg(f), saveSynced);
        const int saveFolder = Find(lines, QString("fsync %1").arg(f), saveRenamed);
        QVERIFY2(saveSynced >= 0 && saveRenamed > saveSynced && saveFolder > saveRenamed, qPrintable(lines.join('\n')));

        // The copy goes only after that, and its removal is synced too.
        const int copyRemoved = Find(lines, QString("unlink %1/recovery/%2\\.dat").arg(f, id), 0);
        QVERIFY2(copyRemoved > saveFolder, qPrintable(lines.join('\n')));
        QVERIFY2(Find(lines, QString("fsync %1/recovery").arg(f), copyRemoved) > copyRemoved, qPrintable(lines.join('\n')));
    }
};

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc == 3 && QByteArray(argv[1]) == "--save-in") return SaveInChild(QString::fromLocal8Bit(argv[2]));
    TestDurableSave test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_durablesave.moc"
