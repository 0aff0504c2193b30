// The design sheet: the windows' controls at their places, in one table.
// The other window tests check what the controls do, not where they stand.

#include <functional>

#include <QMainWindow>
#include <QTest>

#include "tests/transfer/programs.h"
#include "tests/ui/whenmodal.h"
#include "transfer/menubytes.h"
#include "ui/MainFrm.h"
#include "ui/widgets/FlatScrollbar.h"
#include "ui/windows/AbortFrm.h"
#include "ui/windows/CycFrm.h"
#include "ui/windows/FrmTime.h"
#include "ui/windows/MsgFrm.h"
#include "ui/windows/TextFrm.h"
#include "ui/windows/WarnFrm.h"

// One table drives one test: a row names a window, a control in it and a rectangle, and the test
// opens the window, finds the control by its object name and compares the two. The main window and
// the transfer notice are built directly, while the dialogs are opened over host_ and measured
// from inside a wait that also closes them. A row fails when the control is missing as well as
// when it stands elsewhere.
class TestLayout : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the rows, so the dialogs find a parent that is already on screen.
    void initTestCase() {
        host_.setGeometry(100, 80, 900, 640);
        host_.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host_));
    }

    void controlsAtTheirPlaces_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");  // empty: the window itself, its size
        QTest::addColumn<QRect>("geometry");   // in the parent's coordinates

        // The main window; its grid unscrolled, the transfer bar at 0.
        const auto main = [](const char* row, const char* control, QRect place) {
            QTest::addRow("main: %s", row) << "main" << control << place;
        };
        // Without a control name the test measures the central widget, so the menu bar is not
        // counted. Just the size matters here, the corner is put at 0, 0 by the test itself.
        main("client area below the menu bar", "", QRect(0, 0, 901, 507));
        main("transfer panel", "FlatPanel3", QRect(6, 4, 218, 491));
        main("caption strip", "TntPanel1", QRect(16, 8, 185, 23));
        main("transfer bar", "FlatScrollbar2", QRect(10, 455, 191, 17));
        // The two targets hold for bar position 0; at position p they stand at 120 - p and 220 +
        // p.
        main("clock target", "FlatImage37", QRect(48, 120, 110, 109));
        main("data target", "FlatImage38", QRect(48, 220, 110, 109));
        main("palette tabs, height fitted", "FlatTab1", QRect(232, 4, 655, 242));
        main("basic page", "FlatPanel1", QRect(31, 1, 623, 239));
        main("menu tabs", "FlatTab2", QRect(263, 261, 625, 237));
        main("main box", "ScrollBox1", QRect(1, 21, 623, 215));
        main("sub box", "ScrollBox3", QRect(1, 21, 623, 215));
        main("grid bar", "FlatScrollbar1", QRect(264, 480, 622, 17));
        main("forward", "FlatImage1", QRect(72, 40, 55, 54));
        main("time 9", "FlatImage13", QRect(320, 168, 56, 56));
        main("repeat", "FlatImage23", QRect(152, 87, 55, 56));
        // Grid cells are measured in the scrolled content, not in the 623 wide box. Steps are 71
        // apart: marker 0 is at x 10, so the marker of step 23 is at 10 + 23 * 71 = 1643.
        main("marker 0", "KepImg100", QRect(10, 10, 29, 28));
        main("step 23 marker", "KepImg1023", QRect(1643, 10, 29, 28));
        main("step 23 action", "KepImg2023", QRect(1664, 48, 57, 56));
        // The digits after KepImg are the row (1 marker, 2 action, 3 condition), the menu and the
        // step, so 327 is the condition of step 7 in sub menu 2.
        main("sub 2 step 7 condition", "KepImg327", QRect(528, 114, 57, 56));
        main("filler over marker 24", "FlatImage46", QRect(1713, 9, 31, 30));
        main("drag panel", "Panel1", QRect(800, 125, 55, 55));

        const auto row = [](const char* window, const char* control, QRect place) {
            QTest::addRow("%s: %s", window, *control ? control : "window") << window << control << place;
        };
        row("overwrite question", "", QRect(0, 0, 491, 143));
        row("overwrite question", "TntImage1", QRect(0, 0, 489, 83));
        row("overwrite question", "TntImage2", QRect(0, 85, 491, 58));
        row("overwrite question", "TntLabel2", QRect(57, 29, 424, 19));
        row("overwrite question", "FlatButton1", QRect(248, 103, 113, 30));
        row("overwrite question", "FlatButton2", QRect(368, 103, 113, 30));
        row("time dialog", "", QRect(0, 0, 298, 298));
        row("time dialog", "FlatPanel5", QRect(112, 79, 33, 129));
        row("count dialog", "", QRect(0, 0, 298, 298));
        row("count dialog", "FlatPanel8", QRect(116, 87, 33, 129));
        row("listing", "", QRect(0, 0, 508, 362));
        row("listing", "FlatMemo1", QRect(0, 0, 508, 362));
        // A full program has to give the same window size as the empty one above; the listing does
        // not grow with its text.
        row("long listing", "", QRect(0, 0, 508, 362));
        row("long listing", "FlatMemo1", QRect(0, 0, 508, 362));
        row("about box", "", QRect(0, 0, 427, 318));
        row("about box", "FlatButton1", QRect(168, 212, 89, 25));
        // The notice's picture keeps its 464 x 312; where the robot stands and
        // how long it takes are two lines under it.
        row("transfer notice", "", QRect(0, 0, 464, 364));
        row("transfer notice", "Image1", QRect(0, 0, 464, 312));
        row("transfer notice", "WhereLabel", QRect(0, 312, 464, 26));
        row("transfer notice", "DurationLabel", QRect(0, 338, 464, 26));
    }
    void controlsAtTheirPlaces() {
        QFETCH(QString, window);
        QFETCH(QString, control);
        QFETCH(QRect, geometry);
        bool found = false;
        QRect seen;
        const auto look = [&](QWidget* w) {
            if (control.isEmpty()) {
                found = true;
                // A top-level window's geometry would contain its place on the screen, so only its
                // size is taken.
                seen = QRect(QPoint(0, 0), w->size());
            } else if (const QWidget* c = w->findChild<QWidget*>(control)) {
                found = true;
                seen = c->geometry();
            }
        };
        QObject scope;  // the waits end with this row
        int value = 10;
        if (window == "main") {
            TFrmMain main;
            main.show();
            QVERIFY(QTest::qWaitForWindowExposed(&main));
            // Dialogs are passed whole, but for the main window an empty name must mean the client
            // area, hence the central widget.
            look(control.isEmpty() ? main.centralWidget() : &main);
        } else if (window == "transfer notice") {
            TFrmWarn notice;
            look(&notice);
        } else {
            // The wait has to be set up before a dialog is opened: its callback measures the
            // window and then closes it, which lets the call below return.
            WhenModalOf(&scope, nullptr, [&](QWidget* w) {
                look(w);
                w->close();
            });
            if (window == "overwrite question") ConfirmOverwrite(&host_, QStringLiteral("/tmp/prog.dat"));
            if (window == "time dialog") ShowTimeDialog(&host_, QStringLiteral("③時間設定"), value);
            if (window == "count dialog") ShowRepeatDialog(&host_, value);
            if (window == "listing") ShowListing(&host_, kerumina::MenuBytes{});
            if (window == "long listing")
                ShowListing(&host_, kerumina::EncodeMenus(kerumina::testing::FullProgram()));
            if (window == "about box") ShowAboutBox(&host_);
        }
        // found also stays false if no dialog came up, so such a row stops here instead of
        // comparing an empty rectangle.
        QVERIFY2(found, qPrintable(window + " has no " + control));
        QCOMPARE(seen, geometry);
    }

private:
    QMainWindow host_;
};

QTEST_MAIN(TestLayout)
#include "tst_layout.moc"
