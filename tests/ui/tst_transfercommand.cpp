// The transfer command on an offscreen window: the notice, the empty program,
// a whole (fast-ticking) transfer read back off the patches, abort, and the
// close protocol of the main window.

#include <functional>
#include <memory>

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QToolButton>

#include "model/tabrules.h"
#include "tests/transfer/programs.h"
#include "transfer/menubytes.h"
#include "ui/transfer/TransferCommand.h"
#include "ui/transfer/TransferOverlay.h"
#include "ui/windows/WarnFrm.h"

using namespace kerumina;
using namespace std::chrono_literals;

namespace {

// Drives TransferCommand through a small window that closes the way the main window does. A test
// fills the state with SetStep, connects its spies and Recorder, calls DataSend1Click() and
// answers the notice it finds among the top-level widgets; the run then goes on in the event loop,
// so results are waited for. Record keeps the ticks as black and white pairs, and Receive turns
// them back into the bytes a receiver would see. The debug dump is a file shared by the tests, so
// init() removes it before each one.
void SetStep(EditorState& state, int menu, int step, CellCode action, CellCode condition, int value) {
    RobotMenu& m = state.menus[static_cast<std::size_t>(menu)];
    m.actions[static_cast<std::size_t>(step)].code = action;
    m.conditions[static_cast<std::size_t>(step)].code = condition;
    m.values[static_cast<std::size_t>(step)].value = value;
}

// The tests look the notice up by type. Hidden ones are skipped, as a closed notice can stay in
// the list until it is deleted. The result is null when none is shown.
TFrmWarn* OpenNotice() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* notice = qobject_cast<TFrmWarn*>(w); notice && notice->isVisible()) return notice;
    return nullptr;
}

// Counts where OpenNotice stops at the first match, so a second notice opened by mistake shows up
// as 2.
int NoticeCount() {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<TFrmWarn*>(w) && w->isVisible()) ++n;
    return n;
}

// Reads the patches as the robot does: a rising clock samples the data; the
// data moving under a white clock marks a frame (falling opens, rising closes).
QList<QByteArray> Receive(const QList<QPair<bool, bool>>& ticks) {
    QList<QByteArray> frames;
    bool clock = false, data = false, open = false;
    QByteArray bytes;
    int bits = 0, value = 0;
    for (const auto& [c, dt] : ticks) {
        if (!clock && c) {
            // The highest bit comes first: 00000011 shifts in as six zeros, then 1, then 3, and
            // the eighth bit stores the byte 0x03.
            value = value << 1 | (dt ? 1 : 0);
            if (++bits == 8) {
                bytes.append(char(value));
                bits = value = 0;
            }
        } else if (clock && c && data != dt) {
            if (!dt) {
                open = true;
            } else if (open) {
                // A rise without a fall before it adds no frame.
                frames.append(bytes);
                open = false;
            }
            // Either edge drops what was read so far, also a byte cut off after fewer than eight
            // bits, so a frame starts from nothing.
            bytes.clear();
            bits = value = 0;
        }
        // The levels are stored last, since the edges above compare this tick with the one before.
        clock = c;
        data = dt;
    }
    return frames;
}

// The main window's side of closing: a close request sets the abort flag; while
// a transfer runs the window stays and closes once the transfer has finished.
class FakeMainWindow : public QWidget {
public:
    FakeMainWindow() {
        resize(901, 507);
        transfer = new TransferCommand(this, state, this);
        // This close() passes through closeEvent again, so isRunning() has to be false by the time
        // `finished` is emitted, or the window would refuse once more.
        connect(transfer, &TransferCommand::finished, this, [this] {
            if (closeAfterTransfer) close();
        });
    }
    EditorState state = MakeStartupState();
    TransferCommand* transfer;
    bool closeAfterTransfer = false;

protected:
    void closeEvent(QCloseEvent* event) override {
        // The flag is set whether or not a transfer runs; an idle window leaves the event accepted
        // and closes at once.
        transfer->setAbortFlag();
        if (transfer->isRunning()) {
            closeAfterTransfer = true;
            event->ignore();
        }
    }
};

