// The question about a changed program before the window closes, driven
// through the real modal windows. Before the program is replaced by another:
// tst_replace.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "model/programcontent.h"
#include "tests/ui/mainwindowtest.h"
#include "tests/ui/uitest.h"
#include "ui/windows/AskFrm.h"
#include "ui/MainFrm.h"
#include "ui/transfer/TransferCommand.h"
#include "ui/windows/WarnFrm.h"

using namespace kerumina;

namespace {

// Owns the timers that wait for modal windows: a poll made with it as context dies when it is
// deleted.
QObject* testScope = nullptr;

const QString kQuestion = QStringLiteral("プログラムが変更されています。保存しますか？");
// The captions joined by "|", the form in which AnswerQuestion records them.
const QString kButtons = QStringLiteral("はい (&Y)|いいえ (&N)|キャンセル");

}  // namespace

// Each test arms its answers first and then asks the window to close, because a modal window
// blocks inside close() or trigger() and only a timer already waiting can answer it there.
class TestUnsaved : public MainWindowTest {
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() {
        testScope = new QObject;
        MainWindowTest::init();
    }
    void cleanup() {
        MainWindowTest::cleanup();
        // Some waits are still pending when a test ends: AnswerFileDialogs arms itself again after
        // each dialog, and an expected error box may never come. Deleting the scope cancels them,
        // so they cannot answer a window of the next test.
        delete testScope;
        testScope = nullptr;
    }

    void answersDecideWhetherTheWindowCloses_data() {
        QTest::addColumn<int>("how");  // 0 close box, 1 終了 (&X)
        QTest::addColumn<Reply>("reply");
        QTest::addColumn<bool>("closes");
        // Eight rows, four replies for each way of closing. Yes is not among them, since it leads
        // on to the save dialog (yesSavesFirst).
        for (int how = 0; how < 2; ++how) {
            const char* name = how == 0 ? "close request" : "exit";
            QTest::addRow("%s, no", name) << how << Reply::No << true;
            QTest::addRow("%s, cancel", name) << how << Reply::CancelButton << false;
            QTest::addRow("%s, escape", name) << how << Reply::Escape << false;
            QTest::addRow("%s, question closed", name) << how << Reply::CloseBox << false;
        }
    }
    void answersDecideWhetherTheWindowCloses() {
        QFETCH(int, how);
        QFETCH(Reply, reply);
        QFETCH(bool, closes);
        drop();
        const QByteArray before = ProgramBytes(window_->state());
        QStringList seen;
        AnswerQuestion(testScope, reply, &seen);
        if (how == 0)
            window_->close();
        else
            window_->controls().Exit1->trigger();
        // Stays empty if the question never came, so this also checks that it was asked.
        QCOMPARE(seen, (QStringList{"確認", kQuestion, kButtons}));
        QCOMPARE(window_->isVisible(), !closes);
        // No reply here alters the program or clears its changed mark, not even No, which closes
        // the window.
        QCOMPARE(ProgramBytes(window_->state()), before);
        QCOMPARE(IsChanged(window_->state()), true);
    }

    // はい runs Save As; only a file written lets the close go on.
    void yesSavesFirst_data() {
        QTest::addColumn<QString>("target");  // relative to a fresh folder; empty: the dialog is cancelled
        QTest::addColumn<bool>("closes");
        QTest::newRow("saved") << "program.dat" << true;
        QTest::newRow("save dialog cancelled") << "" << false;
        // The fresh folder has no such subfolder, so the file cannot be created.
        QTest::newRow("save failed") << "no such folder/program.dat" << false;
    }
    void yesSavesFirst() {
        QFETCH(QString, target);
        QFETCH(bool, closes);
        QTemporaryDir dir;
        // An empty name must stay empty, as that is what makes ChooseInFileDialog cancel;
        // dir.filePath("") would name the folder itself.
        const QString fileName = target.isEmpty() ? QString() : dir.filePath(target);
        drop();
        QStringList seen;
        FileDialogs dialogs{fileName, {}};
        bool errorShown = false;
        // The three waits poll side by side, and each answers only its own window class, so the
        // order in which they are armed does not matter.
        AnswerQuestion(testScope, Reply::Yes, &seen);
        AnswerFileDialogs(testScope, &dialogs);
        WhenModalOf(testScope, "QMessageBox", [&errorShown](QWidget* w) {
            errorShown = true;
            static_cast<QMessageBox*>(w)->button(QMessageBox::Ok)->click();
        });
        window_->close();
        QCOMPARE(seen, (QStringList{"確認", kQuestion, kButtons}));
        QVERIFY(dialogs.saveShown);
        QCOMPARE(window_->isVisible(), !closes);
        QCOMPARE(IsChanged(window_->state()), !closes);
        if (closes) {
            QVERIFY(!errorShown);
            QCOMPARE(DiskBytes(fileName), ProgramBytes(window_->state()));
        } else {
            // An error box belongs to the failed write only; cancelling the dialog is silent.
            QCOMPARE(errorShown, !target.isEmpty());
            QVERIFY(fileName.isEmpty() || !QFile::exists(fileName));
        }
    }

