// Open, Save As and the overwrite question, driven through their real modal
// windows: each modal window is answered from a timer that finds it.

#include <csignal>
#include <functional>
#include <sys/resource.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "files/programfile.h"
#include "model/captions.h"
#include "model/editsession.h"
#include "model/record.h"
#include "model/tabrules.h"
#include "tests/ui/uitest.h"
#include "ui/document/DocumentFile.h"
#include "ui/document/FileCommands.h"
#include "ui/windows/MsgFrm.h"

using namespace kerumina;

namespace {

// Lives for one test; the waits below end with it, so that none of them
// outlives the variables it writes to.
QObject* testScope = nullptr;

// Filled by ExpectMessageBox when a box turns up. With no box, shown keeps its false, so a test
// can also prove that nothing was shown.
struct SeenBox {
    bool shown = false;
    QString title;
    QString text;
    int buttonCount = 0;
    QString toolTip;
};

// Answers the next message box with OK and keeps what it showed.
void ExpectMessageBox(SeenBox& seen) {
    // The wait writes through this reference from the event loop, so the caller's SeenBox has to
    // outlive the call that opens the box.
    WhenModalOf(testScope, "QMessageBox", [&seen](QWidget* w) {
        auto* box = static_cast<QMessageBox*>(w);
        // Everything is copied before the click below, because that click ends the box. The cast
        // is needed since braces refuse the narrowing from qsizetype to int.
        seen = {true, box->windowTitle(), box->text(), static_cast<int>(box->buttons().size()), box->toolTip()};
        // Room for the caption in the title bar beside an icon and three buttons.
        QVERIFY(box->width() >= QFontMetrics(box->font()).horizontalAdvance(box->windowTitle()) + 150);
        box->button(QMessageBox::Ok)->click();
    });
}

// A program with codes, values, changed presets and MenuSub1 shown.
EditorState SomeProgram() {
    // Starts from the startup state and departs from it in both menus, in the two label kinds and
    // in the chosen tab, so a save or an open that drops one of these shows up when the bytes are
    // compared.
    EditorState state = MakeStartupState();
    RobotMenu& main = state.menus[kMenuMain];
    main.actions[0].code = kForwardCode;
    main.conditions[0].code = TimeItemCode(2);
    // Replaces value, caption and the flag but hands the value its own place back, as assigning
    // the whole aggregate would otherwise reset it.
    main.values[0] = {37, FormatTime(37), true, main.values[0].place};
    main.actions[1].code = kRepeatCode;
    main.markers[0].code = kRepeatStartCode;
    main.values[1] = {7, FormatCount(7), true, main.values[1].place};
    state.menus[kMenuSub1].actions[2].code = kStopCode;
    state.timeLabels[4] = {123, FormatTime(123)};
    state.repeatLabel = {9, FormatCount(9)};
    // Tab 1 is what ShownMenu must report again after the file has been saved and opened.
    SelectMenuTab(state, 1);
    return state;
}

}  // namespace