struct Recorder {
    // Clock first, data second; true is white.
    QList<QPair<bool, bool>> ticks;
    QRect clockPlace, dataPlace;
};

// Has to be called before the click, or the first ticks are missed. With the command as context,
// the connection ends when the command is destroyed.
void Record(FakeMainWindow& window, Recorder& rec) {
    QObject::connect(window.transfer, &TransferCommand::tickShown, window.transfer,
                     [&rec, &window](QColor clock, QColor data) {
                         if (rec.ticks.isEmpty()) {
                             rec.clockPlace = window.findChild<QWidget*>("Shape4")->geometry();
                             rec.dataPlace = window.findChild<QWidget*>("Shape5")->geometry();
                         }
                         rec.ticks.append({clock == Qt::white, data == Qt::white});
                     });
}

}  // namespace

class TestTransferCommand : public QObject {
    Q_OBJECT
private slots:
    // Points the standard paths at Qt's test locations, instead of the user's own, before a test
    // asks for the dump's path.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() { QFile::remove(TransferCommand::debugDumpPath()); }

    void noticeWithoutOkSendsNothing_data();
    void noticeWithoutOkSendsNothing();
    void gaugeIsHiddenBehindTheNotice();
    void noticeLooksAsDesigned();
    void noticeSaysWhereAndHowLong();
    void emptyProgramWritesNoDumpAndSendsNothing();
    void shortTransferRunsToTheEnd();
    void gaugeIsFullExactlyWhenNoTimeIsLeft_data();
    void gaugeIsFullExactlyWhenNoTimeIsLeft();
    void abortButtonCutsTheTransferShort();
    void secondClickWhileRunningDoesNothing();
    void closeRequestDuringTransferClosesAfterIt();
    void closeRequestDuringNotice();
    void destroyedWhileRunning();
};

// The gauge is wider than the notice: while the notice asks, it is hidden,
// so no outline shows at the notice's sides. It shows, empty, once the
// transfer knows its size.
void TestTransferCommand::gaugeIsHiddenBehindTheNotice() {
    FakeMainWindow window;
    SetStep(window.state, kMenuMain, 0, kForwardCode, TimeItemCode(0), 10);
    window.show();
    QSignalSpy finished(window.transfer, &TransferCommand::finished);
    // The call returns while the notice is still asking, which is why the test can look at the
    // gauge and close the notice itself.
    window.transfer->DataSend1Click();
    QVERIFY(OpenNotice());
    auto* gauge = window.findChild<QProgressBar*>("FlatGauge1");
    QVERIFY(gauge->parentWidget()->isVisible());  // the transfer's black panel is up
    QVERIFY(!gauge->isVisible());
    QCOMPARE(gauge->maximum(), 0);
    OpenNotice()->close();
    // wait() sees just the signals that come after it starts. If close() has already brought
    // `finished`, it times out and the count decides.
    QVERIFY(finished.wait(2000) || finished.count() == 1);
    QVERIFY(!gauge->isVisible());
}

void TestTransferCommand::noticeWithoutOkSendsNothing_data() {
    QTest::addColumn<int>("how");
    QTest::newRow("close box") << 0;
    QTest::newRow("escape") << 1;
}

