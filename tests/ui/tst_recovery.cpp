// The recovery file: kept while the program is changed, left behind by an
// editor that is killed, offered by the next start, and removed by a normal end.

#include <filesystem>
#include <fstream>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <iostream>
#include <iterator>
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
#include <QTemporaryFile>
#include <QTest>
#include <QTextStream>
#include <QThread>
#include <QSignalSpy>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTimer>

#include "files/programfile.h"
#include "model/placement.h"
#include "model/programcontent.h"
#include "tests/ui/uitest.h"
#include "ui/windows/AskFrm.h"
#include "ui/document/FileCommands.h"
#include "ui/document/FileNames.h"
#include "ui/MainFrm.h"
#include "ui/recovery/RecoveryFile.h"
#include "ui/recovery/RecoveryStart.h"
#include "ui/recovery/RecoveryNotice.h"
#include "ui/app/EndSignals.h"
#include "files/durablewrite.h"

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

using namespace kerumina;

namespace {

QObject* testScope = nullptr;

// The program every test composes: a forward Step and a repeat count of 7.
void Compose(EditorState& state) {
    if (!DropInStep(state, kForwardCode)) qFatal("forward refused in Step 1");
    state.repeatLabel.value = 7;
}

QByteArray ComposedProgramBytes() {
    EditorState state = MakeStartupState();
    Compose(state);
    return ProgramBytes(state);
}

QStringList FilesIn(const QString& folder) { return QDir(folder).entryList(QDir::Files, QDir::Name); }

// An editor as its start sets it up: the window shown and the recovery file
// in `folder`. The recovery begins with start(), or startAndWait(), which
// waits until the offers of the start are over.
struct Editor {
    TFrmMain window;
    RecoveryFile recovery;
    explicit Editor(const QString& folder) : recovery(folder) { window.show(); }
    void start() { StartRecovery(window, recovery); }
    void startAndWait() { StartRecoveryAndWait(window, recovery); }
    // The program every test composes, shown.
    void compose() {
        Compose(window.session().stateForSetUp());
        window.syncView();
    }
    // Started as startAndWait does, the program composed and its copy on disk.
    void startComposed() {
        startAndWait();
        compose();
        recovery.flush();
    }
    // A later change: the repeat count set to `count`, shown.
    void setCount(int count) {
        window.session().stateForSetUp().repeatLabel.value = count;
        window.syncView();
    }
};

// Starts as startAndWait does; true when no modal window (of class
// `className`, when given) came up meanwhile. One that does is closed unanswered.
bool StartsWithoutAQuestion(Editor& editor, const char* className = nullptr) {
    bool asked = false;
    WhenModalOf(testScope, className, [&asked](QWidget* w) {
        asked = true;
        w->close();
    });
    editor.startAndWait();
    return !asked;
}

// The child process: an editor that composes the program, waits until its
// recovery file is written, says so and waits to be killed.
int EditAndWait(const QString& folder) {
    Editor editor(folder);
    editor.start();
    editor.compose();
    QDeadlineTimer deadline(5000);
    while (!QFile::exists(editor.recovery.fileName()) && !deadline.hasExpired()) QTest::qWait(10);
    if (!QFile::exists(editor.recovery.fileName())) return 1;
    QTextStream(stdout) << "written " << editor.recovery.fileName() << Qt::endl;
    return QApplication::exec();
}

// The child process of the kill trials: an editor as main() sets it up,
// which composes the program and says so at once, without waiting for the
// copy, then waits for its end.
// With `slow`, each write of the copy takes 300 ms, so an end that does not
// wait for it loses the change.
// With `hanging`, a write takes a minute.
// With `freed`, one more change after a line on standard input.
int ChangeAndWait(const QString& folder, const QByteArray& mode) {
    Editor editor(folder);
    editor.start();
    KeepCopyAtOutsideEnds(editor.window, editor.recovery);
    const unsigned long pause = mode == "slow" ? 300 : mode == "hanging" ? 60000 : 0;
    if (pause > 0)
        editor.recovery.setWriteCallForTesting([pause](int fd, const void* data, std::size_t size) {
            QThread::msleep(pause);
            return ::write(fd, data, size);
        });
    QTest::qWait(100);  // the first paint
    editor.compose();
    QTextStream(stdout) << "changed " << editor.recovery.fileName() << Qt::endl;
    if (mode == "freed") {
        // The copy above could not be written; a line says the cause is
        // gone, and one more change follows.
        QTest::qWait(100);
        std::string line;
        std::getline(std::cin, line);
        editor.setCount(5);
        QTextStream(stdout) << "changed again" << Qt::endl;
    }
    return QApplication::exec();
}

// What the code under test writes to standard error while it lives.
class StderrCapture {
public:
    StderrCapture() {
        file_.open();
        ::fflush(stderr);
        saved_ = ::dup(2);
        ::dup2(file_.handle(), 2);
    }
    ~StderrCapture() { restore(); }
    QString text() {
        restore();
        file_.seek(0);
        return QString::fromLocal8Bit(file_.readAll());
    }

private:
    void restore() {
        if (saved_ < 0) return;
        ::fflush(stderr);
        ::dup2(saved_, 2);
        ::close(saved_);
        saved_ = -1;
    }
    QTemporaryFile file_;
    int saved_ = -1;
};

// The notices shown now.
QList<TFrmCopyNotice*> Notices() {
    QList<TFrmCopyNotice*> shown;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* notice = qobject_cast<TFrmCopyNotice*>(w); notice && notice->isVisible()) shown << notice;
    return shown;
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
        QCOMPARE(DiskBytes(orphan), ComposedProgramBytes());

