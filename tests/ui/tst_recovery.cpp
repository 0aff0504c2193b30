// The recovery file: kept while the program is changed, left behind by an
// editor that is killed, offered by the next start, and removed by a normal end.

#include <functional>
#include <memory>

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QTimer>

#include "files/programfile.h"
#include "model/placement.h"
#include "model/programcontent.h"
#include "tests/ui/whenmodal.h"
#include "ui/AskFrm.h"
#include "ui/FileCommands.h"
#include "ui/MainFrm.h"
#include "ui/RecoveryFile.h"
#include "ui/RecoveryStart.h"

using namespace kerumina;

namespace {

QObject* testScope = nullptr;

// The program every test composes: a forward Step and a repeat count of 7.
void Compose(EditorState& state) {
    state.dropTarget = {0, 0, Row::Action};
    DropOnTarget(state, kForwardCode, Picture::Forward);
    state.repeatLabel.value = 7;
}

QByteArray Bytes(const std::vector<std::uint8_t>& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())};
}

QByteArray ComposedProgramBytes() {
    EditorState state = MakeStartupState();
    Compose(state);
    return Bytes(ProgramFileBytes(state));
}

QByteArray FileBytes(const QString& fileName) {
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteFile(const QString& fileName, const QByteArray& bytes) {
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QStringList FilesIn(const QString& folder) { return QDir(folder).entryList(QDir::Files, QDir::Name); }

// The child process: an editor that composes the program, waits until its
// recovery file is written, says so and waits to be killed.
int EditAndWait(const QString& folder) {
    TFrmMain window;
    window.show();
    RecoveryFile recovery(folder);
    StartRecovery(window, recovery);
    Compose(window.state());
    window.syncView();
    QDeadlineTimer deadline(5000);
    while (!QFile::exists(recovery.fileName()) && !deadline.hasExpired()) QTest::qWait(10);
    if (!QFile::exists(recovery.fileName())) return 1;
    QTextStream(stdout) << "written " << recovery.fileName() << Qt::endl;
    return QApplication::exec();
}

}  // namespace

class TestRecovery : public QObject {
    Q_OBJECT

private slots:
    void init() {
        testScope = new QObject;
        folder_ = std::make_unique<QTemporaryDir>();
    }
    void cleanup() {
        delete testScope;
        testScope = nullptr;
    }

    // kill -9 after an edit: the file stays; the next start offers it, and
    // はい shows the same program, which saves to the same bytes.
    void killedEditorsProgramIsOfferedAtTheNextStart() {
        const QString orphan = killedEditorsFile();
        QVERIFY(!orphan.isEmpty());
        QCOMPARE(FileBytes(orphan), ComposedProgramBytes());

        QStringList seen;
        TFrmMain window;
        window.show();
        RecoveryFile recovery(folder());
        WhenModalOf(testScope, nullptr, [&seen](QWidget* w) {
            auto* form = qobject_cast<TFrmAsk*>(w);
            QVERIFY(form);
            seen << form->windowTitle() << form->TntLabel2->text() << form->FlatButton1->text()
                 << form->FlatButton2->text() << (form->FlatButton3 ? "with cancel" : "two buttons");
            // The whole question shows, on one line inside the window.
            const QLabel* label = form->TntLabel2;
            QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) <= label->width());
            QVERIFY(label->geometry().right() < form->width());
            QVERIFY(form->FlatButton2->geometry().right() < form->width());
            form->FlatButton1->click();
        });
        StartRecovery(window, recovery);
        QCOMPARE(seen, (QStringList{"復元", "前回保存されずに終了したプログラムがあります。復元しますか？", "はい (&Y)",
                                    "いいえ (&N)", "two buttons"}));
        QVERIFY(IsChanged(window.state()));
        const QString saved = folder_->filePath("saved.dat");
        QVERIFY(SaveProgramFile(&window, window.state(), saved));
        QCOMPARE(FileBytes(saved), ComposedProgramBytes());
        // The program is this editor's now: its own file, the orphan gone.
        QVERIFY(!QFile::exists(orphan));
        QCOMPARE(FileBytes(recovery.fileName()), ComposedProgramBytes());
    }

    // いいえ deletes the file; closing the question without an answer keeps
    // it for the next start. Either way the window starts unchanged.
    void unacceptedProgram_data() {
        QTest::addColumn<bool>("decline");
        QTest::newRow("declined: deleted") << true;
        QTest::newRow("unanswered: kept") << false;
    }
    void unacceptedProgram() {
        QFETCH(bool, decline);
        const QString orphan = killedEditorsFile();
        QVERIFY(!orphan.isEmpty());
        QString ownLock;
        {
            TFrmMain window;
            window.show();
            RecoveryFile recovery(folder());
            bool asked = false;
            WhenModalOf(testScope, nullptr, [&asked, decline](QWidget* w) {
                asked = true;
                if (decline)
                    static_cast<TFrmAsk*>(w)->FlatButton2->click();
                else
                    w->close();
            });
            StartRecovery(window, recovery);
            QVERIFY(asked);
            QVERIFY(!IsChanged(window.state()));
            ownLock = QFileInfo(recovery.fileName()).completeBaseName() + ".lock";
            if (decline) {
                QVERIFY(!QFile::exists(orphan));
                QCOMPARE(FilesIn(folder()), QStringList{ownLock});
            }
        }
        if (!decline) QCOMPARE(FileBytes(orphan), ComposedProgramBytes());
    }

    void damagedOrForeignFileIsDeletedWithoutAQuestion_data() {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray good = ComposedProgramBytes();
        QTest::newRow("garbage") << QByteArray("not a program at all\n");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("cut short") << good.left(600);
        QTest::newRow("longer") << good + QByteArray(1, '\0');
        QTest::newRow("foreign signature") << QByteArray("Tesvorin V2.0") + good.mid(13);
    }
    void damagedOrForeignFileIsDeletedWithoutAQuestion() {
        QFETCH(QByteArray, bytes);
        const QString orphan = folder_->filePath("recovery/left-behind.dat");
        QVERIFY(QDir().mkpath(folder()));
        WriteFile(orphan, bytes);
        TFrmMain window;
        window.show();
        RecoveryFile recovery(folder());
        bool asked = false;
        WhenModalOf(testScope, nullptr, [&asked](QWidget* w) {
            asked = true;
            w->close();
        });
        StartRecovery(window, recovery);
        QTest::qWait(50);
        QVERIFY(!asked);
        QVERIFY(!QFile::exists(orphan));
        QVERIFY(!IsChanged(window.state()));
    }

    // Two editors at once: neither offers nor deletes the other's file.
    void runningEditorsFileIsLeftAlone() {
        RecoveryFile other(folder());
        EditorState otherState = MakeStartupState();
        Compose(otherState);
        other.noteChange(otherState);
        other.flush();
        QVERIFY(QFile::exists(other.fileName()));

        TFrmMain window;
        window.show();
        RecoveryFile recovery(folder());
        bool asked = false;
        WhenModalOf(testScope, nullptr, [&asked](QWidget* w) {
            asked = true;
            w->close();
        });
        StartRecovery(window, recovery);
        QTest::qWait(50);
        QVERIFY(!asked);
        QCOMPARE(FileBytes(other.fileName()), ComposedProgramBytes());
        QVERIFY(recovery.fileName() != other.fileName());
    }

    // While changed the file follows the program within two seconds; once
    // unchanged (here by Undo) it goes.
    void fileFollowsTheChangedState() {
        TFrmMain window;
        window.show();
        RecoveryFile recovery(folder());
        StartRecovery(window, recovery);
        Compose(window.state());
        window.syncView();
        QTRY_COMPARE_WITH_TIMEOUT(FileBytes(recovery.fileName()), ComposedProgramBytes(), 2000);
        // A second edit: the count back to 5 (its start value); the forward Step stays.
        window.state().repeatLabel.value = 5;
        window.syncView();
        EditorState expected = MakeStartupState();
        expected.dropTarget = {0, 0, Row::Action};
        DropOnTarget(expected, kForwardCode, Picture::Forward);
        QTRY_COMPARE_WITH_TIMEOUT(FileBytes(recovery.fileName()), Bytes(ProgramFileBytes(expected)), 2000);
        window.Undo1->trigger();
        QVERIFY(!IsChanged(window.state()));
        QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(recovery.fileName()), 2000);
    }

    // A normal end removes the file: after いいえ, and after saving.
    void normalEndRemovesTheFile_data() {
        QTest::addColumn<bool>("save");
        QTest::newRow("declined") << false;
        QTest::newRow("saved") << true;
    }
    void normalEndRemovesTheFile() {
        QFETCH(bool, save);
        QString fileName;
        {
            TFrmMain window;
            window.show();
            RecoveryFile recovery(folder());
            StartRecovery(window, recovery);
            fileName = recovery.fileName();
            Compose(window.state());
            window.syncView();
            recovery.flush();
            QVERIFY(QFile::exists(fileName));
            if (save) {
                QVERIFY(SaveProgramFile(&window, window.state(), folder_->filePath("saved.dat")));
                MarkSaved(window.state());
                window.syncView();
                QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(fileName), 2000);
                Compose(window.state());  // the same content again: still saved
                window.syncView();
                recovery.flush();
                QVERIFY(!QFile::exists(fileName));
            }
            WhenModalOf(testScope, nullptr, [](QWidget* w) { static_cast<TFrmAsk*>(w)->FlatButton2->click(); });
            QVERIFY(window.close());
            QVERIFY(!QFile::exists(fileName));
        }
        QCOMPARE(FilesIn(folder()), QStringList{});
    }

    // An end that is not the window's close (a session that allows no
    // question) keeps the latest program, ready for the next start.
    void endWithoutCloseKeepsTheLatestProgram() {
        QString fileName;
        {
            TFrmMain window;
            window.show();
            RecoveryFile recovery(folder());
            StartRecovery(window, recovery);
            fileName = recovery.fileName();
            Compose(window.state());
            window.syncView();
            emit window.sessionEndsUnasked();
            QCOMPARE(FileBytes(fileName), ComposedProgramBytes());
        }
        QCOMPARE(FileBytes(fileName), ComposedProgramBytes());
        QCOMPARE(FilesIn(folder()), QStringList{QFileInfo(fileName).fileName()});
    }

private:
    QString folder() const { return folder_->filePath("recovery"); }

    // Runs an editor in a child process, lets it compose and write its
    // recovery file, kills it with SIGKILL; returns the file it left.
    QString killedEditorsFile() {
        QProcess child;
        child.setProgram(QCoreApplication::applicationFilePath());
        child.setArguments({"--edit-and-wait", folder()});
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start();
        if (!child.waitForStarted(5000)) return {};
        QByteArray out;
        while (!out.contains('\n') && child.waitForReadyRead(10000)) out += child.readAllStandardOutput();
        child.kill();
        child.waitForFinished(5000);
        const QString line = QString::fromLocal8Bit(out).trimmed();
        if (!line.startsWith("written ")) return {};
        const QString fileName = line.mid(8);
        const QString lockName = QFileInfo(fileName).path() + "/" + QFileInfo(fileName).completeBaseName() + ".lock";
        if (!QFile::exists(fileName) || !QFile::exists(lockName)) return {};  // a kill leaves both
        return fileName;
    }

    std::unique_ptr<QTemporaryDir> folder_;
};

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc == 3 && QByteArray(argv[1]) == "--edit-and-wait") return EditAndWait(QString::fromLocal8Bit(argv[2]));
    TestRecovery test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_recovery.moc"
