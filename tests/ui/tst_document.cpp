// The document life of the main window: the title, plain Save, New, Redo,
// the recent files, the start folders of the dialogs and the settings file.
// Each test has a configuration folder of its own (XDG_CONFIG_HOME), whose
// user-dirs.dirs points the documents folder into it.

#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QAbstractItemView>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include "files/programfile.h"
#include "model/palette.h"
#include "model/placement.h"
#include "model/presets.h"
#include "model/programcontent.h"
#include "model/record.h"
#include "tests/ui/uitest.h"
#include "ui/MainFrm.h"
#include "ui/document/DocumentFile.h"
#include "ui/document/EditorSettings.h"
#include "ui/document/FileCommands.h"
#include "ui/document/FileNames.h"
#include "ui/windows/AskFrm.h"

using namespace kerumina;

namespace {

// Passed as the first argument to the helpers that wait for a modal window. init() makes a new one
// and cleanup() deletes it, so a QObject scope of this kind never carries over from one test to
// the next.
QObject* testScope = nullptr;

// A program file with forward in Step 1 and preset ⑤ at `preset`.
QByteArray SomeProgramFile(int preset = 42) {
    // Preset ⑤ is index 4, since the presets count from zero; the tests read it back as
    // timeLabels[4].value. A file made with 33 therefore shows 33 there once it is open, which
    // tells files apart that are otherwise equal.
    EditorState state = OneStepProgram(kForwardCode);
    SetTimePreset(state, 4, preset);
    return ProgramBytes(state);
}

// Raw POSIX calls, so that the names are the test's bytes and nothing else.
bool WriteRaw(const QByteArray& name, const QByteArray& bytes) {
    // Creates the file or empties an existing one, so no old bytes stay behind a shorter new
    // content.
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    // A short write counts as a failure. In the return below, close() stands first in the
    // condition, so the descriptor is released even when the write failed.
    const bool written = ::write(fd, bytes.constData(), bytes.size()) == bytes.size();
    return ::close(fd) == 0 && written;
}

// A failure yields the text "<unreadable>" instead of an empty array, so a comparison that fails
// on it shows the cause and cannot pass for an empty file. There is one read into 4096 bytes, so
// the callers must keep to files no longer than that.
QByteArray ReadRaw(const QByteArray& name) {
    const int fd = ::open(name.constData(), O_RDONLY);
    if (fd < 0) return "<unreadable>";
    QByteArray bytes(4096, '\0');
    const ssize_t n = ::read(fd, bytes.data(), bytes.size());
    ::close(fd);
    return n < 0 ? QByteArray("<unreadable>") : bytes.left(n);
}

// The names come in the order of readdir(), which is not sorted, so a comparison with more than
// one name would have to sort first. A folder that cannot be opened gives an empty list, the same
// as an empty folder.
QList<QByteArray> RawEntries(const QByteArray& folder) {
    QList<QByteArray> names;
    DIR* dir = ::opendir(folder.constData());
    if (!dir) return names;
    while (const dirent* entry = ::readdir(dir))
        if (qstrcmp(entry->d_name, ".") != 0 && qstrcmp(entry->d_name, "..") != 0) names.append(entry->d_name);
    ::closedir(dir);
    return names;
}

// Fails the test when any modal window shows up while it lives.
struct NoModalWindow {
    // The class name of the window that was closed, empty as long as none came. The struct itself
    // fails nothing: the test has to compare this with an empty string while the object lives.
    QString seen;
    NoModalWindow() {
        // With nullptr for the class the callback takes a modal window of whatever class. It
        // closes the window, because the command that opened it would otherwise wait in its event
        // loop and the test would hang. The callback holds `this`, so the object has to stay where
        // it was made.
        WhenModalOf(testScope, nullptr, [this](QWidget* w) {
            seen = w->metaObject()->className();
            w->close();
        });
    }
};

}  // namespace