void TestTransferCommand::noticeWithoutOkSendsNothing() {
    QFETCH(int, how);
    FakeMainWindow window;
    SetStep(window.state, kMenuMain, 0, kForwardCode, TimeItemCode(0), 10);
    window.show();
    Recorder rec;
    Record(window, rec);
    QSignalSpy finished(window.transfer, &TransferCommand::finished);

    window.transfer->DataSend1Click();
    QVERIFY(window.transfer->isRunning());
    QVERIFY(window.findChild<QWidget*>("FlatPanel4")->isVisible());
    TFrmWarn* notice = OpenNotice();
    QVERIFY(notice);
    if (how == 0)
        notice->close();
    else
        QTest::keyClick(notice, Qt::Key_Escape);

    QVERIFY(finished.wait(2000) || finished.count() == 1);
    QCOMPARE(finished.count(), 1);
    QVERIFY(!window.transfer->isRunning());
    QVERIFY(rec.ticks.isEmpty());
    QVERIFY(!QFile::exists(TransferCommand::debugDumpPath()));
    QVERIFY(!window.findChild<QWidget*>("FlatPanel4")->isVisible());
    // Nothing was sent, so there is no end to tell.
    QCOMPARE(window.transfer->lastEnd(), TransferCommand::End::NotStarted);
    QVERIFY(TransferCommand::endWords(window.transfer->lastEnd()).isEmpty());

    // The next transfer starts afresh with the abort flag cleared.
    window.transfer->setAbortFlag();
    // The flag is set while the command is idle, so the check below proves that the new click
    // clears it.
    QTRY_VERIFY(!window.transfer->isRunning());
    window.transfer->DataSend1Click();
    QVERIFY(!window.transfer->abortFlag());
    QVERIFY(OpenNotice());
    OpenNotice()->close();
    QTRY_COMPARE(finished.count(), 2);
}

void TestTransferCommand::noticeLooksAsDesigned() {
    TFrmWarn notice;
    QCOMPARE(notice.windowTitle(), QStringLiteral("メニュー転送"));
    QCOMPARE(notice.FlatButton1->text(), QStringLiteral("OK"));
    QVERIFY(notice.FlatButton1->font().bold());
    QCOMPARE(notice.FlatButton1->font().pixelSize(), 13);
    // Equal space on both sides: a button 80 wide at x = 100 is centred in a notice 280 wide, as 2
    // * 100 + 80 = 280.
    QCOMPARE(2 * notice.FlatButton1->x() + notice.FlatButton1->width(), notice.width());  // centred
    QVERIFY(!notice.Image1->pixmap().isNull());
    notice.show();
    QVERIFY(QTest::qWaitForWindowExposed(&notice));
    notice.activateWindow();
    QTRY_VERIFY(notice.FlatButton1->hasFocus());
    // Enter clicks OK.
    QTest::keyClick(&notice, Qt::Key_Return);
    QVERIFY(notice.okClicked());
    QCOMPARE(notice.result(), int(QDialog::Accepted));
}

// Before OK: the steps in words for a reader, where the robot stands, and
// the program's own transfer time (a longer program, a longer time).
void TestTransferCommand::noticeSaysWhereAndHowLong() {
    const auto durationOf = [](const std::function<void(EditorState&)>& compose) {
        FakeMainWindow window;
        compose(window.state);
        window.show();
        window.transfer->DataSend1Click();
        TFrmWarn* notice = OpenNotice();
        if (!notice) return QString();
        const QString duration = notice->DurationLabel->text();
        const QString told = notice->accessibleDescription();
        const bool complete =
            notice->Image1->accessibleDescription().contains(QStringLiteral("部屋をできるだけ暗く")) &&
            told.contains(QStringLiteral("ビープ音")) && told.contains(notice->WhereLabel->text()) &&
            told.endsWith(duration) && notice->WhereLabel->text().contains(QStringLiteral("光センサー"));
        notice->close();
        QTest::qWaitFor([&] { return !window.transfer->isRunning(); }, 2000);
        return complete ? duration : QStringLiteral("incomplete: ") + told;
    };
    const QString one = durationOf([](EditorState& s) { SetStep(s, kMenuMain, 0, kForwardCode, TimeItemCode(0), 10); });
    const QString full = durationOf([](EditorState& s) { s = testing::FullProgram(); });
    const QRegularExpression seconds(QStringLiteral("^転送時間: 約 (\\d+) 秒$"));
    const QRegularExpressionMatch a = seconds.match(one), b = seconds.match(full);
    QVERIFY2(a.hasMatch(), qPrintable(one));
    QVERIFY2(b.hasMatch(), qPrintable(full));
    QVERIFY(a.captured(1).toInt() < b.captured(1).toInt());
}

