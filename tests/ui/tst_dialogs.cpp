// The value dialogs, the listing window and the about box, driven through
// their real buttons and keys while they run modally.
#include <functional>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QTest>
#include <QTimer>

#include "tests/transfer/programs.h"
#include "transfer/listing.h"
#include "transfer/menubytes.h"
#include "ui/windows/AbortFrm.h"
#include "ui/windows/CycFrm.h"
#include "ui/windows/DigitDialog.h"
#include "ui/windows/FrmTime.h"
#include "ui/windows/TextFrm.h"
#include "tests/ui/whenmodal.h"

namespace {

// Joins the captions of the named panels in list order, so panels showing 0, 1 and 0 read "010". A
// panel that is not found adds "?", which makes the caller's comparison fail with a readable text
// instead of a crash.
QString Digits(const QWidget* dialog, const QStringList& panelNames) {
    QString shown;
    for (const QString& name : panelNames) {
        auto* panel = dialog->findChild<DigitPanel*>(name);
        shown += panel ? panel->caption() : QStringLiteral("?");
    }
    return shown;
}

// A failed QVERIFY2 returns from this helper only: the test is marked as failed, but the caller
// goes on to its next click. That lets a callback still reach the click that closes its dialog.
void Click(QWidget* dialog, const QString& buttonName) {
    auto* button = dialog->findChild<QAbstractButton*>(buttonName);
    QVERIFY2(button, qPrintable(buttonName));
    QTest::mouseClick(button, Qt::LeftButton);
}

// Hundreds, tens, units: Digits joins the captions in this order, so it must stay the reading
// order of the number.
const QStringList kTimePanels{"FlatPanel4", "FlatPanel5", "FlatPanel6"};
const QStringList kRepeatPanels{"FlatPanel7", "FlatPanel8", "FlatPanel9"};

enum class Kind { Time, Repeat };

// Opens the dialog of `kind` with `value`, runs `answer` inside, returns what
// the show function returned.
bool RunDialog(Kind kind, QWidget* main, int& value, std::function<void(QWidget*)> answer) {
    QObject scope;  // the wait ends with the dialog
    // Arranged before the show function is called, because that call returns only once the dialog
    // has closed. For the same reason each answer must end by closing the dialog, through a
    // button, a key or close().
    WhenModalOf(&scope, nullptr, answer);
    if (kind == Kind::Time) return ShowTimeDialog(main, QStringLiteral("③時間設定"), value);
    return ShowRepeatDialog(main, value);
}

}  // namespace

// Qt Test runs the private slots in the order they are declared, and a function with a partner
// ending in _data once for each row the partner adds. The order matters here: listingPlacement
// must stay ahead of the other listing tests. Most tests follow one pattern: arrange a callback,
// open the window modally, gather values in local variables from inside the callback, and compare
// them after the window has returned.
class TestDialogs : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls these two by name, once before the first test function and once after the
    // last, so every row of every test shares one main window.
    void initTestCase();
    void cleanupTestCase();

    void digitButtons_data();
    void digitButtons();
    void cancelKeepsValue_data();
    void cancelKeepsValue();
    void keyboard_data();
    void keyboard();
    void buttonsForReaders_data();
    void buttonsForReaders();
    void valueDialogWindows_data();
    void valueDialogWindows();

    void listingPlacement();
    void listingText();
    void listingScrollsToItsEnd();
    void listingBreaksBetweenEntries_data();
    void listingBreaksBetweenEntries();

    void aboutBoxCloses_data();
    void aboutBoxCloses();

private:
    // Parent of every dialog opened here and the reference for their placement. It is made in
    // initTestCase and has no parent of its own, so cleanupTestCase must delete it.
    QMainWindow* main_ = nullptr;
};

void TestDialogs::initTestCase() {
    main_ = new QMainWindow;
    main_->setGeometry(100, 80, 900, 640);
    main_->show();
    // The placement tests compare against this window's frame, so the run starts only when the
    // window is really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(main_));
}

void TestDialogs::cleanupTestCase() { delete main_; }

