#include <algorithm>

#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTimer>
#include <QWheelEvent>
#include <QtTest>

#include "files/programfile.h"
#include "tests/transfer/programs.h"
#include "ui/MainFrm.h"
#include "ui/support/ZoomMap.h"
#include "ui/transfer/TransferCommand.h"
#include "ui/windows/SimFrm.h"
#include "ui/windows/WarnFrm.h"

using namespace kerumina;

namespace {

// sensor reference; repeat 255 x (left turn until the right sensor sees black,
// right turn until it sees white, forward 0.5 s): a line follower built in the editor.
EditorState LineFollower() {
    // Step 0 lies before the repeat start of step 1, so the sensor reference is set once, while
    // steps 1 to 3 run again until the marker at 4 closes the loop. In step 3 the value 5 stands
    // for tenths of a second, giving the 0.5 s forward.
    EditorState state = MakeStartupState();
    state.repeatLabel.value = 255;
    testing::SetStep(state, kMenuMain, 0, {kBlockedCode, kBlockedCode, kSensorReferenceCode, 0});
    testing::SetStep(state, kMenuMain, 1, {kRepeatStartCode, kLeftTurnCode, SensorItemCode(7), 0});
    testing::SetStep(state, kMenuMain, 2, {kEmptyCode, kRightTurnCode, SensorItemCode(6), 0});
    testing::SetStep(state, kMenuMain, 3, {kEmptyCode, kForwardCode, TimeItemCode(0), 5});
    testing::SetMarker(state, 4, kRepeatCode);
    return state;
}

// Steps the editor to `percent` with 拡大, as a user would.
void ZoomWith(TFrmMain& main, int percent) {
    main.controls().ZoomReset1->trigger();
    while (main.state().view.zoom.percent < percent) main.controls().ZoomIn1->trigger();
    QCOMPARE(main.state().view.zoom.percent, percent);
}

// The car's start after a press at a design point, a drag by a design offset
// and a turn of the wheel, in a window opened at `percent`.
Pose PlacedAt(int percent, QPoint designPress, QPoint designDrag) {
    TFrmMain main;
    ZoomWith(main, percent);
    TFrmSim window(EncodeMenus(LineFollower()), &main);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) return {};
    const QPoint press = Zoomed(designPress);
    const QPoint to = Zoomed(designPress + designDrag);
    QTest::mousePress(window.TrackView, Qt::LeftButton, {}, press);
    QTest::mouseMove(window.TrackView, to);
    QTest::mouseRelease(window.TrackView, Qt::LeftButton, {}, to);
    QWheelEvent turn(QPointF(to), window.TrackView->mapToGlobal(QPointF(to)), {}, QPoint(0, 120), Qt::NoButton, {},
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(window.TrackView, &turn);
    const Pose placed = window.sim().pose();
    main.controls().ZoomReset1->trigger();  // the zoom is kept in the settings
    return placed;
}

}  // namespace

