// Program files that reach the editor from outside: the command line, a drop
// from a file manager, and the folder the file dialogs start in.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "files/programfile.h"
#include "model/placement.h"
#include "tests/ui/uitest.h"
#include "ui/MainFrm.h"
#include "ui/app/StartOptions.h"
#include "ui/document/DocumentFile.h"
#include "ui/document/FileCommands.h"
#include "ui/document/FileNames.h"
#include "ui/transfer/TransferCommand.h"
#include "ui/windows/WarnFrm.h"

using namespace kerumina;

namespace {

// Forward 1.0 s on Step 1 of MenuMain and MenuSub1 shown.
QByteArray SomeProgramBytes() {
    EditorState state = MakeStartupState();
    state.menus[kMenuMain].actions[0].code = kForwardCode;
    state.menus[kMenuMain].conditions[0].code = TimeItemCode(0);
    // The number and its text are set together, and the place is copied back from the same slot,
    // so the step keeps the label position it had in the startup state.
    state.menus[kMenuMain].values[0] = {10, "1.0", true, state.menus[kMenuMain].values[0].place};
    QByteArray bytes = ProgramBytes(state);
    // The selected tab is patched into the finished bytes, so this must come after ProgramBytes;
    // set earlier, there would be nothing to patch. Because the startup window shows another
    // program, tests can also check ShownMenu for kMenuSub1 to see that the tab came from the
    // file.
    bytes[738] = 1;  // MenuSub1 selected
    return bytes;
}

// What the user sees of a program file: codes, values (without the label
// places packed beside them), presets, count and tabs.
ProgramRecord Seen(const QByteArray& bytes) {
    ProgramRecord record{};
    // The span is a view on the caller's bytes, not a copy, so the array has to outlive the read.
    // The cast is needed because QByteArray holds char while the reader takes unsigned bytes.
    const std::span<const std::uint8_t> view(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                             static_cast<std::size_t>(bytes.size()));
    // Bytes that cannot be read give an empty record rather than a test failure here; the caller
    // notices it when the comparison with a real program does not match.
    if (ReadProgramFile(view, record) != ReadResult::Ok) return {};
    // Walks the three value arrays through a pointer to their first element. The pointer also
    // picks the length: 24 steps for the main menu, 8 for each submenu. The mask keeps the low
    // byte, so a packed 0x120A becomes 0x0A, the value 10, and two programs that differ just in
    // label places compare equal.
    for (auto* values : {&record.mainValues[0], &record.sub1Values[0], &record.sub2Values[0]})
        for (int s = 0; s < (values == &record.mainValues[0] ? 24 : 8); ++s) values[s] &= 0xFF;
    return record;
}

// The data has no parent and the drag and drop events do not take it over, so the caller deletes
// it once the last event that points to it has been handled.
QMimeData* UrlData(const QList<QUrl>& urls) {
    auto* data = new QMimeData;
    data->setUrls(urls);
    return data;
}

}  // namespace

// Each test row gets a fresh main window, while the temporary folder belongs to the test object
// and serves the whole run. Files go in through the command line, through hand-made drag events or
// through the dialog, and the tests then compare the window's state, encoded as program bytes,
// with the file or with the bytes taken at the start.
class TestOpenFromOutside : public QObject {
    Q_OBJECT

private slots:
    void init() {
        window_ = new TFrmMain;
        // Taken before a test touches the window: after a refused or failed open the state must
        // still encode to exactly these bytes.
        startBytes_ = ProgramBytes(window_->state());
        QVERIFY(dir_.isValid());
        WriteDiskBytes(dir_.filePath("good.dat"), SomeProgramBytes());
        // It has the same ending as the good file, so its content alone can show that it is no
        // program.
        WriteDiskBytes(dir_.filePath("notes.dat"), "Tesvorin? no, a shopping list\n");
    }
    // Qt Test also calls this when a check has ended the test function early, so the window is
    // freed on that path too.
    void cleanup() { delete window_; }