// Each row gives the start value, the digits shown at first, the buttons pressed, the digits shown
// after them and the value handed back by OK. The rows pin two sets of limits: after a press a
// time lies between 5 and 255 and a count between 1 and 255. OK with no press hands the start
// value back as it was, even outside those limits.
void TestDialogs::digitButtons_data() {
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("initial");
    QTest::addColumn<QString>("shownFirst");
    QTest::addColumn<QStringList>("presses");
    QTest::addColumn<QString>("shownAfter");
    QTest::addColumn<int>("returned");

    // Time: buttons 1/2 hundreds, 3/4 tens, 5/6 units (plus/minus).
    QTest::newRow("time 10 OK at once") << Kind::Time << 10 << "010" << QStringList{} << "010" << 10;
    // 5 - 1 = 4 is below the smallest time, so the display goes back to 005.
    QTest::newRow("time 5 minus units") << Kind::Time << 5 << "005" << QStringList{"FlatSpeedButton6"} << "005" << 5;
    QTest::newRow("time 5 minus tens") << Kind::Time << 5 << "005" << QStringList{"FlatSpeedButton4"} << "005" << 5;
    // Each of the three steps would pass the limit (355, 265, 256), and each is brought back to
    // 255.
    QTest::newRow("time 255 plus each") << Kind::Time << 255 << "255"
                                        << QStringList{"FlatSpeedButton1", "FlatSpeedButton3", "FlatSpeedButton5"}
                                        << "255" << 255;
    QTest::newRow("time 255 minus hundreds")
        << Kind::Time << 255 << "255" << QStringList{"FlatSpeedButton2"} << "155" << 155;
    // 199 + 100 = 299, which is cut to 255: the limit applies to the whole number, so the tens and
    // units change too.
    QTest::newRow("time 199 plus hundreds")
        << Kind::Time << 199 << "199" << QStringList{"FlatSpeedButton1"} << "255" << 255;
    QTest::newRow("time 50 minus tens") << Kind::Time << 50 << "050" << QStringList{"FlatSpeedButton4"} << "040" << 40;
    QTest::newRow("time 0 OK at once") << Kind::Time << 0 << "000" << QStringList{} << "000" << 0;
    // 0 can be shown and kept, but a press brings the lower limit into force: 0 + 1 = 1 becomes 5.
    QTest::newRow("time 0 plus units lifts to 5")
        << Kind::Time << 0 << "000" << QStringList{"FlatSpeedButton5"} << "005" << 5;
    // The hundreds digit is already 0 and cannot go down, yet the press still applies the lower
    // limit and lifts 0 to 5.
    QTest::newRow("time 0 minus hundreds lifts to 5")
        << Kind::Time << 0 << "000" << QStringList{"FlatSpeedButton2"} << "005" << 5;
    // Only the low byte of a time is shown: 300 - 256 = 44, and plus on the units makes 45. A
    // count of 300, further down, is shown in full.
    QTest::newRow("time 300 shows low byte")
        << Kind::Time << 300 << "044" << QStringList{"FlatSpeedButton5"} << "045" << 45;
    // The units go from 8 to 9 and stay there for the other two presses; there is no carry that
    // would turn 99 into 100.
    QTest::newRow("time digit stops at 9")
        << Kind::Time << 98 << "098" << QStringList{"FlatSpeedButton5", "FlatSpeedButton5", "FlatSpeedButton5"} << "099"
        << 99;

    // Repeat count: buttons 7/8 hundreds, 9/10 tens, 11/12 units.
    QTest::newRow("count 5 minus units") << Kind::Repeat << 5 << "005" << QStringList{"FlatSpeedButton12"} << "004"
                                         << 4;
    // 1 - 1 = 0 is below the smallest count, so 1 stays.
    QTest::newRow("count 1 minus units stays")
        << Kind::Repeat << 1 << "001" << QStringList{"FlatSpeedButton12"} << "001" << 1;
    QTest::newRow("count 1 minus hundreds and tens")
        << Kind::Repeat << 1 << "001" << QStringList{"FlatSpeedButton8", "FlatSpeedButton10"} << "001" << 1;
    // 250 + 10 = 260, cut to 255.
    QTest::newRow("count 250 plus tens") << Kind::Repeat << 250 << "250" << QStringList{"FlatSpeedButton9"} << "255"
                                         << 255;
    QTest::newRow("count 250 plus hundreds")
        << Kind::Repeat << 250 << "250" << QStringList{"FlatSpeedButton7"} << "255" << 255;
    // With no press the limit is not applied, so a count above 255 passes through OK unchanged.
    // The next row shows that a single press is enough to apply it: 301 becomes 255.
    QTest::newRow("count 300 OK at once") << Kind::Repeat << 300 << "300" << QStringList{} << "300" << 300;
    QTest::newRow("count 300 plus units")
        << Kind::Repeat << 300 << "300" << QStringList{"FlatSpeedButton11"} << "255" << 255;
    QTest::newRow("count 0 OK at once") << Kind::Repeat << 0 << "000" << QStringList{} << "000" << 0;
    QTest::newRow("count 0 minus units lifts to 1")
        << Kind::Repeat << 0 << "000" << QStringList{"FlatSpeedButton12"} << "001" << 1;
}