class TestFileCommands : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and again for each data row, so no row inherits
    // a wait or a window from the row before.
    void init() {
        // The parent is a fallback that deletes the scope along with the test object; normally
        // cleanup does it.
        testScope = new QObject(this);
        window_ = std::make_unique<QWidget>();
        window_->setGeometry(120, 90, 800, 600);
        window_->show();
    }
    // The scope goes first, which ends waits that never met their window, such as the one in
    // saveToNewNameWritesTheFileWithoutAsking, before the parent window is destroyed.
    void cleanup() {
        delete testScope;
        testScope = nullptr;
        window_.reset();
    }

    // Checks the look of the question while it is open. ConfirmOverwrite blocks until the window
    // is answered, so the handler has to be armed before the call and must close the window
    // itself.
    void overwriteQuestionWindow() {
        // QVERIFY and QCOMPARE in a lambda return from the lambda alone. The flag is set after the
        // last check, so it tells the outer function that the handler really ran that far.
        bool checked = false;
        WhenModalOf(testScope, "TFrmMsg", [&](QWidget* w) {
            auto* form = static_cast<TFrmMsg*>(w);
            QCOMPARE(form->windowTitle(), QStringLiteral("名前を付けて保存の確認"));
            // Its places: tst_layout.
            QVERIFY(form->TntLabel2->font().bold());
            QCOMPARE(form->TntLabel2->font().pixelSize(), 16);
            QCOMPARE(form->FlatButton1->text(), QStringLiteral("はい (Y)"));
            QCOMPARE(form->FlatButton2->text(), QStringLiteral("いいえ (N)"));
            // いいえ has the focus and is the default: a stray Enter keeps the file.
            QCOMPARE(form->focusWidget(), form->FlatButton2);
            QVERIFY(form->FlatButton2->isDefault());
            // Centres are taken in floating point because QRect::center() rounds to whole pixels.
            // One pixel of slack is allowed: a window 301 wide over one 800 wide cannot be centred
            // exactly, as their middles differ by half a pixel.
            const QPointF offCentre =
                QRectF(form->frameGeometry()).center() - QRectF(window_->frameGeometry()).center();
            QVERIFY(qAbs(offCentre.x()) <= 1 && qAbs(offCentre.y()) <= 1);
            // The white band carries the yellow triangle at its left only.
            const QImage band = form->TntImage1->pixmap().toImage();
            // Pixels of the image are device pixels, the places below are logical ones. At a ratio
            // of 2 the point (30, 52) is read at (60, 104).
            const qreal r = band.devicePixelRatio();
            // White has a blue of 255 and yellow very little, so a limit of 64 tells the triangle
            // from the band without fixing its exact shade.
            QCOMPARE(band.pixelColor(QPoint(int(30 * r), int(52 * r))).blue() < 64, true);
            QCOMPARE(band.pixelColor(QPoint(int(300 * r), int(52 * r))), QColor(Qt::white));
            checked = true;
            form->FlatButton2->click();
        });
        // The false comes from the click on いいえ at the end of the handler. The path need not
        // exist, since ConfirmOverwrite is asked directly.
        QCOMPARE(ConfirmOverwrite(window_.get(), "/tmp/prog.dat"), false);
        QVERIFY(checked);
    }

    // The first column picks the branch in the test below. Yes comes only from the button, Y and
    // Alt+Y; each other way out, closing the window included, must count as no.
    void overwriteQuestionAnswer_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("expected");
        QTest::newRow("yes button") << "yes" << true;
        QTest::newRow("no button") << "no" << false;
        QTest::newRow("title bar close") << "close" << false;
        QTest::newRow("Y key") << "Y" << true;
        QTest::newRow("N key") << "N" << false;
        QTest::newRow("Escape key") << "Escape" << false;
        QTest::newRow("Return key (focus on no)") << "Return" << false;
        QTest::newRow("Alt+Y key") << "Alt+Y" << true;
        QTest::newRow("Alt+N key") << "Alt+N" << false;
    }
    // Letters and Escape are sent to the form, so they must work wherever the focus is. Return
    // goes to the focused child instead, which shows what a bare Enter does to the window as it
    // opens.
    void overwriteQuestionAnswer() {
        QFETCH(QString, how);
        QFETCH(bool, expected);
        // The string is captured by value, so the handler does not depend on the fetched local.
        WhenModalOf(testScope, "TFrmMsg", [how](QWidget* w) {
            auto* form = static_cast<TFrmMsg*>(w);
            if (how == "yes")
                form->FlatButton1->click();
            else if (how == "no")
                form->FlatButton2->click();
            else if (how == "close")
                form->close();
            else if (how == "Y")
                QTest::keyClick(form, Qt::Key_Y);
            else if (how == "N")
                QTest::keyClick(form, Qt::Key_N);
            else if (how == "Alt+Y")
                QTest::keyClick(form, Qt::Key_Y, Qt::AltModifier);
            else if (how == "Alt+N")
                QTest::keyClick(form, Qt::Key_N, Qt::AltModifier);
            else if (how == "Escape")
                QTest::keyClick(form, Qt::Key_Escape);
            else
                QTest::keyClick(form->focusWidget(), Qt::Key_Return);
        });
        QCOMPARE(ConfirmOverwrite(window_.get(), "/tmp/prog.dat"), expected);
    }

    // The slash alone separates folders here: a name with backslashes is shown whole, and dots or
    // spaces do not cut it either.
    void overwriteQuestionNamesTheBareFile_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name");
        QTest::newRow("file in a folder") << "/home/user/programs/run.dat"
                                          << "run.dat";
        QTest::newRow("dots in the folder") << "/tmp/my.folder/a b.dat"
                                            << "a b.dat";
        QTest::newRow("no folder") << "run.dat"
                                   << "run.dat";
        QTest::newRow("backslash is part of a name here") << "/tmp/C:\\x\\run.dat"
                                                          << "C:\\x\\run.dat";
        QTest::newRow("Japanese name") << "/tmp/ロボット.dat"
                                       << "ロボット.dat";
    }
    // Only the wording matters, so the question is answered with no and the result of
    // ConfirmOverwrite is ignored.
    void overwriteQuestionNamesTheBareFile() {
        QFETCH(QString, path);
        QFETCH(QString, name);
        QString question;
        AnswerOverwriteQuestion(testScope, false, &question);
        ConfirmOverwrite(window_.get(), path);
        QCOMPARE(question, name + QStringLiteral("は既に存在します。上書きしますか？"));
    }

    // The label keeps its designed width and wraps onto three lines at most;
    // a name longer than that gives up its middle so that the whole question
    // still shows. The full path is the tooltip.
    void overwriteQuestionShortensALongName_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("shortened");
        QTest::newRow("short name as it is") << QStringLiteral("run.dat") << false;
        // 196 letters and the four characters of ".dat" make 200, far more than three lines hold.
        QTest::newRow("200 Latin letters") << QString(196, QLatin1Char('a')) + ".dat" << true;
        // The same count in full-width letters, which take more room each, so a limit by number of
        // characters instead of by measured width would be caught.
        QTest::newRow("200 Japanese letters") << QString(196, QChar(0x30ED)) + ".dat" << true;
        QTest::newRow("200 mixed, spaces")
            << QStringLiteral("ロボット program ").repeated(13).left(196) + ".dat" << true;
    }
    void overwriteQuestionShortensALongName() {
        QFETCH(QString, name);
        QFETCH(bool, shortened);
        const QString question = QStringLiteral("は既に存在します。上書きしますか？");
        const QString path = QStringLiteral("/tmp/programs/") + name;
        // A second window, never shown, is asked about a short name to learn the label's width.
        // The long name must not change that width.
        TFrmMsg shortName;
        shortName.askAbout(QStringLiteral("/tmp/programs/run.dat"));
        const int designedWidth = shortName.TntLabel2->width();
        bool checked = false;
        WhenModalOf(testScope, "TFrmMsg", [&](QWidget* w) {
            auto* form = static_cast<TFrmMsg*>(w);
            // The line breaks are part of the label's text, so they can be counted here and taken
            // out again to compare the sentence as a whole.
            const QStringList lines = form->TntLabel2->text().split(QLatin1Char('\n'));
            QVERIFY(lines.size() <= 3);
            const QString text = lines.join(QString());
            QVERIFY2(text.endsWith(question), qPrintable(text));
            // Cutting the fixed question off the end leaves the name as displayed:
            // "run.datは既に存在します。上書きしますか？" gives "run.dat".
            const QString shown = text.chopped(question.size());
            // U+2026 is the ellipsis that stands for the dropped middle. It must be there exactly
            // when the row expects shortening, so a short name must not get one.
            QCOMPARE(shown.contains(QChar(0x2026)), shortened);
            if (!shortened) QCOMPARE(shown, name);
            // Both ends must survive the cut, the first three characters here and the suffix
            // below, so that the user can still recognise the file.
            QVERIFY(shown.startsWith(name.left(3)));
            QVERIFY(shown.endsWith(QStringLiteral(".dat")));
            QCOMPARE(form->TntLabel2->width(), designedWidth);
            for (const QString& line : lines) {
                // Each line is measured with the label's own font. Counting lines alone would not
                // notice one that runs past the edge.
                const int width = QFontMetrics(form->TntLabel2->font()).horizontalAdvance(line);
                QVERIFY2(width <= form->TntLabel2->width(), qPrintable(QString::number(width)));
            }
            QCOMPARE(form->TntLabel2->toolTip(), path);
            checked = true;
            form->FlatButton2->click();
        });
        QCOMPARE(ConfirmOverwrite(window_.get(), path), false);
        QVERIFY(checked);
    }

    // A failure message names the file: a long name is shortened in its middle,
    // the full path is the tooltip.
    void failureMessageShortensALongPath() {
        QTemporaryDir dir;
        // A folder with a 200-character name: long enough to be shortened, yet within the usual
        // 255-byte limit for one name, so mkdir succeeds. Saving onto it must fail because it is a
        // folder.
        const QString folder = dir.filePath(QString(196, QLatin1Char('f')) + ".dat");
        QVERIFY(QDir().mkdir(folder));
        bool checked = false;
        WhenModalOf(testScope, "QMessageBox", [&](QWidget* w) {
            auto* box = static_cast<QMessageBox*>(w);
            const QStringList lines = box->text().split(QLatin1Char('\n'));
            // Unlike the overwrite question, this message has to fit on a single line.
            QCOMPARE(lines.size(), 1);
            QVERIFY(lines[0].contains(QChar(0x2026)));
            QVERIFY2(lines[0].startsWith(QStringLiteral("「ff")), qPrintable(lines[0]));
            QVERIFY2(lines[0].endsWith(QStringLiteral("ff.dat」に保存できません: 同じ名前のフォルダーがあります。")),
                     qPrintable(lines[0]));
            // Qt gives the text label of a QMessageBox this object name. findChild returns null if
            // there is no such child, hence the check before it is used.
            auto* label = box->findChild<QLabel*>("qt_msgbox_label");
            QVERIFY(label);
            const QFontMetrics metrics(label->font());
            for (const QString& line : lines)
                QVERIFY2(metrics.horizontalAdvance(line) <= label->contentsRect().width(), qPrintable(line));
            QCOMPARE(box->toolTip(), QDir::toNativeSeparators(folder));
            checked = true;
            box->button(QMessageBox::Ok)->click();
        });
        // Only a QMessageBox is awaited, so the refusal has to come without the overwrite
        // question, although something of that name exists.
        QVERIFY(!SaveProgramFile(window_.get(), SomeProgram(), folder));
        QVERIFY(checked);
    }

    void saveToNewNameWritesTheFileWithoutAsking() {
        QTemporaryDir dir;
        const QString path = dir.filePath("new.dat");
        const EditorState state = SomeProgram();
        // A copy of the working record from before the save. Writing the file must leave the
        // editor's own record as it was.
        const ProgramRecord working = state.records[0];
        SeenBox box;
        ExpectMessageBox(box);  // none may appear
        QVERIFY(SaveProgramFile(window_.get(), state, path));
        QVERIFY(!box.shown);
        QCOMPARE(DiskBytes(path), ProgramBytes(state));
        // A program file has this one full length. The "one byte short" row further down cuts it
        // to 738 and must be refused.
        QCOMPARE(DiskBytes(path).size(), qsizetype(739));
        QVERIFY(state.records[0] == working);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"new.dat"});
    }

    void saveOverExistingFileAsksFirst_data() {
        QTest::addColumn<bool>("yes");
        QTest::newRow("yes replaces") << true;
        QTest::newRow("no keeps") << false;
    }
    // SaveProgramFile returns the answer itself: with no it gives false and the old bytes stay,
    // with yes it gives true and the file holds the new program.
    void saveOverExistingFileAsksFirst() {
        QFETCH(bool, yes);
        QTemporaryDir dir;
        const QString path = dir.filePath("old.dat");
        WriteDiskBytes(path, "old content");
        QString question;
        AnswerOverwriteQuestion(testScope, yes, &question);
        const EditorState state = SomeProgram();
        QCOMPARE(SaveProgramFile(window_.get(), state, path), yes);
        QCOMPARE(question, QStringLiteral("old.datは既に存在します。上書きしますか？"));
        QCOMPARE(DiskBytes(path), yes ? ProgramBytes(state) : QByteArray("old content"));
    }

    // A disk that fills up during the write: the file size limit makes the
    // write fail for root as well. The old file must come through whole.
    void failedWriteKeepsTheExistingFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath("keep.dat");
        const QByteArray old = ProgramBytes(MakeStartupState());
        WriteDiskBytes(path, old);

        SeenBox box;
        // Two windows follow each other in one call: first the question, answered with yes, then
        // the error box once the write has failed. Both waits are armed beforehand.
        AnswerOverwriteQuestion(testScope, true);
        ExpectMessageBox(box);
        // Starts as true, so the check below passes only if SaveProgramFile really returned false.
        bool saved = true;
        {
            // By default SIGXFSZ ends the process when a write passes the size limit. Ignored, the
            // write fails with an error instead, which is the case wanted here.
            const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
            rlimit oldLimit{};
            QCOMPARE(getrlimit(RLIMIT_FSIZE, &oldLimit), 0);
            rlimit small = oldLimit;
            // 300 bytes is less than the 739 of a program, so the write breaks off partway. Only
            // the soft limit is lowered; an ordinary user may raise it again up to the hard one.
            small.rlim_cur = 300;
            QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
            saved = SaveProgramFile(window_.get(), SomeProgram(), path);
            // The limit holds for the whole process, the test's own output included, so it and the
            // signal handler are restored before any result is checked. A failing check returns at
            // once and would skip the restoring.
            setrlimit(RLIMIT_FSIZE, &oldLimit);
            std::signal(SIGXFSZ, oldHandler);
        }
        QVERIFY(!saved);
        QVERIFY(box.shown);
        QCOMPARE(box.title, QStringLiteral("エラー"));
        QCOMPARE(box.text, QStringLiteral("「keep.dat」に保存できません: ファイルを書き込めませんでした。"));
        // The tooltip goes on after the path with a line of its own, so just its start is
        // compared.
        QVERIFY(box.toolTip.startsWith(path + QLatin1Char('\n')));
        QCOMPARE(box.buttonCount, 1);
        QCOMPARE(DiskBytes(path), old);
        // Hidden files are listed too, because the save's temporary has a name starting with a dot
        // and would otherwise go unnoticed if it were left behind.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"keep.dat"});
    }

    // Targets no write can reach, whatever the user's rights.
    void saveToImpossibleTargetShowsTheError_data() {
        QTest::addColumn<QString>("relative");
        QTest::addColumn<QString>("message");
        const QString noFolder = QStringLiteral("に保存できません: 保存先のフォルダーが見つかりません。");
        QTest::newRow("parent is a regular file") << "plain.txt/prog.dat"
                                                  << "「prog.dat」" + noFolder;
        QTest::newRow("name of a folder")
            << "folder" << QStringLiteral("「folder」に保存できません: 同じ名前のフォルダーがあります。");
        QTest::newRow("missing parent below a file") << "plain.txt/sub/prog.dat"
                                                     << "「prog.dat」" + noFolder;
    }
    // The file and the folder in the way must come out unchanged: the text file keeps its content
    // and nothing is dropped into the folder.
    void saveToImpossibleTargetShowsTheError() {
        QFETCH(QString, relative);
        QFETCH(QString, message);
        QTemporaryDir dir;
        WriteDiskBytes(dir.filePath("plain.txt"), "plain");
        QVERIFY(QDir(dir.path()).mkdir("folder"));
        SeenBox box;
        ExpectMessageBox(box);
        QVERIFY(!SaveProgramFile(window_.get(), SomeProgram(), dir.filePath(relative)));
        QVERIFY(box.shown);
        QCOMPARE(box.title, QStringLiteral("エラー"));
        QCOMPARE(box.text, message);
        QCOMPARE(DiskBytes(dir.filePath("plain.txt")), QByteArray("plain"));
        QVERIFY(QFileInfo(dir.filePath("folder")).isDir());
        QVERIFY(QDir(dir.filePath("folder")).isEmpty());
    }

    void openRestoresTheSavedProgramWithoutASnapshot() {
        QTemporaryDir dir;
        const QString path = dir.filePath("prog.dat");
        const EditorState saved = SomeProgram();
        QVERIFY(SaveProgramFile(window_.get(), saved, path));

        EditSession session;
        // A reference into the session, so the checks below see what openProgram and undo do to
        // it.
        EditorState& state = session.stateForSetUp();
        // The snapshot holds the startup program. The edit on the next line comes after it, so
        // undoing later lands before that edit and not on it.
        TakeSnapshot(state);
        state.menus[kMenuMain].actions[5].code = kLeftTurnCode;  // the edit after that snapshot
        // Reading only yields a record; the session's program changes in openProgram. That split
        // lets a failed read leave the editor untouched.
        const auto record = ReadProgramForOpen(window_.get(), path, state.workingRecord());
        QVERIFY(record);
        QVERIFY(session.openProgram(*record, path.toStdString()).done());
        // Still the one snapshot taken above: opening adds none of its own.
        QCOMPARE(state.snapshotCount, std::uint8_t{1});
        QVERIFY(state.undoEnabled);
        QCOMPARE(state.menus[kMenuMain].actions[0].code, kForwardCode);
        // Captions come back in step with their values: 37 reads "3.7", the count 7 reads "007"
        // and the time label's 123 reads "12.3".
        QCOMPARE(state.menus[kMenuMain].values[0].caption, std::string("3.7"));
        QCOMPARE(state.menus[kMenuMain].values[1].caption, std::string("007"));
        QCOMPARE(state.timeLabels[4].caption, std::string("12.3"));
        QCOMPARE(state.repeatLabel.value, 9);
        QCOMPARE(ShownMenu(state), 1);
        QCOMPARE(ProgramBytes(state), ProgramBytes(saved));

        // Undo goes back to the program before the last edit that preceded the Open.
        QVERIFY(session.undo().done());
        // Both steps are empty again: the first came with the opened file, the sixth with the edit
        // after the snapshot, and undo goes back behind both at once.
        QCOMPARE(state.menus[kMenuMain].actions[0].code, kEmptyCode);
        QCOMPARE(state.menus[kMenuMain].actions[5].code, kEmptyCode);
    }

    void openFailureShowsTheMessageAndKeepsTheProgram_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        // Each names the file and says why.
        const QString cannot = QStringLiteral("「in.dat」を開けません: ");
        const QString noProgram = cannot + QStringLiteral("このエディターのプログラム ファイルではありません。");
        QTest::newRow("missing file") << "missing" << QStringLiteral("「in.dat」が見つかりません。");
        QTest::newRow("other format") << "other" << noProgram;
        QTest::newRow("lower-case signature") << "lower" << noProgram;
        QTest::newRow("empty file") << "empty" << noProgram;
        QTest::newRow("one byte short") << "short" << cannot + QStringLiteral("ファイルが途中で切れています。");
        QTest::newRow("a folder") << "folder" << cannot + QStringLiteral("ファイルではなくフォルダーです。");
        QTest::newRow("below a regular file") << "belowfile" << QStringLiteral("「x.dat」が見つかりません。");
        // The system refuses to read it (links that point at each other, as
        // root may read any file whatever its rights).
        QTest::newRow("unreadable") << "loop" << cannot + QStringLiteral("ファイルを読み込めませんでした。");
    }
    // Each kind sets up its own obstacle below; "missing" matches none of the branches, so no file
    // is made. The editor's program must be the same before and after.
    void openFailureShowsTheMessageAndKeepsTheProgram() {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString path = dir.filePath("in.dat");
        const QByteArray valid = ProgramBytes(SomeProgram());
        // 800 bytes is longer than a full program, so this file is refused for its content and not
        // for being cut short.
        if (kind == "other") WriteDiskBytes(path, QByteArray(800, 'x'));
        // The 13 characters of the signature are swapped for lower-case ones and the rest is kept,
        // so the length stays right and case alone makes the difference.
        if (kind == "lower") WriteDiskBytes(path, QByteArray("tesvorin v1.0") + valid.mid(13));
        if (kind == "empty") WriteDiskBytes(path, {});
        if (kind == "short") WriteDiskBytes(path, valid.left(738));
        if (kind == "folder") QVERIFY(QDir(dir.path()).mkdir("in.dat"));
        if (kind == "loop") {
            // The first link points at a name that does not exist yet, which symbolic links allow;
            // the second closes the circle, and opening either then fails.
            QVERIFY(QFile::link(dir.filePath("loop.dat"), path));
            QVERIFY(QFile::link(path, dir.filePath("loop.dat")));
        }
        // Here in.dat is a valid program used as if it were a folder, so the message has to name
        // x.dat, the file asked for.
        const QString target = kind == "belowfile" ? dir.filePath("in.dat/x.dat") : path;
        if (kind == "belowfile") WriteDiskBytes(path, valid);

        EditorState state = MakeStartupState();
        state.menus[kMenuMain].actions[3].code = kStopCode;
        TakeSnapshot(state);
        const QByteArray before = ProgramBytes(state);
        const ProgramRecord working = state.records[0];

        SeenBox box;
        ExpectMessageBox(box);
        QVERIFY(!ReadProgramForOpen(window_.get(), target, state.workingRecord()));
        QVERIFY(box.shown);
        QCOMPARE(box.title, QStringLiteral("エラー"));
        QCOMPARE(box.text, message);
        // The path may be followed by more text in the tooltip, so only its start is checked.
        QVERIFY(box.toolTip.startsWith(QDir::toNativeSeparators(target)));
        QCOMPARE(box.buttonCount, 1);
        QCOMPARE(ProgramBytes(state), before);
        QVERIFY(state.records[0] == working);
        QCOMPARE(state.snapshotCount, std::uint8_t{1});
    }

    // The real dialogs: titles, the one filter, the suffix and, with no file
    // known, the documents folder every time (never the executable's).
    void fileDialogsStartInTheDocumentsFolder_data() {
        QTest::addColumn<bool>("save");
        QTest::addColumn<QString>("title");
        QTest::newRow("open") << false << "プログラムを開く";
        QTest::newRow("save") << true << "プログラムを保存";
    }
    void fileDialogsStartInTheDocumentsFolder() {
        QFETCH(bool, save);
        QFETCH(QString, title);
        EditorState state = SomeProgram();
        const QByteArray before = ProgramBytes(state);
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        // The second round is the real test of memory: the first one leaves the dialog in the
        // temporary folder, and the next must start in the documents folder all the same.
        for (int use = 0; use < 2; ++use) {
            bool seen = false;
            WhenModalOf(testScope, "QFileDialog", [&](QWidget* w) {
                auto* dialog = static_cast<QFileDialog*>(w);
                QCOMPARE(dialog->windowTitle(), title);
                QCOMPARE(dialog->nameFilters(), QStringList{"プログラム ファイル (*.dat)"});
                QCOMPARE(dialog->defaultSuffix(), QString("dat"));
                QCOMPARE(dialog->acceptMode(), save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
                // Canonical paths are compared so that a symbolic link on the way does not make
                // one folder look like two.
                QCOMPARE(QDir(dialog->directory()).canonicalPath(), QDir(documents).canonicalPath());
                QVERIFY(QDir(dialog->directory()).canonicalPath() !=
                        QDir(QCoreApplication::applicationDirPath()).canonicalPath());
                seen = true;
                dialog->setDirectory(QDir::tempPath());  // wandering off must not stick
                // A dismissed dialog must come back as an empty string, which both calls below
                // check.
                dialog->reject();
            });
            const QString folder = FileDialogFolder({}, {});
            if (save)
                QVERIFY(ChooseProgramToSave(window_.get(), folder, {}).isEmpty());
            else
                QVERIFY(ChooseProgramToOpen(window_.get(), folder).isEmpty());
            QVERIFY(seen);
        }
        QCOMPARE(ProgramBytes(state), before);
    }

    void openDialogChoiceIsRead() {
        QTemporaryDir dir;
        const EditorState saved = SomeProgram();
        QVERIFY(SaveProgramFile(window_.get(), saved, dir.filePath("pick.dat")));
        // The handler has to drive the dialog itself: it moves to the test's folder, types a name
        // and accepts with Return.
        WhenModalOf(testScope, "QFileDialog", [&](QWidget* w) {
            auto* dialog = static_cast<QFileDialog*>(w);
            dialog->setDirectory(dir.path());
            // Typed without its suffix: the default suffix completes the name.
            auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
            QVERIFY(edit);
            edit->setText("pick");
            QTest::keyClick(edit, Qt::Key_Return);
        });
        const QString chosen = ChooseProgramToOpen(window_.get(), FileDialogFolder({}, {}));
        // "pick" was typed and "pick.dat" comes back, so the returned path can be read as it is.
        QCOMPARE(QFileInfo(chosen).fileName(), QStringLiteral("pick.dat"));
        EditSession session;
        const auto record = ReadProgramForOpen(window_.get(), chosen, session.state().workingRecord());
        QVERIFY(record);
        session.openProgram(*record, chosen.toStdString());
        // Equal bytes after choosing, reading and opening show that the file made the round trip
        // without loss.
        QCOMPARE(ProgramBytes(session.state()), ProgramBytes(saved));
    }

private:
    // Parent of the modal windows under test, made anew in init and dropped in cleanup.
    std::unique_ptr<QWidget> window_;
};

QTEST_MAIN(TestFileCommands)
#include "tst_filecommands.moc"
