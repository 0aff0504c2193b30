// The program is replaced: New, Open, a dropped file, a recent file and a
// restored crash copy, each over an unchanged program (nothing is asked) or a
// changed one (the question "確認" answered), with and without a current
// file. After each: the program shown, the title (the current file and the
// changed mark), the files on disk, and where a plain Save goes next.
// Each test has a configuration folder of its own, so the recent list and
// the dialogs' folders start empty.

#include <memory>

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

#include "tests/ui/uitest.h"

using namespace kerumina;

namespace {

enum class Command { New, Open, Drop, Recent, Restore };
// None: the program is unchanged and no question may come. Escape closes the
// question as キャンセル does.
enum class Answer { None, Yes, No, Cancel, Escape };
// The program after the command: the one before it (changed), the start
// program of New, or the other program (other.dat, or the crash copy).
enum class Program { Kept, Fresh, Other };

const QString kProduct = QStringLiteral("ケルミナ");

// The title the desktop shows for a current file (none when empty).
QString Title(const QString& file, bool changed) {
    return (changed ? QStringLiteral("*") : QString()) + (file.isEmpty() ? kProduct : file + " - " + kProduct);
}

}  // namespace

Q_DECLARE_METATYPE(Command)
Q_DECLARE_METATYPE(Answer)
Q_DECLARE_METATYPE(Program)