void TestDialogs::digitButtons() {
    QFETCH(Kind, kind);
    QFETCH(int, initial);
    QFETCH(QString, shownFirst);
    QFETCH(QStringList, presses);
    QFETCH(QString, shownAfter);
    QFETCH(int, returned);

    const QStringList& panels = kind == Kind::Time ? kTimePanels : kRepeatPanels;
    // The two dialogs use the same object names for different buttons: FlatSpeedButton8 is OK in
    // the time dialog but the hundreds minus in the count dialog, and FlatSpeedButton1 is the
    // hundreds plus in one and OK in the other. A name therefore means something only together
    // with its kind.
    const QString okName = kind == Kind::Time ? "FlatSpeedButton8" : "FlatSpeedButton1";
    QString first, after;
    int value = initial;
    const bool ok = RunDialog(kind, main_, value, [&](QWidget* dialog) {
        first = Digits(dialog, panels);
        for (const QString& press : presses) Click(dialog, press);
        after = Digits(dialog, panels);
        Click(dialog, okName);
    });
    // Compared only now because a failing QCOMPARE returns from the function it stands in: inside
    // the callback it would skip the OK click and leave the dialog open.
    QCOMPARE(first, shownFirst);
    QCOMPARE(after, shownAfter);
    QVERIFY(ok);
    QCOMPARE(value, returned);
    QVERIFY(!QApplication::activeModalWidget());
}

// The button pressed is the hundreds plus of each dialog. The last column chooses between the
// dialog's own Cancel button and closing the window from outside.
void TestDialogs::cancelKeepsValue_data() {
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("press");
    QTest::addColumn<bool>("byCancelButton");
    QTest::newRow("time cancel button") << Kind::Time << "FlatSpeedButton1" << true;
    QTest::newRow("time other close") << Kind::Time << "FlatSpeedButton1" << false;
    QTest::newRow("count cancel button") << Kind::Repeat << "FlatSpeedButton7" << true;
    QTest::newRow("count other close") << Kind::Repeat << "FlatSpeedButton7" << false;
}

void TestDialogs::cancelKeepsValue() {
    QFETCH(Kind, kind);
    QFETCH(QString, press);
    QFETCH(bool, byCancelButton);
    // A QPointer turns null when its object is destroyed, which is how the end of the test can
    // tell a deleted dialog from a hidden one.
    QPointer<QWidget> seen;
    // 42 lies within the limits of both dialogs, and the press makes it 142, so a changed digit
    // that reached the caller could not be mistaken for the old value.
    int value = 42;
    const bool ok = RunDialog(kind, main_, value, [&](QWidget* dialog) {
        seen = dialog;
        Click(dialog, press);  // a changed digit must not leak out
        if (byCancelButton)
            Click(dialog, kind == Kind::Time ? "FlatSpeedButton7" : "FlatSpeedButton2");
        else
            dialog->close();
    });
    QVERIFY(!ok);
    QCOMPARE(value, 42);
    QVERIFY(seen.isNull());  // destroyed on return
}