void TestTransferCommand::emptyProgramWritesNoDumpAndSendsNothing() {
    FakeMainWindow window;
    window.show();
    Recorder rec;
    Record(window, rec);
    QSignalSpy finished(window.transfer, &TransferCommand::finished);
    window.transfer->DataSend1Click();
    QVERIFY(OpenNotice());
    OpenNotice()->FlatButton1->click();
    QTRY_COMPARE(finished.count(), 1);
    QVERIFY(rec.ticks.isEmpty());
    QVERIFY(!QFile::exists(TransferCommand::debugDumpPath()));
    QCOMPARE(window.findChild<QProgressBar*>("FlatGauge1")->value(), 0);
    QVERIFY(!window.findChild<QWidget*>("FlatPanel4")->isVisible());
}

void TestTransferCommand::shortTransferRunsToTheEnd() {
    FakeMainWindow window;
    SetStep(window.state, kMenuMain, 0, kForwardCode, TimeItemCode(0), 10);  // 11 0A, checksum 1B
    SetTransferPosition(window.state, 30);
    window.show();
    window.transfer->setTickForTesting(200us);
    Recorder rec;
    Record(window, rec);
    QSignalSpy finished(window.transfer, &TransferCommand::finished);
    // What the gauge and the time left say together, at each tick.
    auto* gauge = window.findChild<QProgressBar*>("FlatGauge1");
    auto* timeLeft = window.findChild<QLabel*>("TimeLeft");
    QStringList shown;
    connect(window.transfer, &TransferCommand::tickShown, this,
            [&] { shown << gauge->text() + QLatin1Char(' ') + timeLeft->text(); });

    window.transfer->DataSend1Click();
    OpenNotice()->FlatButton1->click();
    QVERIFY(finished.wait(20000));

    QCOMPARE(rec.ticks.size(), 102 + 24 * 3);
    // Full at the end, together with no time left, and never before it.
    QCOMPARE(gauge->value(), gauge->maximum());
    QCOMPARE(gauge->text(), QStringLiteral("100%"));
    QCOMPARE(timeLeft->text(), QStringLiteral("残り 0.0 秒"));
    for (const QString& both : shown)
        QVERIFY2(both.startsWith(QStringLiteral("100%")) == both.endsWith(QStringLiteral("残り 0.0 秒")),
                 qPrintable(both));
    const QList<QByteArray> frames = Receive(rec.ticks);
    QCOMPARE(frames,
             (QList<QByteArray>{QByteArray("\x03", 1), QByteArray("\x02", 1), QByteArray("\x01\x1B\x11\x0A", 4)}));
    // After the closing pattern the clock is white and the data black.
    QCOMPARE(rec.ticks.last(), (QPair<bool, bool>{true, false}));

    // The patches lay over the moved transfer-position pictures.
    QCOMPARE(rec.clockPlace, QRect(48, 120 - 30, 110, 109));
    QCOMPARE(rec.dataPlace, QRect(48, 220 + 30, 110, 109));

    QFile dump(TransferCommand::debugDumpPath());
    QVERIFY(dump.open(QIODevice::ReadOnly));
    QCOMPARE(dump.readAll(), QByteArray("0x1B,0x11,0x0A\r\n\r\n\r\n"));

    QVERIFY(!window.findChild<QWidget*>("Shape4")->isVisible());
    QVERIFY(!window.findChild<QWidget*>("FlatPanel4")->isVisible());
    QVERIFY(!window.transfer->isRunning());
    QCOMPARE(window.transfer->lastEnd(), TransferCommand::End::Sent);
    QCOMPARE(TransferCommand::endWords(window.transfer->lastEnd()), QStringLiteral("転送が終わりました"));
}