    void startOptions_data() {
        // These lists begin with the program name, as argv does. The message column holds the
        // beginning of the expected text, and an empty one means that no message may be given.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message");
        using A = StartOptions::Action;
        QTest::newRow("nothing") << QStringList{"kerumina"} << int(A::Run) << ""
                                 << "";
        QTest::newRow("a file") << QStringList{"kerumina", "/tmp/a b.dat"} << int(A::Run) << "/tmp/a b.dat"
                                << "";
        // After a bare -- the parser stops looking for options, so a name with a leading dash is
        // taken as the file.
        QTest::newRow("a dash name after --") << QStringList{"kerumina", "--", "-x.dat"} << int(A::Run) << "-x.dat"
                                              << "";
        QTest::newRow("help") << QStringList{"kerumina", "--help"} << int(A::Help) << ""
                              << "Usage: kerumina";
        QTest::newRow("version") << QStringList{"kerumina", "--version"} << int(A::Version) << ""
                                 << "kerumina ";
        QTest::newRow("unknown option") << QStringList{"kerumina", "--frobnicate"} << int(A::Error) << ""
                                        << "kerumina: Unknown option 'frobnicate'.";
        QTest::newRow("two files") << QStringList{"kerumina", "a.dat", "b.dat"} << int(A::Error) << ""
                                   << "kerumina: one program file at most";
    }
    void startOptions() {
        QFETCH(QStringList, arguments);
        QFETCH(int, action);
        QFETCH(QString, file);
        QFETCH(QString, message);
        const StartOptions options = ParseStartOptions(arguments);
        QCOMPARE(int(options.action), action);
        QCOMPARE(options.file, file);
        // Comparing just the beginning leaves the rest of the help and version texts free to
        // change. The empty case is tested apart, since every string starts with an empty one and
        // the check would otherwise always pass.
        QVERIFY2(message.isEmpty() ? options.message.isEmpty() : options.message.startsWith(message),
                 qPrintable(options.message));
    }