// Keys alone, each to the control with the focus: the focus starts on the
// first digit's plus button, Tab walks the six digit buttons, OK and Cancel,
// Left/Right go to the same button of the next digit, Up/Down change the
// digit whose buttons have the focus, Space presses the focused button, Enter
// is OK wherever the focus is, Escape Cancel.
void TestDialogs::keyboard_data() {
    // The keys are sent in order, and the last one of each row closes the dialog. The last column
    // is the digit whose buttons had the focus just before that key: 0 hundreds, 1 tens, 2 units,
    // -1 when the focus was on OK or Cancel.
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("initial");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("returned");
    QTest::addColumn<int>("current");

    using K = QList<int>;
    const int tab = Qt::Key_Tab, up = Qt::Key_Up, down = Qt::Key_Down, space = Qt::Key_Space;
    const int left = Qt::Key_Left, right = Qt::Key_Right, enter = Qt::Key_Return, escape = Qt::Key_Escape;
    QTest::newRow("time enter at once") << Kind::Time << 10 << K{enter} << true << 10 << 0;
    QTest::newRow("time escape") << Kind::Time << 10 << K{up, escape} << false << 10 << 0;
    // Two Tabs pass the hundreds pair and reach the tens plus, where two Ups turn 10 into 30; two
    // more reach the units plus, where five Ups give 35, which is 3.5 seconds.
    QTest::newRow("time 3.5 by Tab and Up")
        << Kind::Time << 10 << K{tab, tab, up, up, tab, tab, up, up, up, up, up, enter} << true << 35 << 2;
    QTest::newRow("time 3.5 by Tab and Space")
        << Kind::Time << 10 << K{tab, tab, space, space, tab, tab, space, space, space, space, space, enter} << true
        << 35 << 2;
    QTest::newRow("time 3.5 then escape")
        << Kind::Time << 10 << K{tab, tab, up, up, tab, tab, up, up, up, up, up, escape} << false << 10 << 2;
    // Three Tabs lead to the tens minus, the fourth button, so Space takes 50 to 40.
    QTest::newRow("time minus by Space") << Kind::Time << 50 << K{tab, tab, tab, space, enter} << true << 40 << 1;
    QTest::newRow("time right then up") << Kind::Time << 10 << K{right, up, enter} << true << 20 << 1;
    // Left on the first digit does not wrap round to the units: the Up still adds a hundred, 10 to
    // 110.
    QTest::newRow("time left stops at hundreds") << Kind::Time << 10 << K{left, up, enter} << true << 110 << 0;
    // The third Right has no digit left to go to, so Down acts on the units: 51 to 50.
    QTest::newRow("time right stops at units")
        << Kind::Time << 51 << K{right, right, right, down, enter} << true << 50 << 2;
    QTest::newRow("time up keeps the limit") << Kind::Time << 199 << K{up, enter} << true << 255 << 0;
    // Up makes 110, then seven Tabs pass the other five digit buttons and OK and stop on Cancel.
    // Enter there still accepts 110, while Space in the next row presses Cancel and keeps 10.
    QTest::newRow("enter on Cancel is OK")
        << Kind::Time << 10 << K{up, tab, tab, tab, tab, tab, tab, tab, enter} << true << 110 << -1;
    QTest::newRow("space on Cancel cancels")
        << Kind::Time << 10 << K{up, tab, tab, tab, tab, tab, tab, tab, space} << false << 10 << -1;
    // Six Tabs reach OK, which belongs to no digit, so Up has nothing to change and 10 is
    // accepted.
    QTest::newRow("up on OK changes nothing") << Kind::Time << 10 << K{tab, tab, tab, tab, tab, tab, up, enter} << true
                                              << 10 << -1;
    // Right and Up take 5 to 15, then Right and three Downs take the units from 5 to 2: 12.
    QTest::newRow("count 012") << Kind::Repeat << 5 << K{right, up, right, down, down, down, enter} << true << 12
                               << 2;
    QTest::newRow("count 012 then escape")
        << Kind::Repeat << 5 << K{right, up, right, down, down, down, escape} << false << 5 << 2;
    QTest::newRow("count down clamps") << Kind::Repeat << 1 << K{right, right, down, enter} << true << 1 << 2;
}