class TestSimFrm : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    // A test that failed half-way leaves no zoom behind in the settings.
    void cleanup() {
        if (UiZoom().percent == kZoomDesignPercent) return;
        TFrmMain main;
        main.controls().ZoomReset1->trigger();
    }

    void menuItemFollowsTheTransferCommand() {
        TFrmMain window;
        const QList<QAction*> actions = window.controls().Perform1->actions();
        QCOMPARE(actions.size(), 2);
        QCOMPARE(actions[0], window.controls().DataSend1);
        QCOMPARE(actions[1], window.controls().Simulate1);
        QCOMPARE(window.controls().Simulate1->text(), QStringLiteral("シミュレーション (&S)"));
    }

    // The window opens modally on the live program and leaves it as it was.
    void opensOnTheLiveProgramAndChangesNothing() {
        TFrmMain window;
        window.session().stateForSetUp() = testing::WorkedExample();
        window.syncView();
        const auto before = ProgramFileBytes(window.state());
        const int snapshots = window.state().snapshotCount;

        QPointer<TFrmSim> seen;
        int rows = -1;
        QTimer::singleShot(0, this, [&] {
            seen = qobject_cast<TFrmSim*>(QApplication::activeModalWidget());
            if (!seen) return;
            rows = seen->ListBox1->count();
            QTest::mouseClick(seen->StepButton, Qt::LeftButton);
            QTest::mouseClick(seen->StepButton, Qt::LeftButton);
            seen->close();
        });
        window.controls().Simulate1->trigger();
        QVERIFY(!seen);         // destroyed on return
        QCOMPARE(rows, 3 + 5);  // three headings, the five entries of MenuMain
        QCOMPARE(ProgramFileBytes(window.state()), before);
        QCOMPARE(window.state().snapshotCount, snapshots);
    }

    void doesNothingWhileATransferRuns() {
        TFrmMain window;
        window.session().stateForSetUp() = testing::WorkedExample();
        window.syncView();
        window.controls().DataSend1->trigger();
        // The notice is modal, yet the trigger has already returned with it on screen, so it can
        // be answered here directly without a timer.
        auto* notice = qobject_cast<TFrmWarn*>(QApplication::activeModalWidget());
        QVERIFY(notice);
        QTest::mouseClick(notice->FlatButton1, Qt::LeftButton);
        QVERIFY(window.transfer()->isRunning());

        // If the simulator did open, this closes it, so the test fails on the flag instead of
        // blocking in the trigger. The short wait afterwards lets the timer fire when the trigger
        // returns at once.
        bool opened = false;
        QTimer::singleShot(0, this, [&] {
            if (auto* sim = qobject_cast<TFrmSim*>(QApplication::activeModalWidget())) {
                opened = true;
                sim->close();
            }
        });
        window.controls().Simulate1->trigger();
        QTest::qWait(20);
        QVERIFY(!opened);
        // The abort is only a request, so the test waits for the transfer to end before the window
        // is destroyed.
        window.transfer()->setAbortFlag();
        QTRY_VERIFY(!window.transfer()->isRunning());
    }

    // Each click on ステップ runs to the start of the next entry and selects its line.
    void stepSelectsTheRunningEntry() {
        const MenuBytes menus = EncodeMenus(testing::WorkedExample());
        TFrmSim window(menus);
        window.useTrack(BuiltInTrack("box"));  // white all over: the right turn of entry 2 goes on
        // Times are those at which an entry starts: entry 0 takes 0.2 s and entry 1 takes 1.0 s,
        // so the third click stops at 1.2 s.
        const struct {
            int entry;
            double seconds;
            const char* words;
        } steps[] = {{0, 0.0, "センサ－基準の設定"}, {1, 0.2, "前進"}, {2, 1.2, "右折"}};
        for (const auto& step : steps) {
            QTest::mouseClick(window.StepButton, Qt::LeftButton);
            QCOMPARE(window.sim().seconds(), step.seconds);
            const int row = window.rowOf({kMenuMain, step.entry});
            QVERIFY(row >= 0);
            QCOMPARE(window.ListBox1->currentRow(), row);
            QVERIFY2(window.ListBox1->currentItem()->text().contains(QString::fromUtf8(step.words)),
                     qPrintable(window.ListBox1->currentItem()->text()));
        }
    }

    // The menu headings of the listing cannot be selected, yet they read in
    // the list's text colour rather than greyed out like a disabled row.
    void headingsReadLikeText() {
        const MenuBytes menus = EncodeMenus(testing::WorkedExample());
        TFrmSim window(menus);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QListWidget* list = window.ListBox1;
        const QImage shot = list->viewport()->grab().toImage();
        const qreal ratio = shot.devicePixelRatio();
        int headings = 0;
        for (int row = 0; row < list->count(); ++row) {
            QListWidgetItem* item = list->item(row);
            if (item->flags() & Qt::ItemIsSelectable) continue;
            ++headings;
            // Clipped to the viewport so that no pixel outside the image is read; a heading
            // scrolled out of view fails here.
            const QRect rect = list->visualItemRect(item) & list->viewport()->rect();
            QVERIFY2(!rect.isEmpty(), qPrintable(item->text() + " is in view"));
            int darkest = 255;
            for (int y = int(rect.top() * ratio); y < int((rect.bottom() + 1) * ratio); ++y)
                for (int x = int(rect.left() * ratio); x < int((rect.right() + 1) * ratio); ++x)
                    darkest = std::min(darkest, shot.pixelColor(x, y).lightness());
            QVERIFY2(darkest < 100, qPrintable(item->text() + " is drawn no darker than " + QString::number(darkest)));
        }
        // Without this count the test would pass if no row were recognised as a heading.
        QCOMPARE(headings, 3);
    }

    void runAndPauseAndReset() {
        const MenuBytes menus = EncodeMenus(LineFollower());
        TFrmSim window(menus);
        window.show();
        QTest::mouseClick(window.Speed4, Qt::LeftButton);
        QTest::mouseClick(window.RunButton, Qt::LeftButton);
        QVERIFY(window.running());
        QTRY_VERIFY(window.sim().seconds() > 0.5);
        QTest::mouseClick(window.PauseButton, Qt::LeftButton);
        QVERIFY(!window.running());
        // The event loop runs for 50 ms after the pause, so a timer still driving the simulation
        // would show up as a changed tick count.
        const auto ticks = window.sim().ticks();
        QTest::qWait(50);
        QCOMPARE(window.sim().ticks(), ticks);

        QTest::mouseClick(window.ResetButton, Qt::LeftButton);
        QCOMPARE(window.sim().ticks(), 0);
        QVERIFY(window.sim().trace().empty());
        // No track was chosen, so the window is on its default, the oval.
        QCOMPARE(window.sim().pose(), BuiltInTrack("oval").startPose);
    }

    // The car is dragged to its start before a run, and only then.
    void dragPlacesTheCarBeforeARun() {
        const MenuBytes menus = EncodeMenus(LineFollower());
        TFrmSim window(menus);
        window.resize(1000, 600);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const Pose start = window.sim().pose();
        const QPoint at = window.TrackView->toWidget(start.x, start.y).toPoint();
        QTest::mousePress(window.TrackView, Qt::LeftButton, {}, at);
        QTest::mouseMove(window.TrackView, at + QPoint(40, -30));
        QTest::mouseRelease(window.TrackView, Qt::LeftButton, {}, at + QPoint(40, -30));
        // Subtracting the floor point of the widget's origin leaves only the drag's length in
        // floor units. The tolerance of 2.0 absorbs the rounding to whole pixels.
        const QPointF moved = window.TrackView->toFloor(QPointF(40, -30)) - window.TrackView->toFloor(QPointF(0, 0));
        QVERIFY(std::abs(window.sim().pose().x - (start.x + moved.x())) < 2.0);
        QVERIFY(std::abs(window.sim().pose().y - (start.y + moved.y())) < 2.0);

        // Once the run has begun the car stays where the run put it.
        QTest::mouseClick(window.StepButton, Qt::LeftButton);
        // The first click stops at the start of entry 0; this second one runs that entry, so the
        // simulation is past its beginning.
        QTest::mouseClick(window.StepButton, Qt::LeftButton);
        const Pose running = window.sim().pose();
        const QPoint now = window.TrackView->toWidget(running.x, running.y).toPoint();
        // Pressed right on the car, so a drag that was still allowed would take hold of it; the
        // pose is then compared without tolerance.
        QTest::mousePress(window.TrackView, Qt::LeftButton, {}, now);
        QTest::mouseMove(window.TrackView, now + QPoint(60, 0));
        QTest::mouseRelease(window.TrackView, Qt::LeftButton, {}, now + QPoint(60, 0));
        QCOMPARE(window.sim().pose(), running);
    }

    // The window, its track view and its font grow with the zoom.
    void opensAtTheZoom_data() {
        QTest::addColumn<int>("percent");
        for (const int percent : {100, 200}) QTest::addRow("%d %%", percent) << percent;
    }
    void opensAtTheZoom() {
        QFETCH(int, percent);
        TFrmMain main;
        ZoomWith(main, percent);
        TFrmSim window(EncodeMenus(LineFollower()), &main);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const Zoom zoom{percent};
        QCOMPARE(window.size(),
                 QSize(Zoomed(TFrmSim::kDesignSize.width(), zoom), Zoomed(TFrmSim::kDesignSize.height(), zoom)));
        QCOMPARE(window.TrackView->size(), QSize(Zoomed(SimTrackView::kDesignSize.width(), zoom),
                                                 Zoomed(SimTrackView::kDesignSize.height(), zoom)));
        QCOMPARE(window.ListBox1->font().pixelSize(), Zoomed(12, zoom));
        QCOMPARE(window.RunButton->font().pixelSize(), Zoomed(12, zoom));
        // The car is drawn where the hit test looks for it: its centre's pixel is the car's colour.
        const Pose start = window.sim().pose();
        const QImage shown = window.TrackView->grab().toImage();
        const QPoint centre = window.TrackView->toWidget(start.x, start.y).toPoint() * shown.devicePixelRatio();
        const QColor car = shown.pixelColor(centre);
        QVERIFY2(car.red() > car.blue() + 80 && car.green() > car.blue() + 60, qPrintable(car.name()));  // yellow
        main.controls().ZoomReset1->trigger();
    }

    // A press on the car at 200 % places and turns it as the same press at 100 %.
    void placingTheCarIsTheSameAtEachZoom() {
        QPoint designPress;
        {
            TFrmSim window(EncodeMenus(LineFollower()));
            const Pose start = window.sim().pose();
            designPress = window.TrackView->toWidget(start.x, start.y).toPoint();  // at 100 %: design pixels
        }
        const QPoint drag(37, -23);
        const Pose atDesign = PlacedAt(100, designPress, drag);
        const Pose at200 = PlacedAt(200, designPress, drag);
        QVERIFY(atDesign.x != BuiltInTrack("oval").startPose.x);  // the press found the car
        QCOMPARE(at200.x, atDesign.x);
        QCOMPARE(at200.y, atDesign.y);
        QCOMPARE(at200.heading, atDesign.heading);
        QVERIFY(atDesign.heading != BuiltInTrack("oval").startPose.heading);  // and the wheel turned it
    }

    // The window drives the same core as kerumina-cli simulate: the same trace.
    void windowRunMatchesTheHeadlessRun() {
        const MenuBytes menus = EncodeMenus(LineFollower());
        TFrmSim window(menus);
        window.advance(1'000'000);
        QVERIFY(window.sim().finished());

        // Track and start pose must equal the window's defaults, or the two traces would differ
        // for reasons other than the core.
        const Track oval = BuiltInTrack("oval");
        RobotSim headless(menus, oval, oval.startPose);
        headless.run();
        QCOMPARE(window.sim().trace(), headless.trace());
        QCOMPARE(window.ListBox1->selectedItems().size(), 0);  // the run is over: nothing runs
    }
};

QTEST_MAIN(TestSimFrm)
#include "tst_simfrm.moc"