    // The executable itself: help and version need no display at all;
    // usage errors exit with 2 and say why on standard error.
    void executableAnswersWithoutAWindow_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("display");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        QTest::newRow("help") << QStringList{"--help"} << false << 0 << "Usage: kerumina [options] [FILE]"
                              << "";
        QTest::newRow("version") << QStringList{"--version"} << false << 0 << "kerumina " KERUMINA_VERSION "\n"
                                 << "";
        QTest::newRow("unknown option") << QStringList{"--frobnicate"} << false << 2 << ""
                                        << "kerumina: Unknown option 'frobnicate'.\nTry 'kerumina --help'.\n";
        // The platform option and its value belong to Qt and must be neither reported as unknown
        // nor counted as a file; the error names --frobnicate alone.
        QTest::newRow("unknown option beside a Qt option")
            << QStringList{"-platform", "offscreen", "--frobnicate"} << false << 2 << ""
            << "kerumina: Unknown option 'frobnicate'.\nTry 'kerumina --help'.\n";
        QTest::newRow("two files") << QStringList{"a.dat", "b.dat"} << false << 2 << ""
                                   << "kerumina: one program file at most\nTry 'kerumina --help'.\n";
    }
    void executableAnswersWithoutAWindow() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, display);
        QFETCH(int, status);
        QFETCH(QString, out);
        QFETCH(QString, err);
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The child would inherit these from the session or test run. Without them it finds no
        // screen and no platform choice, so an answer that needed a window would fail here.
        environment.remove("DISPLAY");
        environment.remove("WAYLAND_DISPLAY");
        environment.remove("QT_QPA_PLATFORM");
        if (display) environment.insert("QT_QPA_PLATFORM", "offscreen");
        // Qt may warn on standard error when no runtime folder is set, and that output is compared
        // in full below, so the child is given a folder that exists.
        environment.insert("XDG_RUNTIME_DIR", dir_.path());
        process.setProcessEnvironment(environment);
        // QProcess supplies the program name itself, so these arguments start with the first real
        // one, unlike the lists in startOptions_data.
        process.start(KERUMINA_EDITOR_PATH, arguments);
        QVERIFY(process.waitForFinished(20000));
        // Checked before the exit code, which means nothing if the process crashed.
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), status);
        const QString printed = QString::fromLocal8Bit(process.readAllStandardOutput());
        // Standard output is matched by its beginning, standard error as a whole, so a stray
        // warning fails the test.
        QVERIFY2(out.isEmpty() ? printed.isEmpty() : printed.startsWith(out), qPrintable(printed));
        QCOMPARE(QString::fromLocal8Bit(process.readAllStandardError()), err);
    }

    // The file named on the command line opens once the window is shown,
    // exactly as Open opens it: the same messages, no snapshot.
    void commandLineFileOpens_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("a program") << "good.dat"
                                   << "";
        QTest::newRow("missing") << "missing.dat" << QStringLiteral("「missing.dat」が見つかりません。");
        QTest::newRow("bad signature")
            << "notes.dat"
            << QStringLiteral("「notes.dat」を開けません: このエディターのプログラム ファイルではありません。");
    }
    void commandLineFileOpens() {
        QFETCH(QString, name);
        QFETCH(QString, message);
        QString shown;
        // Arranged before the open, because the message box is modal and has to be answered while
        // it is up. Its text lands in shown for the comparison below.
        if (!message.isEmpty()) AnswerMessageBox(window_, &shown);
        window_->show();
        OpenWhenShown(*window_, dir_.filePath(name));
        const QByteArray expected = message.isEmpty() ? SomeProgramBytes() : startBytes_;
        if (message.isEmpty()) {
            // The open happens later, from the event loop, so the result is polled for. Seen
            // leaves out the label places, which may differ from the file once the window has laid
            // out its labels.
            QTRY_VERIFY(Seen(ProgramBytes(window_->state())) == Seen(expected));
            QCOMPARE(ShownMenu(window_->state()), kMenuSub1);
        } else {
            QTRY_COMPARE(shown, message);
            // A failed open is compared byte for byte, label places included, since nothing at all
            // may have changed.
            QCOMPARE(ProgramBytes(window_->state()), expected);
        }
        QCOMPARE(window_->state().snapshotCount, std::uint8_t{0});
        QVERIFY(!window_->state().undoEnabled);
    }

    // One local file is taken; several, a folder, a remote place or text are
    // refused at the door, so the cursor shows the refusal.
    void dropOfOneFileOpensIt_data() {
        QTest::addColumn<QString>("what");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("one program") << "good" << true;
        // Accepted at the door because a drag is judged by what kind of thing it carries; the
        // content is read when the file is opened, and the error message comes then.
        QTest::newRow("one file of another kind") << "notes" << true;
        QTest::newRow("two programs") << "two" << false;
        QTest::newRow("a folder") << "folder" << false;
        QTest::newRow("a remote file") << "remote" << false;
        QTest::newRow("text, no file") << "text" << false;
    }
    void dropOfOneFileOpensIt() {
        QFETCH(QString, what);
        QFETCH(bool, accepted);
        const QUrl good = QUrl::fromLocalFile(dir_.filePath("good.dat"));
        QMimeData* data = nullptr;
        if (what == "good") data = UrlData({good});
        if (what == "notes") data = UrlData({QUrl::fromLocalFile(dir_.filePath("notes.dat"))});
        if (what == "two") data = UrlData({good, QUrl::fromLocalFile(dir_.filePath("notes.dat"))});
        if (what == "folder") data = UrlData({QUrl::fromLocalFile(dir_.path())});
        if (what == "remote") data = UrlData({QUrl("https://example.org/good.dat")});
        // The text is the path of a program that does exist, so the refusal rests on the data
        // being text rather than a file URL.
        if (what == "text") {
            data = new QMimeData;
            data->setText(dir_.filePath("good.dat"));
        }
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_));
        QVERIFY(window_->acceptDrops());
        const QPoint at(400, 300);
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, data, Qt::LeftButton, {});
        QApplication::sendEvent(window_, &enter);
        QCOMPARE(enter.isAccepted(), accepted);

        QString shown;
        if (what == "notes") AnswerMessageBox(window_, &shown);
        // The drop is sent even when the enter event was refused, which a real drag would not do.
        // So the drop handler has to refuse by itself as well.
        QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, data, Qt::LeftButton, {});
        QApplication::sendEvent(window_, &drop);
        QCOMPARE(drop.isAccepted(), accepted);
        if (what == "good") {
            QTRY_VERIFY(Seen(ProgramBytes(window_->state())) == Seen(SomeProgramBytes()));
            QCOMPARE(ShownMenu(window_->state()), kMenuSub1);
        } else if (what == "notes") {
            QTRY_COMPARE(shown, QStringLiteral(
                                    "「notes.dat」を開けません: このエディターのプログラム ファイルではありません。"));
        } else {
            // An accepted drop opens its file a little later, so an immediate comparison could
            // pass too early. The wait gives a wrongly started open time to show.
            QTest::qWait(50);
            QCOMPARE(ProgramBytes(window_->state()), startBytes_);
        }
        QCOMPARE(window_->state().snapshotCount, std::uint8_t{0});
        delete data;
    }

    // A name of bytes that are not UTF-8 (Shift-JIS, Latin-1, 0xFF) reaches
    // the open call as those bytes, from the command line and from a drop.
    void nameOfAnyBytesOpensFromOutside_data() {
        QTest::addColumn<QByteArray>("name");
        QTest::newRow("shift-jis") << QByteArray("\x83v\x83\x8D\x83O\x83\x89\x83\x80.dat");
        QTest::newRow("latin-1") << QByteArray("caf\xE9.dat");
        QTest::newRow("0xff") << QByteArray("\xFF.dat");
    }
    void nameOfAnyBytesOpensFromOutside() {
        QFETCH(QByteArray, name);
        // The path is put together as bytes and the file is made with POSIX calls, so no
        // conversion through QString can alter the name before the code under test sees it.
        const QByteArray path = QFile::encodeName(dir_.path()) + "/" + name;
        // QTemporaryDir cannot remove a name Qt cannot decode.
        const auto remove = qScopeGuard([&] { ::unlink(path.constData()); });
        const QByteArray bytes = SomeProgramBytes();
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        QVERIFY(fd >= 0);
        QCOMPARE(::write(fd, bytes.constData(), bytes.size()), bytes.size());
        ::close(fd);
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_));

        QByteArray program = "kerumina", file = path;
        // Shaped like the argv of main: writable strings and a closing null pointer that the count
        // of 2 leaves out.
        char* argv[] = {program.data(), file.data(), nullptr};
        const StartOptions options = ParseStartOptions(CommandLineWords(2, argv));
        // The name has passed through a QString by now; turning it back must give the very same
        // bytes, or the open would look for another file.
        QCOMPARE(FileNameBytes(options.file), path);
        OpenWhenShown(*window_, options.file);
        QTRY_COMPARE(QByteArray::fromStdString(window_->session().currentFile()), path);
        QVERIFY(Seen(ProgramBytes(window_->state())) == Seen(bytes));

        // Empties the current file name first. The drop below uses the same path, so the final
        // check would otherwise pass on what the command line open had left.
        window_->controls().New1->trigger();
        QVERIFY(window_->session().currentFile().empty());
        // As a file manager sends it: the bytes percent-escaped.
        QMimeData* data = UrlData({QUrl::fromEncoded("file://" + path.toPercentEncoding("/"))});
        QDragEnterEvent enter(QPoint(400, 300), Qt::CopyAction, data, Qt::LeftButton, {});
        QApplication::sendEvent(window_, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(400, 300), Qt::CopyAction, data, Qt::LeftButton, {});
        QApplication::sendEvent(window_, &drop);
        QVERIFY(drop.isAccepted());
        QTRY_COMPARE(QByteArray::fromStdString(window_->session().currentFile()), path);
        delete data;
    }

    // A transfer must run out undisturbed: no file is taken in the meantime.
    void dropWhileATransferRunsIsRefused() {
        // This is the session's live state, not a copy: the step is put straight into it, and
        // syncView must follow so that the window shows the change.
        EditorState& state = window_->session().stateForSetUp();
        QVERIFY(DropInStep(state, kStopCode));
        window_->syncView();
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_));
        window_->controls().DataSend1->trigger();
        // The transfer starts once this notice is confirmed, so it is looked up and clicked before
        // isRunning is checked.
        auto* notice = qobject_cast<TFrmWarn*>(QApplication::activeModalWidget());
        QVERIFY(notice);
        QTest::mouseClick(notice->FlatButton1, Qt::LeftButton);
        QVERIFY(window_->transfer()->isRunning());
        const QByteArray before = ProgramBytes(state);

        QMimeData* data = UrlData({QUrl::fromLocalFile(dir_.filePath("good.dat"))});
        QDragEnterEvent enter(QPoint(400, 300), Qt::CopyAction, data, Qt::LeftButton, {});
        QApplication::sendEvent(window_, &enter);
        QDropEvent drop(QPointF(400, 300), Qt::CopyAction, data, Qt::LeftButton, {});
        QApplication::sendEvent(window_, &drop);
        // Kept in a variable and verified after the transfer has ended and the data is freed, so
        // that a failure of this check does not leave the test with a transfer still running.
        const bool refused = !enter.isAccepted() && !drop.isAccepted();
        // A direct call is turned down as well, so the refusal does not depend on the drop
        // handlers alone.
        QVERIFY(!window_->OpenFile(dir_.filePath("good.dat")));

        // The flag is a request; the transfer ends in its own time, hence the polling. The short
        // wait after it would reveal a file that had been put off until the end instead of
        // refused.
        window_->transfer()->setAbortFlag();
        QTRY_VERIFY(!window_->transfer()->isRunning());
        QTest::qWait(50);
        delete data;
        QVERIFY(refused);
        QCOMPARE(ProgramBytes(state), before);
    }

    // The dialogs never start in the executable's folder: with no file known
    // they start in the documents folder; a file chosen in the open dialog
    // makes its folder the next start, and it becomes the current file.
    void dialogsStartWhereTheUsersFilesAre() {
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        QCOMPARE(FileDialogFolder({}, {}), documents);
        QVERIFY(FileDialogFolder({}, {}) != QCoreApplication::applicationDirPath());

        const QString start = window_->document()->dialogFolder(window_->currentFile());
        QVERIFY(start != QCoreApplication::applicationDirPath());
        // Set up before Open1Click, which does not return until the dialog has closed. The checks
        // inside the lambda leave just the lambda when they fail.
        WhenModalOf(window_, nullptr, [&](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            QVERIFY(dialog);
            QCOMPARE(dialog->directory().absolutePath(), start);
            // Typed as a whole path: selectFile leaves the name field alone
            // once it has the focus, which it may have by now.
            auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
            // The field is found by the object name it has in Qt's own file dialog; a native
            // dialog of the platform would have no such child.
            QVERIFY(edit);
            edit->setText(dir_.filePath("good.dat"));
            // Called by name because accept is protected in QFileDialog, while as a slot it can
            // still be reached through the meta object.
            QMetaObject::invokeMethod(dialog, "accept");
        });
        window_->Open1Click();
        QCOMPARE(window_->document()->dialogFolder(window_->currentFile()), dir_.path());
        QCOMPARE(window_->currentFile(), dir_.filePath("good.dat"));
    }

private:
    // Owned by the test: made in init and deleted in cleanup, so it must not be kept across tests.
    TFrmMain* window_ = nullptr;
    QByteArray startBytes_;
    QTemporaryDir dir_;
};

// Supplies a main with the application object that widgets need. The moc file is included after it
// because the class with Q_OBJECT is declared in a source file, not a header.
QTEST_MAIN(TestOpenFromOutside)
#include "tst_openfromoutside.moc"