void TestDialogs::keyboard() {
    QFETCH(Kind, kind);
    QFETCH(int, initial);
    QFETCH(QList<int>, keys);
    QFETCH(bool, accepted);
    QFETCH(int, returned);
    QFETCH(int, current);
    // -2 is neither a digit nor the -1 for no digit, so a run that never took a sample fails the
    // comparison whatever the row expects.
    int currentSeen = -2;
    bool markedOnce = false;
    QString startedOn;
    int value = initial;
    const bool ok = RunDialog(kind, main_, value, [&](QWidget* window) {
        // currentDigit and panel belong to DigitDialog. A window of another type is closed at once
        // so that the show function returns and the checks below report the failure.
        auto* dialog = qobject_cast<DigitDialog*>(window);
        if (!dialog) {
            window->close();
            return;
        }
        // focusWidget gives a widget only while the application has an active window, and the keys
        // below are aimed by it.
        QApplication::setActiveWindow(dialog);
        startedOn = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
        for (int key : keys) {
            // Sampled before the key is sent, since Enter, Escape, and Space on Cancel close the
            // dialog. Later samples overwrite earlier ones, so the values compared are those from
            // just before the row's last key.
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape || key == Qt::Key_Space) {
                currentSeen = dialog->currentDigit();
                int marked = 0;
                for (int i = 0; i < 3; ++i) marked += dialog->panel(i)->isCurrent() ? 1 : 0;
                // The marked panel and currentDigit must agree: exactly one panel is marked and it
                // is the current one, or none is when no digit has the focus.
                markedOnce = currentSeen < 0 ? marked == 0 : marked == 1 && dialog->panel(currentSeen)->isCurrent();
            }
            // The target is looked up again for each key, because Tab, Left and Right move the
            // focus; a key sent to a fixed widget would not follow it.
            QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : dialog;
            QTest::keyClick(target, static_cast<Qt::Key>(key));
        }
    });
    QCOMPARE(startedOn, kind == Kind::Time ? QStringLiteral("FlatSpeedButton1") : QStringLiteral("FlatSpeedButton7"));
    QCOMPARE(ok, accepted);
    QCOMPARE(value, returned);
    QCOMPARE(currentSeen, current);
    QVERIFY(markedOnce);
}

// What a screen reader hears: each button named for its digit and sign, the
// whole value after each change, and a visible frame on the focused button.
void TestDialogs::buttonsForReaders_data() {
    QTest::addColumn<Kind>("kind");
    // Listed in Tab order, because the same list is also the expected result of the Tab walk. The
    // spoken names must stand in the same order.
    QTest::addColumn<QStringList>("names");  // the six digit buttons by object name, then OK and Cancel
    QTest::addColumn<QStringList>("spoken");
    // Both dialogs start at 10, and one press on the tens makes 20. The time dialog reads these as
    // tenths of a second, 1.0 and 2.0, the count dialog as three digits, 010 and 020.
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");  // after plus on the middle digit
    QTest::newRow("time") << Kind::Time
                          << QStringList{"FlatSpeedButton1", "FlatSpeedButton2", "FlatSpeedButton3", "FlatSpeedButton4",
                                         "FlatSpeedButton5", "FlatSpeedButton6", "FlatSpeedButton8", "FlatSpeedButton7"}
                          << QStringList{"10 秒の位 +", "10 秒の位 −", "1 秒の位 +", "1 秒の位 −", "0.1 秒の位 +",
                                         "0.1 秒の位 −", "OK", "キャンセル"}
                          << "1.0 秒" << "2.0 秒";
    QTest::newRow("count") << Kind::Repeat
                           << QStringList{"FlatSpeedButton7", "FlatSpeedButton8", "FlatSpeedButton9", "FlatSpeedButton10",
                                          "FlatSpeedButton11", "FlatSpeedButton12", "FlatSpeedButton1",
                                          "FlatSpeedButton2"}
                           << QStringList{"百の位 +", "百の位 −", "十の位 +", "十の位 −", "一の位 +", "一の位 −", "OK",
                                          "キャンセル"}
                           << "010 回" << "020 回";
}