// The overlay as the transfer drives it: the time left goes down, the gauge up
// in step; a user once saw 86 % beside 残り 0.4 秒.
void TestTransferCommand::gaugeIsFullExactlyWhenNoTimeIsLeft_data() {
    QTest::addColumn<QList<qint64>>("timesLeft");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("a short transfer") << QList<qint64>{7040, 6000, 3520, 400, 40, 1, 0}
                                      << QStringList{"0% 残り 7.1 秒",  "14% 残り 6.0 秒", "50% 残り 3.6 秒",
                                                     "94% 残り 0.4 秒", "99% 残り 0.1 秒", "99% 残り 0.1 秒",
                                                     "100% 残り 0.0 秒"};
    // A pause's estimate may come out longer than the first: the whole grows with it.
    QTest::newRow("a longer estimate later")
        << QList<qint64>{1000, 1200, 600, 0}
        << QStringList{"0% 残り 1.0 秒", "0% 残り 1.2 秒", "50% 残り 0.6 秒", "100% 残り 0.0 秒"};
}

void TestTransferCommand::gaugeIsFullExactlyWhenNoTimeIsLeft() {
    QFETCH(QList<qint64>, timesLeft);
    QFETCH(QStringList, shown);
    QWidget client;
    client.resize(901, 507);
    TransferOverlay overlay(&client, [] {});
    overlay.show(MakeStartupState());
    overlay.showGauge();
    auto* gauge = client.findChild<QProgressBar*>("FlatGauge1");
    auto* timeLeft = client.findChild<QLabel*>("TimeLeft");
    QStringList seen;
    for (const qint64 ms : timesLeft) {
        overlay.showTimeLeft(ms);
        seen << gauge->text() + QLatin1Char(' ') + timeLeft->text();
    }
    QCOMPARE(seen, shown);
    QCOMPARE(gauge->value(), gauge->maximum());
}

void TestTransferCommand::abortButtonCutsTheTransferShort() {
    FakeMainWindow window;
    for (int s = 0; s < 8; ++s) SetStep(window.state, kMenuSub2, s, kForwardCode, TimeItemCode(0), 10);
    window.show();
    window.transfer->setTickForTesting(2ms);
    Recorder rec;
    Record(window, rec);
    QSignalSpy finished(window.transfer, &TransferCommand::finished);
    QSignalSpy tickEnds(window.transfer, &TransferCommand::tickFinished);
    // The abort button is clicked while the clock is white in the second bit
    // of sub menu 2's first byte (after separator, start and header 0x03).
    constexpr int kFirstByte = 4 + 4 + 24;
    connect(window.transfer, &TransferCommand::tickShown, this, [&] {
        if (rec.ticks.size() == kFirstByte + 3 + 2) window.findChild<QToolButton*>("FlatButton1")->click();
    });

    window.transfer->DataSend1Click();
    // The button shows its picture from the overlay's first showing on.
    const auto* abort = window.findChild<QToolButton*>("FlatButton1");
    QVERIFY(!abort->icon().isNull());
    QCOMPARE(abort->iconSize(), QSize(130, 52));
    QCOMPARE(abort->toolButtonStyle(), Qt::ToolButtonIconOnly);
    OpenNotice()->FlatButton1->click();
    QVERIFY(finished.wait(10000));
    QVERIFY(window.transfer->abortFlag());

    // Header 0x03 went out whole, the running bit completed, then only the
    // remaining patterns: separator, start + separator twice, closing.
    QCOMPARE(rec.ticks.size(), kFirstByte + 6 + 4 + 8 + 8 + 2);
    const QList<QByteArray> frames = Receive(rec.ticks);
    QCOMPARE(frames.size(), 3);
    QCOMPARE(frames[0], QByteArray("\x03", 1));
    QVERIFY(frames[1].isEmpty());
    QVERIFY(frames[2].isEmpty());
    // The ticks after the abort returned at once.
    QCOMPARE(tickEnds.last().at(0).toLongLong(), 0);
    // Stopped part way: the gauge is not full.
    const auto* gauge = window.findChild<QProgressBar*>("FlatGauge1");
    QVERIFY(gauge->value() > 0 && gauge->value() < gauge->maximum());
    QCOMPARE(window.transfer->lastEnd(), TransferCommand::End::Aborted);
    QCOMPARE(TransferCommand::endWords(window.transfer->lastEnd()), QStringLiteral("転送を中止しました"));
}