    void noQuestionWhenUnchanged_data() {
        QTest::addColumn<int>("history");  // 0 fresh, 1 edited and undone, 2 edited and saved
        QTest::newRow("fresh window") << 0;
        QTest::newRow("edit undone") << 1;
        QTest::newRow("edit saved") << 2;
    }
    void noQuestionWhenUnchanged() {
        QFETCH(int, history);
        QTemporaryDir dir;
        if (history > 0) drop();
        if (history == 1) window_->controls().Undo1->trigger();
        if (history == 2) {
            FileDialogs dialogs{dir.filePath("saved.dat"), {}};
            AnswerFileDialogs(testScope, &dialogs);
            // With a changed program this command brings up the save dialog, answered by the wait
            // armed above.
            window_->controls().Close1->trigger();
            QVERIFY(dialogs.saveShown);
        }
        bool asked = false;
        // Catches a dialog of any kind, not just the question. It would run its own event loop
        // inside close(), where this poll fires and closes it, so the test fails instead of
        // hanging.
        WhenModalOf(
            testScope, "QDialog",
            [&asked](QWidget* w) {
                asked = true;
                w->close();
            },
            30);
        window_->close();
        QVERIFY(!asked);
        QVERIFY(!window_->isVisible());
    }

    // A close request during a transfer stops it at once; the question comes
    // only once the transfer has run out.
    void closeDuringATransferAsksAfterIt() {
        drop();
        window_->transfer()->setTickForTesting(std::chrono::milliseconds(5));
        window_->controls().DataSend1->trigger();
        // Opening the notice does not block trigger(), so it can be fetched directly, without a
        // timer.
        auto* notice = qobject_cast<TFrmWarn*>(QApplication::activeModalWidget());
        QVERIFY(notice);
        notice->FlatButton1->click();
        QVERIFY(window_->transfer()->isRunning());
        // Starts as true so that the last check fails if the question never comes.
        bool runningWhenAsked = true;
        QStringList seen;
        WhenModalOf(testScope, "TFrmAsk", [&](QWidget* w) {
            runningWhenAsked = window_->transfer()->isRunning();
            seen.append(w->windowTitle());
            static_cast<TFrmAsk*>(w)->FlatButton2->click();
        });
        window_->close();
        QVERIFY(window_->transfer()->abortFlag());
        // close() has returned with the window still open; the question and the real close need
        // the event loop that the next line runs.
        QVERIFY(window_->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!window_->isVisible(), 5000);
        QCOMPARE(seen, QStringList{"確認"});
        QVERIFY(!runningWhenAsked);
    }

private:
    // A forward drop on the first ActionCell of MenuMain, as the window does it.
    void drop() {
        // Changes the state behind the window's back, so syncView must follow. A failed check
        // returns from this helper only: the calling test is marked failed but runs on.
        EditorState& state = window_->session().stateForSetUp();
        QVERIFY(DropInStep(state, kForwardCode));
        window_->syncView();
        QVERIFY(IsChanged(state));
    }

};

QTEST_MAIN(TestUnsaved)
#include "tst_unsaved.moc"