void TestDialogs::buttonsForReaders() {
    QFETCH(Kind, kind);
    QFETCH(QStringList, names);
    QFETCH(QStringList, spoken);
    QFETCH(QString, before);
    QFETCH(QString, after);
    QStringList heard, tabWalk;
    QString describedBefore, describedAfter;
    QColor frame, unfocusedFrame;
    int value = 10;
    RunDialog(kind, main_, value, [&](QWidget* dialog) {
        QApplication::setActiveWindow(dialog);
        for (const QString& name : names) {
            auto* button = dialog->findChild<QAbstractButton*>(name);
            // A button without an accessible name of its own is heard by its visible text, so that
            // text is taken instead.
            heard << (button ? button->accessibleName().isEmpty() ? button->text() : button->accessibleName()
                             : QStringLiteral("?"));
        }
        // The name is noted before each Tab, so the first entry is the button that had the focus
        // when the dialog opened.
        for (int i = 0; i < names.size(); ++i) {
            tabWalk << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        // Index 2 is the tens plus and, below, index 4 the units plus. They are two buttons of the
        // same sort, so the pixel taken at the left edge of each differs by the focus and not by
        // the kind of button.
        auto* plus = dialog->findChild<QAbstractButton*>(names[2]);
        describedBefore = plus->accessibleDescription();
        plus->setFocus();
        QTest::keyClick(plus, Qt::Key_Space);
        describedAfter = plus->accessibleDescription();
        // The focused button wears the blue frame; the others do not.
        frame = plus->grab().toImage().pixelColor(1, plus->height() / 2);
        auto* other = dialog->findChild<QAbstractButton*>(names[4]);
        unfocusedFrame = other->grab().toImage().pixelColor(1, other->height() / 2);
        // Ends the modal run; the result of RunDialog is not used here, as only what the callback
        // gathered is compared.
        QTest::keyClick(plus, Qt::Key_Escape);
    });
    QCOMPARE(heard, spoken);
    QCOMPARE(tabWalk, names);
    QCOMPARE(describedBefore, before);
    QCOMPARE(describedAfter, after);
    QCOMPARE(frame, QColor(0, 90, 220));
    QVERIFY(unfocusedFrame != QColor(0, 90, 220));
}

void TestDialogs::valueDialogWindows_data() {
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("title");
    // Whether the dialog holds the widget named Shape1: the time dialog does, between units and
    // tenths of a second, and the count dialog, with whole numbers only, does not.
    QTest::addColumn<bool>("hasDecimalPoint");
    QTest::addColumn<QString>("unit");
    QTest::newRow("time") << Kind::Time << "③時間設定" << true << "秒";
    QTest::newRow("count") << Kind::Repeat << "リピート回数" << false << "回";
}

void TestDialogs::valueDialogWindows() {
    QFETCH(Kind, kind);
    QFETCH(QString, title);
    QFETCH(bool, hasDecimalPoint);
    QFETCH(QString, unit);
    QString titleShown, unitShown;
    QPoint centre;
    bool frameless = false, pointFound = false;
    int value = 10;
    RunDialog(kind, main_, value, [&](QWidget* dialog) {
        auto* titleLabel = dialog->findChild<QLabel*>("TntLabel2");
        auto* unitLabel = dialog->findChild<QLabel*>("TntLabel1");
        titleShown = titleLabel ? titleLabel->text() : QString();
        unitShown = unitLabel ? unitLabel->text() : QString();
        frameless = dialog->windowFlags().testFlag(Qt::FramelessWindowHint);
        pointFound = dialog->findChild<QWidget*>("Shape1") != nullptr;
        centre = dialog->frameGeometry().center();
        dialog->close();
    });
    QCOMPARE(titleShown, title);
    QCOMPARE(unitShown, unit);
    QVERIFY(frameless);
    QCOMPARE(pointFound, hasDecimalPoint);
    // centre() works in whole pixels, so two windows with the same middle can differ by a pixel in
    // each direction; 2 allows for just that.
    QVERIFY((centre - main_->frameGeometry().center()).manhattanLength() <= 2);
}

// Runs first among the listing tests: the place is remembered for the
// whole program run.
void TestDialogs::listingPlacement() {
    QObject scope;  // the waits end with this test
    QRect first, second;
    const QPoint movedTo(40, 30);
    // Each wait answers one window, so a new one is arranged before the second ShowListing. The
    // first records where the window opens by itself and then moves it; the second records where
    // it opens after that.
    WhenModalOf(&scope, nullptr, [&](QWidget* window) {
        first = window->frameGeometry();
        window->move(movedTo);
        window->close();
    });
    ShowListing(main_, kerumina::MenuBytes{});
    WhenModalOf(&scope, nullptr, [&](QWidget* window) {
        second = window->frameGeometry();
        window->close();
    });
    ShowListing(main_, kerumina::MenuBytes{});

    const QRect mainFrame = main_->frameGeometry();
    // A first listing lines up its top right corner with the main window's; a later one opens
    // where the user left the last.
    QCOMPARE(first.topRight(), mainFrame.topRight());
    QCOMPARE(second.topLeft(), movedTo);
}

void TestDialogs::listingText() {
    QObject scope;  // the waits end with this test
    kerumina::MenuBytes menus;
    menus.main = {0x20, 0x08, 0x91, 0x0A, 0x22, 0x05, 0x14, 0x14, 0x15, 0x05, 0x06, 0x00};
    menus.sub1 = {0x13, 0x0A};
    QString text, caption;
    QSize client, memoSize;
    bool modal = false, noScrollBars = false;
    QPointer<QWidget> seen;
    // Everything is copied out while the window is open, because the memo goes with the window
    // when ShowListing returns.
    WhenModalOf(&scope, nullptr, [&](QWidget* window) {
        seen = window;
        caption = window->windowTitle();
        client = window->size();
        modal = window->isModal();
        if (auto* memo = window->findChild<QPlainTextEdit*>("FlatMemo1")) {
            text = memo->toPlainText();
            memoSize = memo->size();
            // A listing that fits shows no scroll bar at all, once the memo has
            // settled its scroll bars after laying out the text.
            noScrollBars = QTest::qWaitFor([memo] { return !memo->verticalScrollBar()->isVisible(); }, 1000) &&
                           memo->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff;
        }
        window->close();
    });
    ShowListing(main_, menus);

    // The expected lines come from ListProgram for the same bytes, which checks that the window
    // shows the listing unchanged. The two literal texts below pin the wording itself, which this
    // comparison alone would not do.
    QStringList expected;
    for (const std::string& line : kerumina::ListProgram(menus)) expected.append(QString::fromStdString(line));
    // A line too wide goes on, from an entry, on a line that starts with a tab.
    text.replace(QStringLiteral("\n\t"), QStringLiteral("\t"));
    QCOMPARE(text.split(QLatin1Char('\n')), expected);
    QVERIFY(text.contains(QStringLiteral("02. \tリピート開始点：はい  \t前進 \t1.0 秒\n")));
    QVERIFY(text.contains(QStringLiteral("\nサブ１\n01. \tリピート開始点：いいえ\t左折 \t1.0 秒\n\n基本動作!\n")));
    QCOMPARE(caption, QStringLiteral("ケルミナ"));
    QCOMPARE(memoSize, client);  // the memo fills the window (its size: tst_layout)
    QVERIFY(modal);
    QVERIFY(noScrollBars);
    QVERIFY(seen.isNull());
}

// A main menu of 24 Steps lists more lines than the memo shows: its scroll
// bar appears and reaches the last line, while the memo keeps filling the
// window (the size of a long listing: tst_layout).
void TestDialogs::listingScrollsToItsEnd() {
    QObject scope;  // the waits end with this test
    const kerumina::MenuBytes menus = kerumina::EncodeMenus(kerumina::testing::FullProgram());
    // Makes sure the test program is long enough to matter: at least two bytes for each of its 24
    // Steps.
    QVERIFY(menus.main.size() >= 2 * 24);
    // Set after the last check in the callback. A QVERIFY that fails there returns from the
    // callback only, and a callback that never ran would otherwise go unnoticed.
    bool checked = false;
    WhenModalOf(&scope, nullptr, [&](QWidget* window) {
        auto* memo = window->findChild<QPlainTextEdit*>("FlatMemo1");
        QVERIFY(memo);
        QCOMPARE(memo->geometry(), QRect(QPoint(0, 0), window->size()));
        QScrollBar* bar = memo->verticalScrollBar();
        QVERIFY(bar->isVisible());
        QVERIFY(bar->maximum() > 0);
        bar->setValue(bar->maximum());
        // A separate cursor on the document, not the memo's own: moving it to the end does not
        // scroll the memo, so the scroll bar alone must bring the last line into view.
        QTextCursor end(memo->document());
        end.movePosition(QTextCursor::End);
        QCOMPARE(end.block().text(), QStringLiteral("動作終了!"));
        // cursorRect is given in viewport coordinates and so depends on the scroll position; that
        // is why it is asked for again after scrolling back to the top.
        const QRect endLine = memo->cursorRect(end);
        QVERIFY2(memo->viewport()->rect().contains(endLine), "the last line scrolls into view");
        // Before scrolling, the first line was in view and the last was not.
        bar->setValue(0);
        QVERIFY(!memo->viewport()->rect().contains(memo->cursorRect(end)));
        checked = true;
        window->close();
    });
    ShowListing(main_, menus);
    QVERIFY(checked);
}

// Each shown line fits beside the scroll bar, so the memo never wraps one
// itself (it would break a Japanese word anywhere); a line too wide goes on
// from its last entry that fits, and no entry is split.
void TestDialogs::listingBreaksBetweenEntries_data() {
    // Both widths are covered, since a visible scroll bar leaves less room for a line.
    QTest::addColumn<bool>("full");
    QTest::newRow("short, no scroll bar") << false;
    QTest::newRow("24 Steps, with the scroll bar") << true;
}

void TestDialogs::listingBreaksBetweenEntries() {
    QFETCH(bool, full);
    kerumina::MenuBytes menus;
    if (full) {
        menus = kerumina::EncodeMenus(kerumina::testing::FullProgram());
    } else {  // light-sensor lines, the longest a listing has
        menus.main = {0x22, 0x05, 0x23, 0x07, 0x20, 0x08};
    }
    QStringList softWrapped, entries, blocks;
    bool barShown = false;
    QObject scope;  // the wait ends with this test
    WhenModalOf(&scope, nullptr, [&](QWidget* window) {
        auto* memo = window->findChild<QPlainTextEdit*>("FlatMemo1");
        QVERIFY(memo);
        QTest::qWait(50);  // the memo settles its scroll bar after laying out the text
        barShown = memo->verticalScrollBar()->isVisible();
        // A block is one line of the text as it was set, and its layout counts the rows it is
        // drawn in. More than one row means the memo wrapped the line by itself.
        for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next()) {
            blocks << block.text();
            if (block.layout() && block.layout()->lineCount() > 1) softWrapped << block.text();
        }
        window->close();
    });
    ShowListing(main_, menus);
    QCOMPARE(barShown, full);
    QVERIFY2(softWrapped.isEmpty(), qPrintable(softWrapped.join(" | ")));
    QStringList expected;
    for (const std::string& line : kerumina::ListProgram(menus)) expected.append(QString::fromStdString(line));
    // Joining each line that starts with a tab to the one before must give the listing back
    // exactly, so breaking lines neither loses nor adds anything.
    QCOMPARE(blocks.join(QLatin1Char('\n')).replace(QStringLiteral("\n\t"), QStringLiteral("\t")).split('\n'),
             expected);
    // Every piece between tabs is a whole entry of the listing.
    QStringList wholeEntries;
    for (const QString& line : expected) wholeEntries << line.split(QLatin1Char('\t'));
    // The joined text alone would not show where the breaks fall. A break inside an entry leaves a
    // piece that stands in no line of the listing, and that is caught here.
    for (const QString& block : blocks)
        for (const QString& piece : block.split(QLatin1Char('\t'))) QVERIFY2(wholeEntries.contains(piece), qPrintable(piece));
}

void TestDialogs::aboutBoxCloses_data() {
    QTest::addColumn<bool>("byOkButton");
    QTest::newRow("OK button") << true;
    QTest::newRow("title bar close") << false;
}

void TestDialogs::aboutBoxCloses() {
    QObject scope;  // the waits end with this test
    QFETCH(bool, byOkButton);
    QPointer<QWidget> seen;
    QString caption;
    QSize client;
    QRect okPlace;
    WhenModalOf(&scope, nullptr, [&](QWidget* window) {
        seen = window;
        caption = window->windowTitle();
        client = window->size();
        auto* ok = window->findChild<QAbstractButton*>("FlatButton1");
        // okPlace stays a null rectangle if the button is missing. The window is then closed
        // directly, so the test does not hang, and the last check fails because contains() is
        // false for a null rectangle.
        if (ok) okPlace = ok->geometry();
        if (byOkButton && ok)
            QTest::mouseClick(ok, Qt::LeftButton);
        else
            window->close();
    });
    ShowAboutBox(main_);
    QVERIFY(seen.isNull());
    QCOMPARE(caption, QStringLiteral("ケルミナ"));
    QVERIFY(QRect(QPoint(0, 0), client).contains(okPlace));  // its place: tst_layout
}

QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