class TestDocument : public QObject {
    Q_OBJECT

private slots:
    void init() {
        testScope = new QObject;
        config_ = std::make_unique<QTemporaryDir>();
        files_ = std::make_unique<QTemporaryDir>();
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config_->path()));
        documents_ = config_->filePath("documents");
        WriteDiskBytes(config_->filePath("user-dirs.dirs"),
                       "XDG_DOCUMENTS_DIR=\"" + QFile::encodeName(documents_) + "\"\n");
        startWindow();
    }
    void cleanup() {
        window_.reset();
        delete testScope;
        testScope = nullptr;
    }

    // Walks one window through opening, changing, undoing, saving and New. The star and
    // isWindowModified() have to agree, and the file name appears only while there is a current
    // file.
    void titleFollowsTheFileAndTheChanges() {
        QCOMPARE(ShownTitle(window_.get()), QStringLiteral("ケルミナ"));
        QVERIFY(!window_->isWindowModified());

        const QString path = files_->filePath("ロボット.dat");
        WriteDiskBytes(path, SomeProgramFile());
        QVERIFY(window_->OpenFile(path));
        QCOMPARE(ShownTitle(window_.get()), QStringLiteral("ロボット.dat - ケルミナ"));

        ChangeProgram(*window_);
        QCOMPARE(ShownTitle(window_.get()), QStringLiteral("*ロボット.dat - ケルミナ"));
        QVERIFY(window_->isWindowModified());

        // Undo leads back to the program as it was opened, and the star goes. The mark thus
        // depends on the state reached, not merely on whether a command was used since the last
        // save.
        window_->controls().Undo1->trigger();
        QCOMPARE(ShownTitle(window_.get()), QStringLiteral("ロボット.dat - ケルミナ"));

        ChangeProgram(*window_);
        window_->controls().Save1->trigger();
        QCOMPARE(ShownTitle(window_.get()), QStringLiteral("ロボット.dat - ケルミナ"));
        QCOMPARE(DiskBytes(path), ProgramBytes(window_->state()));

        window_->controls().New1->trigger();  // unchanged: no question
        QCOMPARE(ShownTitle(window_.get()), QStringLiteral("ケルミナ"));
        QVERIFY(window_->currentFile().isEmpty());
        ChangeProgram(*window_);
        QCOMPARE(ShownTitle(window_.get()), QStringLiteral("*ケルミナ"));
    }

    // The worked example composed in the window, the way the browser's tests
    // compose it (the advanced page for the markers, back to the basic page),
    // and saved: the bytes are the fixture the browser's save must equal. The
    // CLI's program.dat, opened and saved, gives the same bytes. On a
    // difference the bytes are left in the build folder.
    void composedWorkedExampleSavesTheFixture() {
        // Each drop names the palette page, the code of the item and the target cell. Conditions
        // and actions are filled from left to right; the two repeat markers on page 1 come last,
        // around the actions that are already in columns 1 to 3.
        const struct {
            int page;
            CellCode code;
            CellRef cell;
        } drops[] = {
            {0, kSensorReferenceCode, {kMenuMain, Row::Condition, 0}},
            {0, kForwardCode, {kMenuMain, Row::Action, 1}},
            {0, TimeItemCode(0), {kMenuMain, Row::Condition, 1}},
            {0, kRightTurnCode, {kMenuMain, Row::Action, 2}},
            {0, SensorItemCode(5), {kMenuMain, Row::Condition, 2}},
            {0, kStopCode, {kMenuMain, Row::Action, 3}},
            {0, TimeItemCode(1), {kMenuMain, Row::Condition, 3}},
            {1, kRepeatStartCode, {kMenuMain, Row::Marker, 1}},
            {1, kRepeatCode, {kMenuMain, Row::Marker, 3}},
        };
        // The labels' tops follow the grid font's line height; the fixture has
        // the 13 pixels of the project's faces, which the browser uses too.
        const int labelHeight = window_->state().menus[kMenuMain].values[0].place.height;
        // Skipped instead of failed: the font of the machine moves the labels, their positions
        // reach the saved bytes, and the comparison with the fixture would then say nothing about
        // the editor.
        if (labelHeight != grid::kDefaultLabelHeight)
            QSKIP(qPrintable(QStringLiteral("the grid's font is %1 pixels high here").arg(labelHeight)));
        EditSession& session = window_->session();
        for (const auto& drop : drops) {
            session.selectPaletteTab(drop.page);
            // pickUp() takes the index in kPaletteItems, not the code, so the index is searched
            // first. The search has no end check: a code added to the drops must be present in
            // that table.
            int item = 0;
            while (kPaletteItems[static_cast<std::size_t>(item)].code != drop.code) ++item;
            QCOMPARE(session.pickUp(item).refusal, Refusal::None);
            QCOMPARE(session.dropCarried(drop.cell).refusal, Refusal::None);
        }
        session.selectPaletteTab(0);
        // The drops went straight to the session without mouse or menu, so the window has to be
        // brought up to date by hand.
        window_->syncView();
        const QString path = files_->filePath("NAME.dat");
        QVERIFY(SaveProgramFile(window_.get(), window_->state(), path));
        const QByteArray saved = DiskBytes(path);
        const QByteArray fixture = DiskBytes(QStringLiteral(KERUMINA_CLI_CASES "/worked-example/saved.dat"));
        if (saved != fixture) WriteDiskBytes(QStringLiteral("worked-example-saved.dat"), saved);
        // Compared as spaced hex, so that a failure prints legible bytes at the place where the
        // two files part.
        QCOMPARE(saved.toHex(' '), fixture.toHex(' '));

        session.savedAs(QFile::encodeName(path).toStdString());  // unchanged: Open asks nothing
        QVERIFY(window_->OpenFile(QStringLiteral(KERUMINA_CLI_CASES "/worked-example/program.dat")));
        const QString again = files_->filePath("again.dat");
        QVERIFY(SaveProgramFile(window_.get(), window_->state(), again));
        QCOMPARE(DiskBytes(again).toHex(' '), fixture.toHex(' '));
    }

    void longNamesLoseTheirMiddle() {
        // The name has 40 + 40 + 4 = 84 characters, and the title may show 60 of them, the
        // ellipsis included. The expected size is thus 3 for the [*] placeholder, 60 for the name,
        // 3 for " - " and 4 for ケルミナ, 70 in all.
        const QString name = QString(40, QLatin1Char('a')) + QString(40, QLatin1Char('b')) + ".dat";
        const QString title = DocumentTitle("/x/" + name);
        QVERIFY(title.startsWith(QStringLiteral("[*]") + QString(30, QLatin1Char('a'))));
        QVERIFY(title.endsWith(QStringLiteral("bbb.dat - ケルミナ")));
        QCOMPARE(title.size(), 3 + 60 + 3 + 4);
        QVERIFY(title.contains(QChar(0x2026)));
        // The limit itself: 56 + 4 = 60 characters still fit, so the name stays whole and has no
        // ellipsis.
        QCOMPARE(DocumentTitle("/x/" + QString(56, QLatin1Char('c')) + ".dat"),
                 QStringLiteral("[*]") + QString(56, QLatin1Char('c')) + QStringLiteral(".dat - ケルミナ"));
    }

    // Ctrl+S into the current file: no window of any kind, the bytes Save As writes.
    void plainSaveWritesAtOnce() {
        const QString path = files_->filePath("prog.dat");
        WriteDiskBytes(path, SomeProgramFile());
        QVERIFY(window_->OpenFile(path));
        ChangeProgram(*window_);
        const QString other = files_->filePath("saved-as.dat");
        // Writes the expected bytes from the same changed state before the plain save. This direct
        // call does not make the other file the current one, so Ctrl+S still goes to prog.dat.
        QVERIFY(SaveProgramFile(window_.get(), window_->state(), other));
        {
            NoModalWindow none;
            pressCtrl(Qt::Key_S);
            // Runs the event loop for a moment, so that a window opened only after the key press
            // has returned would be noticed as well.
            QTest::qWait(50);
            QCOMPARE(none.seen, QString());
        }
        QCOMPARE(DiskBytes(path), DiskBytes(other));
        QVERIFY(!window_->isWindowModified());
        // One change was made, so there is one snapshot. The save must neither add a snapshot nor
        // clear the history, and Undo stays available after it.
        QCOMPARE(window_->state().snapshotCount, std::uint8_t{1});
        QVERIFY(window_->state().undoEnabled);
    }

    void plainSaveWithoutAFileIsSaveAs() {
        ChangeProgram(*window_);
        const QString path = files_->filePath("first.dat");
        // The first member is the answer to a save dialog, the second the answer to an open
        // dialog. The latter is left empty, as no open dialog may appear here.
        FileDialogs dialogs{path, {}};
        // Has to be arranged before the key press: a modal dialog keeps the command from returning
        // until it is answered, so nothing written after that line could answer it.
        AnswerFileDialogs(testScope, &dialogs);
        pressCtrl(Qt::Key_S);
        QVERIFY(dialogs.saveShown);
        QVERIFY(!dialogs.openShown);
        QCOMPARE(DiskBytes(path), ProgramBytes(window_->state()));
        QCOMPARE(ShownTitle(window_.get()), QStringLiteral("first.dat - ケルミナ"));
        QCOMPARE(window_->document()->recentFiles(), QStringList{path});
    }

    // The folder of the current file is replaced by a plain file: the write fails.
    void failedPlainSaveKeepsTheChange() {
        QVERIFY(QDir(files_->path()).mkdir("sub"));
        const QString path = files_->filePath("sub/prog.dat");
        WriteDiskBytes(path, SomeProgramFile());
        QVERIFY(window_->OpenFile(path));
        ChangeProgram(*window_);
        QVERIFY(QDir(files_->filePath("sub")).removeRecursively());
        WriteDiskBytes(files_->filePath("sub"), "not a folder");
        QString message;
        AnswerMessageBox(testScope, &message);
        window_->controls().Save1->trigger();
        QCOMPARE(message, QStringLiteral("「prog.dat」に保存できません: 保存先のフォルダーが見つかりません。"));
        QVERIFY(window_->isWindowModified());
        QCOMPARE(ShownTitle(window_.get()), QStringLiteral("*prog.dat - ケルミナ"));
        QCOMPARE(window_->currentFile(), path);
    }

    // Two editors on one file: B saves after A opened it, then A's plain save
    // asks before it writes over B's program, with いいえ as the default.
    void plainSaveOverAnotherEditorsSaveAsks_data() {
        QTest::addColumn<Reply>("reply");
        QTest::newRow("はい overwrites") << Reply::Yes;
        QTest::newRow("いいえ saves as") << Reply::No;
        QTest::newRow("キャンセル") << Reply::CancelButton;
    }
    void plainSaveOverAnotherEditorsSaveAsks() {
        QFETCH(Reply, reply);
        const QString path = files_->filePath("prog.dat");
        const QString other = files_->filePath("other.dat");
        WriteDiskBytes(path, SomeProgramFile());
        QVERIFY(window_->OpenFile(path));
        ChangeProgram(*window_);
        const QByteArray programA = ProgramBytes(window_->state());
        {
            TFrmMain editorB;
            QVERIFY(editorB.OpenFile(path));
            SetTimePreset(editorB.session().stateForSetUp(), 0, 77);
            editorB.controls().Save1->trigger();
        }
        const QByteArray programB = DiskBytes(path);
        QVERIFY(programB != programA && programB != SomeProgramFile());

        QStringList seen;
        bool noDefault = false;
        WhenModalOf(testScope, "TFrmAsk", [&](QWidget* w) {
            auto* form = static_cast<TFrmAsk*>(w);
            noDefault = form->FlatButton2->isDefault() && !form->FlatButton1->isDefault() &&
                        form->focusWidget() == form->FlatButton2;
            seen << form->windowTitle() << form->TntLabel2->text();
            QPushButton* answer = reply == Reply::Yes  ? form->FlatButton1
                                  : reply == Reply::No ? form->FlatButton2
                                                       : form->FlatButton3;
            QVERIFY(answer);
            answer->click();
        });
        bool saveShown = false;
        WhenModalOf(testScope, "QFileDialog", [&](QWidget* w) {
            saveShown = true;
            // The proposed name exists and may be selected in the list, which
            // would win over a name only typed: the choice is typed as a whole
            // path and the list's selection cleared. (selectFile would leave the
            // name field alone once it has the focus.)
            auto* dialog = static_cast<QFileDialog*>(w);
            auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
            QVERIFY(edit);
            edit->setText(other);
            for (auto* view : dialog->findChildren<QAbstractItemView*>())
                if (view->selectionModel()) view->selectionModel()->clear();
            QMetaObject::invokeMethod(dialog, "accept");
        });
        window_->controls().Save1->trigger();
        QCOMPARE(seen.value(0), QStringLiteral("確認"));
        QCOMPARE(seen.value(1),
                 QStringLiteral("「prog.dat」は、ほかのプログラムによって変更されています。上書きしますか？"));
        QVERIFY(noDefault);
        QCOMPARE(saveShown, reply == Reply::No);
        QCOMPARE(DiskBytes(path), reply == Reply::Yes ? programA : programB);
        QCOMPARE(window_->currentFile(), reply == Reply::No ? other : path);
        QCOMPARE(window_->isWindowModified(), reply == Reply::CancelButton);
        if (reply == Reply::No) QCOMPARE(DiskBytes(other), programA);

        if (reply == Reply::CancelButton) return;
        // What the editor itself wrote is no change made elsewhere.
        NoModalWindow none;
        ChangeProgram(*window_);
        window_->controls().Save1->trigger();
        QCOMPARE(DiskBytes(window_->currentFile()), ProgramBytes(window_->state()));
        QTest::qWait(50);
        QCOMPARE(none.seen, QString());
    }

    // A plain save through a link writes its target; a dangling link is
    // refused with the save failure and the program stays changed.
    void saveThroughALinkKeepsTheLink() {
        QVERIFY(QDir(files_->path()).mkdir("real"));
        const QString real = files_->filePath("real/prog.dat");
        const QString link = files_->filePath("link.dat");
        WriteDiskBytes(real, SomeProgramFile());
        QVERIFY(QFile::link("real/prog.dat", link));
        QVERIFY(window_->OpenFile(link));
        ChangeProgram(*window_);
        window_->controls().Save1->trigger();
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(DiskBytes(real), ProgramBytes(window_->state()));
        QVERIFY(!window_->isWindowModified());

        QVERIFY(QFile::remove(real));
        ChangeProgram(*window_);
        QString message;
        AnswerMessageBox(testScope, &message);
        window_->controls().Save1->trigger();
        QCOMPARE(message, QStringLiteral("「link.dat」はリンクですが、リンク先の「real/prog.dat」がありません。"));
        QVERIFY(QFileInfo(link).isSymLink());
        QVERIFY(!QFile::exists(real));
        QVERIFY(window_->isWindowModified());
        QCOMPARE(ShownTitle(window_.get()), QStringLiteral("*link.dat - ケルミナ"));
    }

    // A link to a file in a folder no one may write in (the kernel's own, as
    // root may write in any other): the save says so in Japanese, naming the
    // link and its target, and the target and the link are as they were.
    void saveThroughALinkIntoAFolderNotWritable() {
        const QString target = QStringLiteral("/sys/kernel/uevent_seqnum");
        if (!QFileInfo::exists(target)) QSKIP("no /sys/kernel to try");
        const QString link = files_->filePath("link.dat");
        QVERIFY(QFile::link(target, link));
        QString message;
        AnswerMessageBox(testScope, &message);
        EditorState state = OneStepProgram(kForwardCode);
        QVERIFY(!SaveProgramFile(window_.get(), state, link, /*askOverwrite=*/false));
        QCOMPARE(message, QStringLiteral("「link.dat」のリンク先「/sys/kernel/uevent_seqnum」に保存できませんでした。"
                                         "リンク先のフォルダーに書き込む権限がありません。"));
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(QFileInfo(link).symLinkTarget(), target);
    }

    // A name that is not UTF-8 (the folder's too) is opened, saved in place
    // and listed as its bytes; the title and the list show \xNN for them.
    void anyFileNameOpensSavesAndIsListed_data() {
        QTest::addColumn<QByteArray>("folder");
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QString>("shown");
        QTest::newRow("latin-1") << QByteArray() << QByteArray("caf\xE9 \xE0.dat") << "caf\\xE9 \\xE0.dat";
        // プログラム in Shift-JIS
        QTest::newRow("shift-jis") << QByteArray() << QByteArray("\x83v\x83\x8D\x83O\x83\x89\x83\x80.dat")
                                   << "\\x83v\\x83\\x8D\\x83O\\x83\\x89\\x83\\x80.dat";
        QTest::newRow("0xff, folder too")
            << QByteArray("d\xFF") << QByteArray("\xFF\xFE\xFF.dat") << "\\xFF\\xFE\\xFF.dat";
    }
    void anyFileNameOpensSavesAndIsListed() {
        QFETCH(QByteArray, folder);
        QFETCH(QByteArray, name);
        QFETCH(QString, shown);
        QByteArray dir = QFile::encodeName(files_->path());
        if (!folder.isEmpty()) {
            dir += "/" + folder;
            QCOMPARE(::mkdir(dir.constData(), 0700), 0);
        }
        const QByteArray path = dir + "/" + name;
        // QTemporaryDir cannot remove a name Qt cannot decode.
        const auto remove = qScopeGuard([&] { std::filesystem::remove_all(std::string(dir.constData())); });
        QVERIFY(WriteRaw(path, SomeProgramFile(33)));

        QVERIFY(window_->OpenFile(FileNameFromBytes(path)));
        QCOMPARE(window_->state().timeLabels[4].value, 33);
        QCOMPARE(QByteArray::fromStdString(window_->session().currentFile()), path);
        QCOMPARE(ShownTitle(window_.get()), shown + QStringLiteral(" - ケルミナ"));

        // The file dialog lists the name as Qt decodes it, with U+FFFD; the
        // choice is found again by its bytes.
        window_->controls().New1->trigger();
        QVERIFY(window_->session().currentFile().empty());
        FileDialogs dialogs{{}, QFile::decodeName(path)};
        AnswerFileDialogs(testScope, &dialogs);
        window_->controls().Open1->trigger();
        QVERIFY(dialogs.openShown);
        QCOMPARE(QByteArray::fromStdString(window_->session().currentFile()), path);
        QCOMPARE(window_->state().timeLabels[4].value, 33);

        ChangeProgram(*window_);
        {
            NoModalWindow none;
            window_->controls().Save1->trigger();
            QCOMPARE(none.seen, QString());
        }
        QVERIFY(!window_->isWindowModified());
        QCOMPARE(ReadRaw(path), ProgramBytes(window_->state()));
        QCOMPARE(RawEntries(dir), QList<QByteArray>{name});  // no second file under a lossy name
        const QByteArray saved = ReadRaw(path);

        QCOMPARE(recentCaptions(), QStringList{QStringLiteral("&1 ") + shown});
        QCOMPARE(FileNameBytes(ReadEditorSettings().recentFiles.value(0)), path);
        QCOMPARE(FileNameBytes(ReadEditorSettings().lastFolder), dir);
        startWindow();
        window_->controls().Recent1->actions().at(0)->trigger();
        QCOMPARE(QByteArray::fromStdString(window_->session().currentFile()), path);
        QCOMPARE(ProgramBytes(window_->state()), saved);
    }

    // New after いいえ to its question can be undone: the discarded program comes back.
    void newCanBeUndone() {
        ChangeProgram(*window_);
        const QByteArray changed = ProgramBytes(window_->state());
        AnswerQuestion(testScope, Reply::No);
        window_->controls().New1->trigger();
        // New yields the same file bytes as the startup state. The bytes do not show the undo
        // history, which still holds the discarded program, as the next step proves.
        QCOMPARE(ProgramBytes(window_->state()), ProgramBytes(MakeStartupState()));
        window_->controls().Undo1->trigger();
        QCOMPARE(ProgramBytes(window_->state()), changed);
    }

    void redoFromTheMenuAndBothShortcuts() {
        QVERIFY(!window_->controls().Redo1->isEnabled());
        QCOMPARE(window_->controls().Redo1->text(), QStringLiteral("やり直し (&R)"));
        QCOMPARE(
            window_->controls().Redo1->shortcuts(),
            (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}));
        const QList<QAction*> edits = window_->controls().Edit1->actions();
        QCOMPARE(edits.indexOf(window_->controls().Redo1), edits.indexOf(window_->controls().Undo1) + 1);
        ChangeProgram(*window_);
        const QByteArray edited = ProgramBytes(window_->state());
        using Press = std::pair<Qt::Key, Qt::KeyboardModifiers>;
        for (const Press& press :
             {Press{Qt::Key_Y, Qt::ControlModifier}, Press{Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier}}) {
            const auto [key, modifiers] = press;
            pressCtrl(Qt::Key_Z);
            QVERIFY(window_->controls().Redo1->isEnabled());
            QVERIFY(ProgramBytes(window_->state()) != edited);
            QTest::keyClick(window_->focusWidget(), key, modifiers);
            QCOMPARE(ProgramBytes(window_->state()), edited);
            QVERIFY(!window_->controls().Redo1->isEnabled());
        }
    }

    void fileMenuInOrder() {
        QStringList captions;
        for (QAction* action : window_->controls().File1->actions())
            captions.append(action->isSeparator() ? QStringLiteral("-") : action->text());
        QCOMPARE(captions, (QStringList{"新規作成 (&N)", "開く (&O)", "最近使ったファイル (&R)", "上書き保存 (&W)",
                                        "名前を付けて保存 (&S)", "-", "印刷 (&P)...", "PDF に書き出し (&D)...", "-",
                                        "終了 (&X)"}));
        QCOMPARE(window_->controls().New1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
        QCOMPARE(window_->controls().Save1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
        QCOMPARE(window_->controls().Close1->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
        QCOMPARE(window_->controls().Print1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    }

    // Most recent first, one entry a file (by its canonical path), eight at most;
    // the list outlives the window.
    void recentFilesOrderDuplicatesAndLimit() {
        // With no entries the whole submenu is disabled, which is checked again after the list is
        // cleared.
        QVERIFY(!window_->controls().Recent1->menuAction()->isEnabled());
        QStringList paths;
        for (int i = 0; i < 10; ++i) {
            paths.append(files_->filePath(QStringLiteral("p%1.dat").arg(i)));
            WriteDiskBytes(paths.last(), SomeProgramFile(10 + i));
        }
        for (int i : {0, 1, 2}) QVERIFY(window_->OpenFile(paths[i]));
        QCOMPARE(recentCaptions(), (QStringList{"&1 p2.dat", "&2 p1.dat", "&3 p0.dat"}));
        // The same file by another way of writing its path, and through a link.
        QVERIFY(QDir(files_->path()).mkdir("sub"));
        // sub has to exist, because the system resolves "sub/.." by going through it. The list
        // before was p2, p1, p0; this opening moves p0 to the top, and the link to p1 then moves
        // p1 above it, giving p1, p0, p2.
        QVERIFY(window_->OpenFile(files_->path() + "/./sub/../p0.dat"));
        QVERIFY(QFile::link(paths[1], files_->filePath("link.dat")));
        QVERIFY(window_->OpenFile(files_->filePath("link.dat")));
        QCOMPARE(recentCaptions(), (QStringList{"&1 p1.dat", "&2 p0.dat", "&3 p2.dat"}));
        auto* first = window_->controls().Recent1->actions().constFirst();
        // The file was opened through link.dat, yet the entry names the file itself, so a later
        // opening by either path finds the same entry.
        QCOMPARE(first->toolTip(), paths[1]);
        QCOMPARE(first->statusTip(), paths[1]);
        QVERIFY(window_->controls().Recent1->menuAction()->isEnabled());

        for (int i = 3; i < 10; ++i) QVERIFY(window_->OpenFile(paths[i]));
        QStringList eight;
        // i = 9 gives "&1 p9.dat" and i = 3 gives "&7 p3.dat". These seven push the old p1, p0, p2
        // down, and the limit of eight leaves room for p1 only.
        for (int i = 9; i >= 3; --i) eight.append(QStringLiteral("&%1 p%2.dat").arg(10 - i).arg(i));
        eight.append("&8 p1.dat");
        QCOMPARE(recentCaptions(), eight);

        startWindow();  // a new run reads the same list
        QCOMPARE(recentCaptions(), eight);
        QVERIFY(window_->currentFile().isEmpty());
        QCOMPARE(ShownTitle(window_.get()), QStringLiteral("ケルミナ"));

        // An entry opens its file and becomes the current file.
        window_->controls().Recent1->actions().at(3)->trigger();
        QCOMPARE(ShownTitle(window_.get()), QStringLiteral("p6.dat - ケルミナ"));
        // Index 3 in the list p9, p8, p7, p6 is p6.dat, which was written with preset 10 + 6 = 16.
        // The value shows that the content was loaded and not just the title changed.
        QCOMPARE(window_->state().timeLabels[4].value, 16);

        window_->controls().ClearRecent1->trigger();
        QCOMPARE(recentCaptions(), QStringList{});
        QVERIFY(!window_->controls().Recent1->menuAction()->isEnabled());
        // A new window reads the settings afresh, so this shows that clearing reached the file and
        // not only the menu.
        startWindow();
        QCOMPARE(recentCaptions(), QStringList{});
    }

    void recentFileGoneOrRefusedLeavesTheList_data() {
        QTest::addColumn<bool>("gone");
        QTest::addColumn<QString>("message");
        QTest::newRow("gone") << true << QStringLiteral("「a.dat」が見つかりません。");
        QTest::newRow("refused") << false
                                 << QStringLiteral(
                                        "「a.dat」を開けません: このエディターのプログラム ファイルではありません。");
    }
    void recentFileGoneOrRefusedLeavesTheList() {
        QFETCH(bool, gone);
        QFETCH(QString, message);
        const QString a = files_->filePath("a.dat");
        const QString b = files_->filePath("b.dat");
        WriteDiskBytes(a, SomeProgramFile(11));
        WriteDiskBytes(b, SomeProgramFile(22));
        QVERIFY(window_->OpenFile(a));
        QVERIFY(window_->OpenFile(b));
        if (gone)
            QVERIFY(QFile::remove(a));
        else
            WriteDiskBytes(a, QByteArray(739, 'x'));
        QString seen;
        AnswerMessageBox(testScope, &seen);
        window_->controls().Recent1->actions().at(1)->trigger();
        QVERIFY2(seen.startsWith(message), qPrintable(seen));
        QCOMPARE(recentCaptions(), QStringList{"&1 b.dat"});
        QCOMPARE(window_->currentFile(), b);  // the refused open kept the previous one
        QCOMPARE(window_->state().timeLabels[4].value, 22);
        startWindow();
        QCOMPARE(recentCaptions(), QStringList{"&1 b.dat"});
    }

    // The first argument is the current file, the second the last folder used. The folder of the
    // current file wins, then the last folder if it still exists, then the documents folder. With
    // a/x.dat and b the result is a; with no file and a last folder that is gone it is the
    // documents folder.
    void startFolderRules() {
        const QString folderA = files_->filePath("a");
        const QString folderB = files_->filePath("b");
        QVERIFY(QDir().mkpath(folderA) && QDir().mkpath(folderB));
        // Nothing known: the documents folder, created when missing.
        QVERIFY(!QFileInfo::exists(documents_));
        QCOMPARE(FileDialogFolder({}, {}), documents_);
        QVERIFY(QFileInfo(documents_).isDir());
        QCOMPARE(FileDialogFolder({}, folderB), folderB);
        QCOMPARE(FileDialogFolder(folderA + "/x.dat", folderB), folderA);
        QCOMPARE(FileDialogFolder({}, files_->filePath("gone")), documents_);
        QVERIFY(FileDialogFolder({}, {}) != QCoreApplication::applicationDirPath());

        // Through the real dialogs: open in A, then the next run starts there too.
        WriteDiskBytes(folderA + "/x.dat", SomeProgramFile());
        QCOMPARE(dialogFolder(window_->controls().Open1), documents_);
        QVERIFY(window_->OpenFile(folderA + "/x.dat"));
        QCOMPARE(dialogFolder(window_->controls().Open1), folderA);
        QCOMPARE(dialogFolder(window_->controls().Close1), folderA);
        // The new window has no current file, so folder a can only come from the last folder kept
        // in the settings.
        startWindow();
        QCOMPARE(dialogFolder(window_->controls().Open1), folderA);
        QCOMPARE(dialogFolder(window_->controls().Close1), folderA);
    }

    void saveAsProposesTheCurrentName() {
        const QString path = files_->filePath("named.dat");
        WriteDiskBytes(path, SomeProgramFile());
        QVERIFY(window_->OpenFile(path));
        QString proposed;
        WhenModalOf(testScope, "QFileDialog", [&](QWidget* w) {
            // fileNameEdit is the object name inside Qt's own file dialog; a native dialog of the
            // platform has no such child. The dialog is then rejected, so nothing is written.
            proposed = w->findChild<QLineEdit*>("fileNameEdit")->text();
            static_cast<QFileDialog*>(w)->reject();
        });
        window_->controls().Close1->trigger();
        QCOMPARE(proposed, QStringLiteral("named.dat"));
    }

    // A settings file that cannot be read or written (here a folder stands
    // in its place): empty defaults, no message, the commands still work.
    void unusableSettingsFileIsIgnored() {
        // The window is closed first, so that it cannot use the settings while the folder is put
        // in their place. The first start in this test therefore took place with normal settings,
        // and only the second meets the folder.
        window_.reset();
        QVERIFY(QDir().mkpath(EditorSettingsFile()));
        NoModalWindow none;
        startWindow();
        QVERIFY(!window_->controls().Recent1->menuAction()->isEnabled());
        const QString path = files_->filePath("p.dat");
        WriteDiskBytes(path, SomeProgramFile());
        QVERIFY(window_->OpenFile(path));
        ChangeProgram(*window_);
        window_->controls().Save1->trigger();
        QCOMPARE(DiskBytes(path), ProgramBytes(window_->state()));
        QCOMPARE(recentCaptions(), QStringList{"&1 p.dat"});  // kept for this run
        QTest::qWait(50);
        QCOMPARE(none.seen, QString());
        // No command may have removed or replaced what stands at the path. As nothing could be
        // stored, the window started next has an empty list again.
        QVERIFY(QFileInfo(EditorSettingsFile()).isDir());
        startWindow();
        QCOMPARE(recentCaptions(), QStringList{});
    }

    // Print offers Qt's print dialog; PDF asks for a name with the PDF filter.
    // Neither touches the program or its history.
    void printAndPdfLeaveTheProgramAlone() {
        // Starts from a changed program, so the end can show that neither command clears the mark,
        // as a save would, nor adds a snapshot.
        ChangeProgram(*window_);
        const QByteArray program = ProgramBytes(window_->state());
        const std::uint8_t snapshots = window_->state().snapshotCount;
        QString printDialog;
        WhenModalOf(testScope, nullptr, [&](QWidget* w) {
            printDialog = w->metaObject()->className();
            w->close();
        });
        window_->controls().Print1->trigger();
        QCOMPARE(printDialog, QStringLiteral("QPrintDialog"));

        const QString pdf = files_->filePath("sheet.pdf");
        QStringList filters;
        QString proposed;
        WhenModalOf(testScope, "QFileDialog", [&](QWidget* w) {
            auto* dialog = static_cast<QFileDialog*>(w);
            filters = dialog->nameFilters();
            auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
            proposed = edit->text();
            // Typing the name is enough here, because sheet.pdf does not exist and no existing
            // entry is selected in its stead.
            edit->setText(pdf);
            QMetaObject::invokeMethod(dialog, "accept");
        });
        window_->controls().ExportPdf1->trigger();
        QCOMPARE(filters, QStringList{"PDF (*.pdf)"});
        // No file has been opened, so the proposal is built on 無題 instead of a program's name.
        QCOMPARE(proposed, QStringLiteral("無題.pdf"));
        QVERIFY(DiskBytes(pdf).startsWith("%PDF"));
        QCOMPARE(ProgramBytes(window_->state()), program);
        QCOMPARE(window_->state().snapshotCount, snapshots);
        QVERIFY(window_->isWindowModified());
    }

private:
    // Also stands for a new run of the program. The old window is destroyed before the new one is
    // made; assigning alone would construct the new window first, and both would exist at once. A
    // failing QVERIFY here returns from this function only.
    void startWindow() {
        window_.reset();
        window_ = std::make_unique<TFrmMain>();
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        // Shortcuts and the focus widget depend on an active window, so the function waits for
        // activation before a test sends keys.
        QApplication::setActiveWindow(window_.get());
        QTRY_VERIFY(window_->isActiveWindow());
    }

    void pressCtrl(Qt::Key key) {
        // The key goes to the widget that has the focus, as real input would, and to the window
        // itself when none of its children has it.
        QWidget* target = window_->focusWidget() ? window_->focusWidget() : window_.get();
        QTest::keyClick(target, key, Qt::ControlModifier);
    }

    // Leaves out the separator and the clear command, which share the menu with the files. The
    // entries come first there, which is why the tests can address them by index in actions().
    QStringList recentCaptions() const {
        QStringList captions;
        for (QAction* action : window_->controls().Recent1->actions())
            if (!action->isSeparator() && action != window_->controls().ClearRecent1) captions.append(action->text());
        return captions;
    }

    // trigger() returns only after the callback has rejected the dialog, so the folder is set by
    // then. The result is empty if no file dialog appeared.
    QString dialogFolder(QAction* command) {
        QString folder;
        WhenModalOf(testScope, "QFileDialog", [&](QWidget* w) {
            folder = static_cast<QFileDialog*>(w)->directory().absolutePath();
            static_cast<QFileDialog*>(w)->reject();
        });
        command->trigger();
        return folder;
    }

    std::unique_ptr<QTemporaryDir> config_;
    std::unique_ptr<QTemporaryDir> files_;
    // Only the path; init() does not create the folder.
    QString documents_;
    // Declared last, so it is destroyed before the folders it works with, should a window still
    // exist when the test object goes.
    std::unique_ptr<TFrmMain> window_;
};

// Makes the QApplication and runs the slots. The moc output is included below because the Q_OBJECT
// class is defined in a source file and not in a header.
QTEST_MAIN(TestDocument)
#include "tst_document.moc"