class TestReplace : public QObject {
    Q_OBJECT

private slots:
    void init() {
        config_ = std::make_unique<QTemporaryDir>();
        files_ = std::make_unique<QTemporaryDir>();
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config_->path()));
        window_ = std::make_unique<TFrmMain>();
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }
    void cleanup() {
        recovery_.reset();
        window_.reset();
    }

    // b.dat holds one forward Step; other.dat, and the crash copy, one left turn.
    void programIsReplaced_data() {
        QTest::addColumn<Command>("command");
        QTest::addColumn<QString>("before");   // the current file before: none or b.dat
        QTest::addColumn<Answer>("answer");    // to "確認"
        QTest::addColumn<Program>("program");  // after
        QTest::addColumn<QString>("title");    // after
        QTest::addColumn<QString>("file");     // the current file after: where Save writes
        QTest::addColumn<bool>("changed");     // after
        QTest::addColumn<QString>("written");  // the file that got the changed program first, if any

        struct Replacing {
            const char* name;
            Command command;
            Program program;  // when it goes ahead
            QString file;
            bool changed;
        };
        // A restored copy was never saved: changed, and no file of its own.
        const Replacing commands[] = {
            {"new", Command::New, Program::Fresh, {}, false},
            {"open", Command::Open, Program::Other, "other.dat", false},
            {"drop", Command::Drop, Program::Other, "other.dat", false},
            {"recent", Command::Recent, Program::Other, "other.dat", false},
            {"restore", Command::Restore, Program::Other, {}, true},
        };
        const std::pair<Answer, const char*> answers[] = {
            {Answer::None, "unchanged"}, {Answer::Yes, "yes"}, {Answer::No, "no"}, {Answer::Cancel, "cancel"}};
        for (const Replacing& c : commands) {
            for (const QString& before : {QString(), QStringLiteral("b.dat")}) {
                for (const auto& [answer, answerName] : answers) {
                    const bool goesAhead = answer != Answer::Cancel;
                    const QString file = goesAhead ? c.file : before;
                    const bool changed = goesAhead ? c.changed : true;
                    // はい saves first: into the current file, else through Save As.
                    const QString written =
                        answer == Answer::Yes ? (before.isEmpty() ? QStringLiteral("saved.dat") : before) : QString();
                    QTest::addRow("%s, %s, %s", c.name, before.isEmpty() ? "no file" : "b.dat", answerName)
                        << c.command << before << answer << (goesAhead ? c.program : Program::Kept)
                        << Title(file, changed) << file << changed << written;
                }
            }
        }
        QTest::newRow("open, no file, escape") << Command::Open << QString() << Answer::Escape << Program::Kept
                                               << "*" + kProduct << QString() << true << QString();
    }
    void programIsReplaced() {
        QFETCH(Command, command);
        QFETCH(QString, before);
        QFETCH(Answer, answer);
        QFETCH(Program, program);
        QFETCH(QString, title);
        QFETCH(QString, file);
        QFETCH(bool, changed);
        QFETCH(QString, written);

        const QByteArray otherBytes = ProgramBytes(OneStepProgram(kLeftTurnCode));
        WriteDiskBytes(path("b.dat"), ProgramBytes(OneStepProgram(kForwardCode)));
        WriteDiskBytes(path("other.dat"), otherBytes);
        if (command == Command::Recent) {  // other.dat in the list, no current file
            open(path("other.dat"));
            MenuCommand(window_.get(), "New1")->trigger();
        }
        if (!before.isEmpty()) open(path(before));
        QCOMPARE(ShownTitle(window_.get()), Title(before, false));
        if (answer != Answer::None) ChangeProgram(*window_);
        if (QTest::currentTestFailed()) return;
        const QByteArray edited = ProgramBytes(window_->state());
        const QMap<QString, QByteArray> disk = filesOnDisk();

        // The command, every window it brings answered as a user would.
        QStringList asked;
        QStringList others;
        int restoreQuestions = 0;
        FileDialogs dialogs{path("saved.dat"), path("other.dat")};
        {
            QObject scope;
            WhenEveryModal(&scope, [&](QWidget* w) {
                if (auto* form = qobject_cast<TFrmAsk*>(w)) {
                    if (form->windowTitle() == QStringLiteral("復元")) {
                        ++restoreQuestions;
                        form->FlatButton1->click();  // はい
                        return;
                    }
                    asked << form->windowTitle();
                    if (answer == Answer::Yes) form->FlatButton1->click();
                    else if (answer == Answer::No) form->FlatButton2->click();
                    else if (answer == Answer::Escape) QTest::keyClick(form, Qt::Key_Escape);
                    else if (form->FlatButton3) form->FlatButton3->click();
                } else if (auto* dialog = qobject_cast<QFileDialog*>(w)) {
                    const bool save = dialog->acceptMode() == QFileDialog::AcceptSave;
                    (save ? dialogs.saveShown : dialogs.openShown) = true;
                    ChooseInFileDialog(dialog, save ? dialogs.save : dialogs.open);
                } else {
                    others << w->metaObject()->className();
                    w->close();
                }
            });
            run(command);
        }
        if (QTest::currentTestFailed()) return;

        QCOMPARE(asked, answer == Answer::None ? QStringList() : QStringList{QStringLiteral("確認")});
        QCOMPARE(others, QStringList());
        QCOMPARE(restoreQuestions, command == Command::Restore ? 1 : 0);
        QCOMPARE(dialogs.saveShown, written == QStringLiteral("saved.dat"));
        QCOMPARE(dialogs.openShown, command == Command::Open && program != Program::Kept);

        const QByteArray expected = program == Program::Kept    ? edited
                                    : program == Program::Fresh ? ProgramBytes(MakeStartupState())
                                                                : otherBytes;
        QCOMPARE(ProgramBytes(window_->state()), expected);
        QCOMPARE(ShownTitle(window_.get()), title);
        QCOMPARE(window_->isWindowModified(), changed);
        QCOMPARE(IsChanged(window_->state()), changed);
        QMap<QString, QByteArray> nowOnDisk = disk;
        if (!written.isEmpty()) nowOnDisk[written] = edited;
        compareDisk(nowOnDisk);
        // A copy restored is this editor's now; one not restored waits for the next start.
        if (command == Command::Restore) QCOMPARE(QFile::exists(LeftBehind(recoveryFolder())), program == Program::Kept);

        // Then a plain Save: into the current file at once, or, with none,
        // through Save As (cancelled here), and no file is touched.
        const QByteArray shown = ProgramBytes(window_->state());
        nowOnDisk = filesOnDisk();
        bool saveAsShown = false;
        {
            QObject scope;
            WhenEveryModal(&scope, [&](QWidget* w) {
                if (auto* dialog = qobject_cast<QFileDialog*>(w)) {
                    saveAsShown = dialog->acceptMode() == QFileDialog::AcceptSave;
                    dialog->reject();
                } else {
                    others << w->metaObject()->className();
                    w->close();
                }
            });
            MenuCommand(window_.get(), "Save1")->trigger();
        }
        if (!file.isEmpty()) nowOnDisk[file] = shown;
        compareDisk(nowOnDisk);
        QCOMPARE(others, QStringList());
        QCOMPARE(saveAsShown, file.isEmpty());
        QCOMPARE(ShownTitle(window_.get()), file.isEmpty() ? title : Title(file, false));
    }