        QStringList seen;
        Editor editor(folder());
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
        // The question names the time the copy was written.
        const QDateTime written = QFileInfo(orphan).lastModified();
        editor.startAndWait();
        const QString when = QStringLiteral("%1月%2日 %3").arg(written.date().month()).arg(written.date().day())
                                 .arg(written.toString("HH:mm"));
        QCOMPARE(seen, (QStringList{"復元", when + " に保存されずに終了したプログラムがあります。復元しますか？",
                                    "はい (&Y)", "いいえ (&N)", "two buttons"}));
        QVERIFY(IsChanged(editor.window.state()));
        const QString saved = folder_->filePath("saved.dat");
        QVERIFY(SaveProgramFile(&editor.window, editor.window.state(), saved));
        QCOMPARE(DiskBytes(saved), ComposedProgramBytes());
        // The program is this editor's now: its own file, the orphan gone.
        QVERIFY(!QFile::exists(orphan));
        QCOMPARE(DiskBytes(editor.recovery.fileName()), ComposedProgramBytes());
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
            Editor editor(folder());
            bool asked = false;
            WhenModalOf(testScope, nullptr, [&asked, decline](QWidget* w) {
                asked = true;
                if (decline)
                    static_cast<TFrmAsk*>(w)->FlatButton2->click();
                else
                    w->close();
            });
            editor.startAndWait();
            QVERIFY(asked);
            QVERIFY(!IsChanged(editor.window.state()));
            ownLock = QFileInfo(editor.recovery.fileName()).completeBaseName() + ".lock";
            if (decline) {
                QVERIFY(!QFile::exists(orphan));
                QCOMPARE(FilesIn(folder()), QStringList{ownLock});
            }
        }
        if (!decline) QCOMPARE(DiskBytes(orphan), ComposedProgramBytes());
    }

    // A damaged copy of this editor's signature is deleted without a
    // question; one it does not understand (another version's, unknown
    // bytes), copy or temporary, stays as it is, is not offered, and is
    // named in one line of the start's log.
    void damagedCopyGoesForeignOneStays_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("kept");
        const QByteArray good = ComposedProgramBytes();
        QTest::newRow("garbage") << QByteArray("not a program at all\n") << true;
        QTest::newRow("foreign signature") << QByteArray("Tesvorin V2.0") + good.mid(13) << true;
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("cut short") << good.left(600) << false;
        QTest::newRow("longer") << good + QByteArray(1, '\0') << false;
        // Readable, but no editing makes it: the signature and a body of 0xFF.
        QTest::newRow("impossible content") << QByteArray("Tesvorin V1.0") + QByteArray(739 - 13, '\xff') << false;
    }
    void damagedCopyGoesForeignOneStays() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, kept);
        const QString orphan = LeftBehind(folder());
        const QString temporary = LeftBehind(folder(), 2) + ".aB3dE9";
        QVERIFY(QDir().mkpath(folder()));
        WriteDiskBytes(orphan, bytes);
        WriteDiskBytes(temporary, bytes);
        StderrCapture log;
        {
            Editor editor(folder());
            QVERIFY(StartsWithoutAQuestion(editor));
            QVERIFY(!IsChanged(editor.window.state()));
        }
        const QString said = log.text();
        QCOMPARE(QFile::exists(orphan), kept);
        QCOMPARE(QFile::exists(temporary), kept);
        if (kept) {
            QCOMPARE(DiskBytes(orphan), bytes);
            QCOMPARE(DiskBytes(temporary), bytes);
            const QStringList lines = said.split('\n', Qt::SkipEmptyParts).filter(QFileInfo(orphan).fileName());
            QCOMPARE(lines.size(), 1);
            QVERIFY2(lines[0].contains(QFileInfo(temporary).fileName()), qPrintable(lines[0]));
        } else {
            QVERIFY2(!said.contains(QFileInfo(orphan).fileName()), qPrintable(said));
        }
        // Kept, it is not offered at the next start either.
        Editor again(folder());
        QVERIFY(StartsWithoutAQuestion(again));
    }

    // Two editors at once: neither offers nor deletes the other's file.
    void runningEditorsFileIsLeftAlone() {
        RecoveryFile other(folder());
        EditorState otherState = MakeStartupState();
        Compose(otherState);
        other.noteChange(otherState);
        other.flush();
        QVERIFY(QFile::exists(other.fileName()));

        Editor editor(folder());
        QVERIFY(StartsWithoutAQuestion(editor));
        QCOMPARE(DiskBytes(other.fileName()), ComposedProgramBytes());
        QVERIFY(editor.recovery.fileName() != other.fileName());
    }

    // While changed the file follows the program within two seconds; once
    // unchanged (here by Undo) it goes.
    void fileFollowsTheChangedState() {
        Editor editor(folder());
        editor.start();
        editor.compose();
        QTRY_COMPARE_WITH_TIMEOUT(DiskBytes(editor.recovery.fileName()), ComposedProgramBytes(), 2000);
        // A second edit: the count back to 5 (its start value); the forward Step stays.
        editor.setCount(5);
        const EditorState expected = OneStepProgram(kForwardCode);
        QTRY_COMPARE_WITH_TIMEOUT(DiskBytes(editor.recovery.fileName()), ProgramBytes(expected), 2000);
        editor.window.controls().Undo1->trigger();
        QVERIFY(!IsChanged(editor.window.state()));
        QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(editor.recovery.fileName()), 2000);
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
            Editor editor(folder());
            editor.start();
            fileName = editor.recovery.fileName();
            editor.compose();
            editor.recovery.flush();
            QVERIFY(QFile::exists(fileName));
            if (save) {
                const QString saved = folder_->filePath("saved.dat");
                QVERIFY(SaveProgramFile(&editor.window, editor.window.state(), saved));
                editor.window.session().savedAs(saved.toStdString());
                editor.window.syncView();
                QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(fileName), 2000);
                editor.compose();  // the same content again: still saved
                editor.recovery.flush();
                QVERIFY(!QFile::exists(fileName));
            }
            WhenModalOf(testScope, nullptr, [](QWidget* w) { static_cast<TFrmAsk*>(w)->FlatButton2->click(); });
            QVERIFY(editor.window.close());
            QVERIFY(!QFile::exists(fileName));
        }
        QCOMPARE(FilesIn(folder()), QStringList{});
    }

    // An end that is not the window's close (a session that allows no
    // question) keeps the latest program, ready for the next start.
    void endWithoutCloseKeepsTheLatestProgram() {
        QString fileName;
        {
            Editor editor(folder());
            editor.start();
            fileName = editor.recovery.fileName();
            editor.compose();
            emit editor.window.sessionEndsUnasked();
            QCOMPARE(DiskBytes(fileName), ComposedProgramBytes());
        }
        QCOMPARE(DiskBytes(fileName), ComposedProgramBytes());
        QCOMPARE(FilesIn(folder()), QStringList{QFileInfo(fileName).fileName()});
    }

    // Several copies: each is asked about, newest first, naming its time;
    // いいえ deletes the newest, はい restores the older one.
    void severalCopiesAreOfferedNewestFirst() {
        QVERIFY(QDir().mkpath(folder()));
        const EditorState older = OneStepProgram(kLeftTurnCode);
        WriteDiskBytes(LeftBehind(folder(), 1), ProgramBytes(older));
        WriteDiskBytes(LeftBehind(folder(), 2), ComposedProgramBytes());
        // Of this year: the question names no year then.
        const int year = QDate::currentDate().year();
        const QDateTime olderTime(QDate(year, 3, 4), QTime(9, 5));
        const QDateTime newerTime(QDate(year, 11, 30), QTime(18, 40));
        const auto touch = [](const QString& name, const QDateTime& t) {
            const utimbuf times{t.toSecsSinceEpoch(), t.toSecsSinceEpoch()};
            ::utime(QFile::encodeName(name).constData(), &times);
        };
        touch(LeftBehind(folder(), 1), olderTime);
        touch(LeftBehind(folder(), 2), newerTime);

        Editor editor(folder());
        QStringList texts;
        WhenModalOf(testScope, "TFrmAsk", [&texts](QWidget* w) {
            texts << static_cast<TFrmAsk*>(w)->TntLabel2->text();
            static_cast<TFrmAsk*>(w)->FlatButton2->click();  // いいえ to the newest
            WhenModalOf(testScope, "TFrmAsk", [&texts](QWidget* w) {
                texts << static_cast<TFrmAsk*>(w)->TntLabel2->text();
                static_cast<TFrmAsk*>(w)->FlatButton1->click();  // はい to the older
            });
        });
        editor.startAndWait();
        QCOMPARE(texts, (QStringList{"11月30日 18:40 に保存されずに終了したプログラムがあります。復元しますか？",
                                     "3月4日 09:05 に保存されずに終了したプログラムがあります。復元しますか？"}));
        QCOMPARE(editor.window.state().menus[0].actions[0].code, kLeftTurnCode);
        QVERIFY(IsChanged(editor.window.state()));
        QVERIFY(!QFile::exists(LeftBehind(folder(), 1)));
        QVERIFY(!QFile::exists(LeftBehind(folder(), 2)));
        QCOMPARE(DiskBytes(editor.recovery.fileName()), ProgramBytes(older));
    }

    // What a folder someone else prepared may hold: the start goes on at
    // once, asks nothing, and touches none of it.
    void foreignThingsInTheFolderAreLeftAlone() {
        QVERIFY(QDir().mkpath(folder()));
        const QString elsewhere = folder_->filePath("mine.dat");
        WriteDiskBytes(elsewhere, ComposedProgramBytes());
        QVERIFY(QFile::link(elsewhere, LeftBehind(folder(), 1)));
        QCOMPARE(::mkfifo(QFile::encodeName(LeftBehind(folder(), 2)).constData(), 0600), 0);
        QVERIFY(QDir().mkdir(LeftBehind(folder(), 3)));
        WriteDiskBytes(folder() + "/notes.txt", "keep me");
        Editor editor(folder());
        QVERIFY(StartsWithoutAQuestion(editor));
        QCOMPARE(DiskBytes(elsewhere), ComposedProgramBytes());
        QVERIFY(QFileInfo(LeftBehind(folder(), 1)).isSymLink());
        QVERIFY(QFileInfo(LeftBehind(folder(), 3)).isDir());
        QCOMPARE(DiskBytes(folder() + "/notes.txt"), QByteArray("keep me"));
        QVERIFY(QFileInfo::exists(LeftBehind(folder(), 2)));
    }

    // A recovery folder that is a link: not used at all, so nothing in the
    // folder it points to is offered or deleted; the first change says so.
    void linkedFolderIsNotUsed() {
        const QString real = folder_->filePath("real");
        QVERIFY(QDir().mkpath(real));
        WriteDiskBytes(real + "/0a1b2c3d-0000-4000-8000-000000000001.dat", ComposedProgramBytes());
        WriteDiskBytes(real + "/0a1b2c3d-0000-4000-8000-000000000002.dat", "damaged");
        QVERIFY(QFile::link(real, folder()));
        Editor editor(folder());
        QVERIFY(!editor.recovery.isActive());
        QVERIFY(StartsWithoutAQuestion(editor, "TFrmAsk"));
        QCOMPARE(FilesIn(real).size(), 2);
        editor.compose();
        QTRY_COMPARE(Notices().size(), 1);
        QCOMPARE(Notices()[0]->TntLabel2->text(), QStringLiteral("復元用のコピーを保存できません。"));
        QCOMPARE(Notices()[0]->TntLabel3->text(), QStringLiteral("the folder is a link"));
        QCOMPARE(FilesIn(real).size(), 2);
    }

    // A copy that cannot be written (a full disk here): said once in a
    // notice, the last good copy kept byte for byte; said again only after a
    // copy has been written in between.
    void failedCopyIsSaidOnceAndKeepsTheLastGoodOne() {
        Editor editor(folder());
        editor.startComposed();
        const QByteArray good = ComposedProgramBytes();
        QCOMPARE(DiskBytes(editor.recovery.fileName()), good);

        editor.recovery.setWriteCallForTesting([](int fd, const void* data, std::size_t size) -> ssize_t {
            if (size <= 100) {
                errno = ENOSPC;
                return -1;
            }
            return ::write(fd, data, 100);
        });
        QSignalSpy failed(&editor.recovery, &RecoveryFile::copyFailed);
        for (int count : {6, 4, 3}) {
            editor.setCount(count);
            editor.recovery.flush();
            QCOMPARE(DiskBytes(editor.recovery.fileName()), good);
        }
        QTRY_COMPARE(failed.size(), 1);
        QCOMPARE(failed[0][0].toString(), QString::fromLocal8Bit(std::strerror(ENOSPC)));
        QTRY_COMPARE(Notices().size(), 1);
        QCOMPARE(Notices()[0]->TntLabel3->text(), QString::fromLocal8Bit(std::strerror(ENOSPC)));
        QCOMPARE(FilesIn(folder()).size(), 2);  // the copy and the lock: no temporary file left
        Notices()[0]->FlatButton1->click();

        editor.recovery.setWriteCallForTesting({});
        editor.setCount(2);
        editor.recovery.flush();
        QCoreApplication::processEvents();
        editor.recovery.setWriteCallForTesting([](int, const void*, std::size_t) -> ssize_t {
            errno = EIO;
            return -1;
        });
        editor.setCount(1);
        QTRY_COMPARE(failed.size(), 2);
        QTRY_COMPARE(Notices().size(), 1);
    }

    // A home whose name is not UTF-8 keeps the copies inside it, not in a
    // folder of U+FFFD's beside it.
    void homeOfAnyBytesKeepsTheCopiesInside() {
        const QByteArray home = QFile::encodeName(folder_->path()) + "/h\xFF\x83v";
        QCOMPARE(::mkdir(home.constData(), 0700), 0);
        const QByteArray oldHome = qgetenv("HOME");
        const QByteArray oldData = qgetenv("XDG_DATA_HOME");
        const bool hadData = qEnvironmentVariableIsSet("XDG_DATA_HOME");
        const auto restore = qScopeGuard([&] {
            // QTemporaryDir cannot remove names Qt cannot decode.
            std::filesystem::remove_all(std::string(home.constData()));
            qputenv("HOME", oldHome);
            if (hadData) qputenv("XDG_DATA_HOME", oldData);
        });
        for (const bool viaData : {false, true}) {
            if (viaData) qputenv("XDG_DATA_HOME", home + "/data");
            else qunsetenv("XDG_DATA_HOME");
            qputenv("HOME", home);
            const QString copies = RecoveryFile::defaultFolder();
            QVERIFY2(FileNameBytes(copies).startsWith(home + "/"), qPrintable(ReadableFileName(copies)));
            Editor editor(copies);
            QVERIFY(editor.recovery.isActive());
            editor.startAndWait();
            editor.compose();
            editor.recovery.flush();
            std::ifstream in(LocalFileName(editor.recovery.fileName()), std::ios::binary);
            const std::string written{std::istreambuf_iterator<char>(in), {}};
            QCOMPARE(QByteArray::fromStdString(written), ComposedProgramBytes());
            QVERIFY(FileNameBytes(editor.recovery.fileName()).startsWith(home + "/"));
        }
    }

    // A copy that cannot be written is tried again at the next change, not
    // in a loop: at most once a pause while changes keep coming. The first
    // copy written again takes the notice away.
    void failedCopyIsTriedAgainAndTheNoticeGoes() {
        Editor editor(folder());
        editor.startComposed();
        const auto full = std::make_shared<std::atomic<bool>>(true);
        const auto tries = std::make_shared<std::atomic<int>>(0);
        editor.recovery.setWriteCallForTesting([full, tries](int fd, const void* data, std::size_t size) -> ssize_t {
            ++*tries;
            if (*full) {
                errno = ENOSPC;
                return -1;
            }
            return ::write(fd, data, size);
        });
        QSignalSpy written(&editor.recovery, &RecoveryFile::copyWritten);
        // A change after a failure waits for the pause, even after a flush
        // that found nothing to wait for.
        editor.recovery.setRetryPauseForTesting(std::chrono::seconds(5));
        editor.setCount(6);
        editor.recovery.flush();
        QCOMPARE(tries->load(), 1);
        editor.recovery.flush();
        editor.setCount(7);
        QTest::qWait(200);
        QCOMPARE(tries->load(), 1);

        editor.recovery.setRetryPauseForTesting(std::chrono::milliseconds(300));
        editor.recovery.flush();  // the waiting change at once: the pause is 300 ms from here
        QCOMPARE(tries->load(), 2);
        *tries = 0;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < 60; ++i) {
            editor.setCount(10 + i % 5);
            QTest::qWait(20);
        }
        const auto spent = std::chrono::steady_clock::now() - start;
        QTRY_COMPARE(Notices().size(), 1);
        // One try a pause at most (and one that may be waiting).
        const int most = 2 + static_cast<int>(spent / std::chrono::milliseconds(300));
        QVERIFY2(*tries >= 1 && *tries <= most, qPrintable(QStringLiteral("%1 tries, %2 at most").arg(*tries).arg(most)));
        QCOMPARE(DiskBytes(editor.recovery.fileName()), ComposedProgramBytes());  // the last good copy

        *full = false;
        editor.setCount(3);
        QTRY_COMPARE(written.size(), 1);
        QCOMPARE(DiskBytes(editor.recovery.fileName()), ProgramBytes(editor.window.state()));
        QTRY_COMPARE(Notices().size(), 0);
    }

    // The folder cannot be made at the start (a file stands where its parent
    // should be): no lock, the notice at the first change. Once the way is
    // free, a later change makes the folder, takes the lock and writes.
    // (Root may write in a read-only folder, so the tests take this way.)
    void folderThatCannotBeMadeIsTriedAgain() {
        const QString parent = folder_->filePath("data");
        WriteDiskBytes(parent, "a file, not a folder");
        const QString copies = parent + "/recovery";
        Editor editor(copies);
        QVERIFY(!editor.recovery.isActive());
        editor.recovery.setRetryPauseForTesting(std::chrono::milliseconds(200));
        editor.startAndWait();
        editor.compose();
        QTRY_COMPARE(Notices().size(), 1);
        QCOMPARE(Notices()[0]->TntLabel3->text(), QString::fromLocal8Bit(std::strerror(ENOTDIR)));
        QVERIFY(QFile::remove(parent));
        QVERIFY(QDir().mkdir(parent));
        editor.setCount(5);
        QTRY_VERIFY(editor.recovery.isActive());
        QTRY_COMPARE(DiskBytes(editor.recovery.fileName()), ProgramBytes(editor.window.state()));
        QTRY_COMPARE(Notices().size(), 0);
        QVERIFY(QFileInfo::exists(copies + "/" + editor.recovery.id() + ".lock"));
    }

    // During the pause after a failure, a change is not tried while the
    // cause is still there, and is written at once when it is gone: the
    // folder's way is free again long before the pause is over.
    void changeAfterTheCauseIsGoneIsWrittenAtOnce() {
        const QString parent = folder_->filePath("data");
        WriteDiskBytes(parent, "a file, not a folder");
        const QString copies = parent + "/recovery";
        Editor editor(copies);
        editor.recovery.setRetryPauseForTesting(std::chrono::seconds(60));
        editor.startAndWait();
        editor.compose();
        QTRY_COMPARE(Notices().size(), 1);
        const auto tries = std::make_shared<std::atomic<int>>(0);
        editor.recovery.setWriteCallForTesting([tries](int fd, const void* data, std::size_t size) {
            ++*tries;
            return ::write(fd, data, size);
        });
        editor.setCount(4);  // still in the way
        QTest::qWait(200);
        QVERIFY(!editor.recovery.isActive());
        QCOMPARE(Notices().size(), 1);
        QVERIFY(QFile::remove(parent));
        QVERIFY(QDir().mkdir(parent));
        editor.setCount(5);
        QTRY_COMPARE_WITH_TIMEOUT(DiskBytes(editor.recovery.fileName()), ProgramBytes(editor.window.state()), 5000);
        QCOMPARE(tries->load(), 1);
        QTRY_COMPARE(Notices().size(), 0);
    }

    // kill -9 soon after the change that follows a freed way: the copy of
    // that change is what the next start finds, not one from before, although
    // the pause after the failure (3 s) is not over.
    void killAfterTheCauseIsGoneKeepsTheLastChange() {
        const QString parent = folder_->filePath("data");
        WriteDiskBytes(parent, "a file, not a folder");
        QProcess child;
        child.setProgram(QCoreApplication::applicationFilePath());
        child.setArguments({"--change-and-wait", parent + "/recovery", "freed"});
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start();
        QVERIFY(child.waitForStarted(5000));
        const auto line = [&child] {
            while (!child.canReadLine() && child.waitForReadyRead(10000)) {
            }
            return QString::fromLocal8Bit(child.readLine()).trimmed();
        };
        const QString first = line();
        QVERIFY2(first.startsWith("changed "), qPrintable(first));
        const QString fileName = first.mid(8);
        QTest::qWait(300);  // the failed try
        QVERIFY(QFile::remove(parent));
        QVERIFY(QDir().mkdir(parent));
        const auto start = std::chrono::steady_clock::now();
        child.write("freed\n");
        QCOMPARE(line(), QStringLiteral("changed again"));
        EditorState expected = MakeStartupState();
        Compose(expected);
        expected.repeatLabel.value = 5;
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(fileName), 2000);
        const auto waited = std::chrono::steady_clock::now() - start;
        child.kill();
        QVERIFY(child.waitForFinished(5000));
        QVERIFY(waited < RecoveryFile::kRetryPause);  // not the blind retry
        QCOMPARE(DiskBytes(fileName), ProgramBytes(expected));
    }

    // The folder is removed while the editor runs: the next change makes it
    // again, with the lock, so the next start does not take the copy for
    // one of an editor that ended.
    void removedFolderIsMadeAgain() {
        Editor editor(folder());
        editor.startComposed();
        QVERIFY(QDir(folder()).removeRecursively());
        editor.setCount(4);
        editor.recovery.flush();
        QCOMPARE(DiskBytes(editor.recovery.fileName()), ProgramBytes(editor.window.state()));
        const QString lock = folder() + "/" + editor.recovery.id() + ".lock";
        QVERIFY(QFileInfo::exists(lock));
        QCOMPARE(Notices().size(), 0);
        Editor other(folder());
        QVERIFY(StartsWithoutAQuestion(other));  // the copy is held, not offered
    }

    // The disk hangs in the middle of a write: closing the window still ends
    // the editor, after waiting about kEndWait, and the last copy on disk
    // stays. The limit only tells "did not hang" on a busy machine.
    void closingWithAHangingWriterEnds() {
        auto editor = std::make_unique<Editor>(folder());
        editor->startAndWait();
        editor->compose();
        editor->recovery.flush();
        const QString fileName = editor->recovery.fileName();
        const auto release = std::make_shared<std::atomic<bool>>(false);
        editor->recovery.setWriteCallForTesting([release](int fd, const void* data, std::size_t size) -> ssize_t {
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (!*release && std::chrono::steady_clock::now() < until) QThread::msleep(10);
            return ::write(fd, data, size);
        });
        editor->setCount(3);
        QTest::qWait(50);  // the writer is inside the write now
        WhenModalOf(testScope, "TFrmAsk", [](QWidget* w) { static_cast<TFrmAsk*>(w)->FlatButton2->click(); });
        const auto start = std::chrono::steady_clock::now();
        QVERIFY(editor->window.close());
        editor.reset();
        const auto spent = std::chrono::steady_clock::now() - start;
        QVERIFY2(spent < std::chrono::seconds(10),
                 qPrintable(QStringLiteral("%1 ms").arg(std::chrono::duration_cast<std::chrono::milliseconds>(spent).count())));
        QCOMPARE(DiskBytes(fileName), ComposedProgramBytes());
        *release = true;
    }

    // SIGTERM while the disk hangs: the editor still ends by the signal.
    void endFromOutsideWithAHangingWriterEnds() {
        QProcess child;
        const QString fileName = startChangingChild(child, "hanging", QProcessEnvironment::systemEnvironment());
        QVERIFY(!fileName.isEmpty());
        QTest::qWait(100);
        const auto start = std::chrono::steady_clock::now();
        ::kill(static_cast<pid_t>(child.processId()), SIGTERM);
        QVERIFY(child.waitForFinished(10000));
        QVERIFY(std::chrono::steady_clock::now() - start < std::chrono::seconds(10));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);  // ended by the signal
    }

    // A folder planted at the copy's own name: the copy cannot be written,
    // the notice says why, and the folder is left as it was.
    void folderAtTheCopysNameIsSaid() {
        Editor editor(folder());
        editor.startAndWait();
        QVERIFY(QDir().mkdir(editor.recovery.fileName()));
        WriteDiskBytes(editor.recovery.fileName() + "/inside", "theirs");
        editor.compose();
        QTRY_COMPARE(Notices().size(), 1);
        QCOMPARE(Notices()[0]->TntLabel3->text(), QString::fromLocal8Bit(std::strerror(EISDIR)));
        QVERIFY(QFileInfo(editor.recovery.fileName()).isDir());
        QCOMPARE(DiskBytes(editor.recovery.fileName() + "/inside"), QByteArray("theirs"));
        // Let go of the program: the folder is not the editor's to delete.
        editor.recovery.discard();
        QVERIFY(QFileInfo(editor.recovery.fileName()).isDir());
    }

    // kill -9 soon after a change: the change is in the copy. (The copy is
    // written at once; 200 ms leaves room for a loaded test machine's sync.
    // The 50 ms case is the end-to-end suite's and the kill trial's.)
    // SIGTERM, SIGHUP and SIGINT come while the copy is still being written
    // (a slow disk): the editor waits for it, then ends by that signal.
    void changeSurvivesAnEndFromOutside_data() {
        QTest::addColumn<int>("signal");
        QTest::addColumn<bool>("slow");
        QTest::addColumn<int>("after");
        QTest::newRow("kill -9") << int(SIGKILL) << false << 200;
        QTest::newRow("SIGTERM") << int(SIGTERM) << false << 50;
        QTest::newRow("SIGTERM, slow disk") << int(SIGTERM) << true << 50;
        QTest::newRow("SIGHUP, slow disk") << int(SIGHUP) << true << 50;
        QTest::newRow("SIGINT, slow disk") << int(SIGINT) << true << 50;
    }
    void changeSurvivesAnEndFromOutside() {
        QFETCH(int, signal);
        QFETCH(bool, slow);
        QFETCH(int, after);
        QProcess child;
        const QString fileName = startChangingChild(child, slow ? "slow" : "fast", QProcessEnvironment::systemEnvironment());
        QVERIFY(!fileName.isEmpty());
        QTest::qWait(after);
        ::kill(static_cast<pid_t>(child.processId()), signal);
        QVERIFY(child.waitForFinished(5000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);  // ended by the signal
        QCOMPARE(DiskBytes(fileName), ComposedProgramBytes());
    }

    // The display goes away while the copy is being written: the platform
    // ends the editor with exit(), after the copy is on disk.
    void changeSurvivesALostDisplay() {
        const QString server = QStandardPaths::findExecutable("Xvfb");
        if (server.isEmpty()) QSKIP("no Xvfb to lose");
        const QString display = QStringLiteral(":%1").arg(90 + QCoreApplication::applicationPid() % 9);
        QProcess x;
        x.start(server, {display, "-nolisten", "tcp", "-screen", "0", "1280x1024x24"});
        QVERIFY(x.waitForStarted(5000));
        const QString socket = "/tmp/.X11-unix/X" + display.mid(1);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(socket), 10000);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("DISPLAY", display);
        QProcess child;
        const QString fileName = startChangingChild(child, "slow", env);
        QVERIFY(!fileName.isEmpty());
        QTest::qWait(50);
        x.kill();
        x.waitForFinished(5000);
        QVERIFY(child.waitForFinished(5000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 1);
        QCOMPARE(DiskBytes(fileName), ComposedProgramBytes());
    }

    // A session end that allows no question: the copy is written and kept,
    // nothing is asked, and the close that follows asks nothing either.
    void sessionEndWithoutQuestionKeepsTheCopy() {
        QString fileName;
        bool asked = false;
        {
            Editor editor(folder());
            editor.startAndWait();
            fileName = editor.recovery.fileName();
            editor.compose();
            WhenModalOf(testScope, nullptr, [&asked](QWidget* w) {
                asked = true;
                w->close();
            }, 50);
            QVERIFY(editor.window.sessionEnds(/*mayAsk=*/false));
            QCOMPARE(DiskBytes(fileName), ComposedProgramBytes());
            QVERIFY(editor.window.close());
            QTest::qWait(600);
        }
        QVERIFY(!asked);
        QCOMPARE(DiskBytes(fileName), ComposedProgramBytes());
    }

    // With questions allowed: one question; いいえ lets the copy go, and the
    // close that follows asks no second time. A change after the answer (the
    // session end was cancelled elsewhere) is asked about again.
    void sessionEndAsksOnce() {
        Editor editor(folder());
        editor.startComposed();
        int questions = 0;
        WhenModalOf(testScope, "TFrmAsk", [&questions](QWidget* w) {
            ++questions;
            static_cast<TFrmAsk*>(w)->FlatButton2->click();
        });
        QVERIFY(editor.window.sessionEnds(/*mayAsk=*/true));
        QCOMPARE(questions, 1);
        QVERIFY(!QFile::exists(editor.recovery.fileName()));
        QVERIFY(editor.window.close());
        QCOMPARE(questions, 1);

        editor.window.show();
        editor.setCount(3);
        WhenModalOf(testScope, "TFrmAsk", [&questions](QWidget* w) {
            ++questions;
            static_cast<TFrmAsk*>(w)->FlatButton3->click();  // キャンセル
        });
        QVERIFY(!editor.window.close());
        QCOMPARE(questions, 2);
    }

private:
    QString folder() const { return folder_->filePath("recovery"); }

    // Starts an editor that changes the program; returns its copy's name
    // once the change is made (the copy may not be written yet).
    QString startChangingChild(QProcess& child, const QString& mode, const QProcessEnvironment& env) {
        child.setProgram(QCoreApplication::applicationFilePath());
        child.setArguments({"--change-and-wait", folder(), mode});
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start();
        if (!child.waitForStarted(5000)) return {};
        QByteArray out;
        while (!out.contains('\n') && child.waitForReadyRead(10000)) out += child.readAllStandardOutput();
        const QString line = QString::fromLocal8Bit(out).trimmed();
        return line.startsWith("changed ") ? line.mid(8) : QString();
    }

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
    if (argc == 4 && QByteArray(argv[1]) == "--change-and-wait")
        return ChangeAndWait(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]));
    TestRecovery test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_recovery.moc"