void TestTransferCommand::secondClickWhileRunningDoesNothing() {
    FakeMainWindow window;
    SetStep(window.state, kMenuMain, 0, kStopCode, TimeItemCode(0), 10);
    window.show();
    window.transfer->setTickForTesting(200us);
    QSignalSpy finished(window.transfer, &TransferCommand::finished);
    QSignalSpy ticks(window.transfer, &TransferCommand::tickShown);
    window.transfer->DataSend1Click();
    // This click falls while the notice asks, the one further down while ticks are sent; neither
    // may open a notice or start a run.
    window.transfer->DataSend1Click();
    QCOMPARE(NoticeCount(), 1);
    OpenNotice()->FlatButton1->click();
    QTRY_VERIFY(ticks.count() > 10);
    window.transfer->DataSend1Click();
    QCOMPARE(NoticeCount(), 0);
    QVERIFY(finished.wait(20000));
    QTest::qWait(50);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(ticks.count(), 102 + 24 * 3);
}

void TestTransferCommand::closeRequestDuringTransferClosesAfterIt() {
    FakeMainWindow window;
    SetStep(window.state, kMenuMain, 0, kStopCode, TimeItemCode(0), 10);
    window.show();
    // A slow tick keeps the run going long enough: a full 174 ticks of 5 ms take about 0.87 s, so
    // a close after 40 of them falls well inside it.
    window.transfer->setTickForTesting(5ms);
    QSignalSpy ticks(window.transfer, &TransferCommand::tickShown);
    window.transfer->DataSend1Click();
    OpenNotice()->FlatButton1->click();
    QTRY_VERIFY(ticks.count() > 40);
    QVERIFY(!window.close());  // refused while the transfer runs out ...
    QVERIFY(window.isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!window.isVisible(), 5000);  // ... then the window closes
    QVERIFY(!window.transfer->isRunning());
    QVERIFY(ticks.count() < 102 + 24 * 3);
}

void TestTransferCommand::closeRequestDuringNotice() {
    FakeMainWindow window;
    SetStep(window.state, kMenuMain, 0, kStopCode, TimeItemCode(0), 10);
    window.show();
    QSignalSpy ticks(window.transfer, &TransferCommand::tickShown);
    window.transfer->DataSend1Click();
    QVERIFY(OpenNotice());
    // The command counts as running while the notice asks, so the close is refused first.
    // closeEvent has set the abort flag, and the command takes the notice down and ends without an
    // answer from the test, after which the window closes.
    QVERIFY(!window.close());
    QTRY_VERIFY(!window.isVisible());
    QCOMPARE(NoticeCount(), 0);
    QCOMPARE(ticks.count(), 0);
    QVERIFY(!QFile::exists(TransferCommand::debugDumpPath()));
}

void TestTransferCommand::destroyedWhileRunning() {
    auto window = std::make_unique<FakeMainWindow>();
    SetStep(window->state, kMenuMain, 0, kStopCode, TimeItemCode(0), 10);
    window->show();
    window->transfer->setTickForTesting(2ms);
    QSignalSpy ticks(window->transfer, &TransferCommand::tickShown);
    window->transfer->DataSend1Click();
    OpenNotice()->FlatButton1->click();
    QTRY_VERIFY(ticks.count() > 5);
    window.reset();
    // 30 ms spans about 15 ticks of 2 ms, time enough for a leftover timer to go off.
    QTest::qWait(30);  // no timer of the destroyed command may fire
    QCOMPARE(NoticeCount(), 0);
}

QTEST_MAIN(TestTransferCommand)
#include "tst_transfercommand.moc"