private:
    QString path(const QString& name) const { return files_->filePath(name); }
    QString recoveryFolder() const { return files_->filePath("recovery"); }

    // The program files in the test's folder, by name.
    QMap<QString, QByteArray> filesOnDisk() const {
        QMap<QString, QByteArray> files;
        for (const QString& name : QDir(files_->path()).entryList(QDir::Files | QDir::Hidden))
            files.insert(name, DiskBytes(path(name)));
        return files;
    }

    void compareDisk(const QMap<QString, QByteArray>& expected) const {
        const QMap<QString, QByteArray> actual = filesOnDisk();
        QCOMPARE(actual.keys(), expected.keys());
        for (const QString& name : expected.keys())
            QVERIFY2(actual.value(name) == expected.value(name), qPrintable(name + " is not as expected"));
    }

    // Open with the file dialog answered: the program of `fileName` with it as the current file.
    void open(const QString& fileName) {
        QObject scope;
        FileDialogs dialogs{{}, fileName};
        AnswerFileDialogs(&scope, &dialogs);
        MenuCommand(window_.get(), "Open1")->trigger();
        QVERIFY(dialogs.openShown);
        QCOMPARE(ShownTitle(window_.get()), Title(QFileInfo(fileName).fileName(), false));
    }

    void run(Command command) {
        switch (command) {
        case Command::New:
            MenuCommand(window_.get(), "New1")->trigger();
            break;
        case Command::Open:
            MenuCommand(window_.get(), "Open1")->trigger();
            break;
        case Command::Drop: {
            // The file opens once the drop has ended, as Open opens it.
            QSignalSpy shown(window_.get(), &TFrmMain::synced);
            QMimeData data;
            data.setUrls({QUrl::fromLocalFile(path("other.dat"))});
            QDragEnterEvent enter(QPoint(400, 300), Qt::CopyAction, &data, Qt::LeftButton, {});
            QApplication::sendEvent(window_.get(), &enter);
            QVERIFY(enter.isAccepted());
            QDropEvent drop(QPointF(400, 300), Qt::CopyAction, &data, Qt::LeftButton, {});
            QApplication::sendEvent(window_.get(), &drop);
            QVERIFY(drop.isAccepted());
            QTRY_VERIFY(!shown.isEmpty());
            break;
        }
        case Command::Recent: {
            QAction* entry = nullptr;
            for (QAction* action : window_->findChild<QMenu*>("Recent1")->actions())
                if (QFileInfo(action->toolTip()) == QFileInfo(path("other.dat"))) entry = action;
            QVERIFY(entry);
            entry->trigger();
            break;
        }
        case Command::Restore:
            QVERIFY(QDir().mkpath(recoveryFolder()));
            WriteDiskBytes(LeftBehind(recoveryFolder()), ProgramBytes(OneStepProgram(kLeftTurnCode)));
            recovery_ = std::make_unique<RecoveryFile>(recoveryFolder());
            StartRecoveryAndWait(*window_, *recovery_);
            break;
        }
    }

    std::unique_ptr<QTemporaryDir> config_;
    std::unique_ptr<QTemporaryDir> files_;
    std::unique_ptr<TFrmMain> window_;
    std::unique_ptr<RecoveryFile> recovery_;
};

QTEST_MAIN(TestReplace)
#include "tst_replace.moc"
