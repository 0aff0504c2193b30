// The window at other zooms: a drag still lands on the Step it is dropped
// on, 画面に合わせる fits the screen, the zoom comes back after a restart and
// the transfer's patches keep their size on the screen. Registered for
// offscreen screens of several sizes and pixel ratios (tests/ui/screens: the
// sizes in device-independent pixels).
#define QTEST_QPA_MOUSE_HANDLING
#include <chrono>

#include <QAction>
#include <QApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include "model/geometry.h"
#include "model/palette.h"
#include "model/placement.h"
#include "model/tabrules.h"
#include "tests/ui/mainwindowtest.h"
#include "tests/ui/uitest.h"
#include "ui/MainFrm.h"
#include "ui/transfer/TransferCommand.h"
#include "ui/widgets/GridScrollBox.h"
#include "ui/windows/WarnFrm.h"

using namespace kerumina;
using namespace std::chrono_literals;

namespace {

// Steps the window to `percent` with 拡大 and 縮小, as a user would.
void ZoomWith(TFrmMain& window, int percent) {
    window.controls().ZoomReset1->trigger();
    while (window.state().view.zoom.percent < percent) window.controls().ZoomIn1->trigger();
    QCOMPARE(window.state().view.zoom.percent, percent);
}

TFrmWarn* OpenNotice() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* notice = qobject_cast<TFrmWarn*>(w); notice && notice->isVisible()) return notice;
    return nullptr;
}

}  // namespace

class TestZoom : public MainWindowTest {
    Q_OBJECT

private slots:
    void cleanup() {
        window_->controls().ZoomReset1->trigger();  // the next window starts at the design's size
        MainWindowTest::cleanup();
    }

    // Forward dragged onto each Step in turn, the grid scrolled to show it:
    // the outlined target during the drag and the drop are that Step.
    void dragLandsOnEachStep_data() {
        QTest::addColumn<int>("percent");
        for (const int percent : {100, 150, 250}) QTest::addRow("%d %%", percent) << percent;
    }
    void dragLandsOnEachStep() {
        QFETCH(int, percent);
        ZoomWith(*window_, percent);
        QWidget* client = window_->centralWidget();
        QCOMPARE(client->size(), QSize(Zoomed(901, {percent}), Zoomed(507, {percent})));
        const QWidget* item = window_->findChild<QWidget*>("FlatImage1");
        for (int s = 0; s < kMaxSteps; ++s) {
            window_->session().scrollGrid(std::max(0, grid::StepX(s) - grid::StepX(0) - grid::kStepPitch));
            window_->syncView();
            const QWidget* cell = window_->findChild<QWidget*>(QStringLiteral("KepImg20%1").arg(s));
            QVERIFY(cell->isVisibleTo(window_));
            const QPoint itemTopLeft = item->mapTo(client, QPoint(0, 0));
            const QPoint press = itemTopLeft + item->rect().center();
            QTest::mousePress(client, Qt::LeftButton, {}, press);
            const QPoint start = press + QPoint(Zoomed(15, {percent}), 0);
            QTest::mouseMove(client, start);
            QVERIFY(window_->dragState().dragging);
            // The panel (grabbed where the drag started) one design pixel inside the cell.
            const QPoint aim = cell->mapTo(client, QPoint(0, 0)) + QPoint(1, 1) * percent / 100 + (start - itemTopLeft);
            QTest::mouseMove(client, aim);
            const DropTarget& target = window_->state().dropTarget;
            QVERIFY2(target.valid() && target.step == s && target.row == Row::Action,
                     qPrintable(QStringLiteral("Step %1 aimed, %2 outlined").arg(s + 1).arg(target.step + 1)));
            QTest::mouseRelease(client, Qt::LeftButton, {}, aim);
            QCOMPARE(window_->state().menus[kMenuMain].actions[static_cast<std::size_t>(s)].code, kForwardCode);
        }
    }

    // 画面に合わせる: the largest step at which the whole window, its frame
    // included, lies in the screen's available area.
    void fitsTheScreen() {
        window_->controls().ZoomIn1->trigger();
        window_->controls().ZoomFit1->trigger();
        QTest::qWait(50);
        const QRect available = window_->screen()->availableGeometry();
        const QSize frame = window_->frameGeometry().size();
        QVERIFY2(frame.width() <= available.width() && frame.height() <= available.height(),
                 qPrintable(QStringLiteral("%1 x %2 in %3 x %4")
                                .arg(frame.width())
                                .arg(frame.height())
                                .arg(available.width())
                                .arg(available.height())));
        const Zoom fit = window_->state().view.zoom;
        // The next step would not fit.
        if (fit.percent < kZoomSteps.back()) {
            window_->controls().ZoomIn1->trigger();
            QTest::qWait(50);
            const QSize larger = window_->frameGeometry().size();
            QVERIFY(larger.width() > available.width() || larger.height() > available.height());
        }
        if (available.width() == 1024) QCOMPARE(fit.percent, 100);  // 125 % is 1126 wide
        if (available.width() < 901) QVERIFY(fit.percent < 100);     // smaller than the design
    }

    // Whatever zoom was kept, a new window opens inside the screen's available area.
    void opensWithinTheScreen() {
        while (window_->state().view.zoom.percent < kZoomSteps.back()) window_->controls().ZoomIn1->trigger();
        delete window_;
        window_ = new TFrmMain;
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_));
        const QRect available = window_->screen()->availableGeometry();
        const QSize frame = window_->frameGeometry().size();
        QVERIFY2(frame.width() <= available.width() && frame.height() <= available.height(),
                 qPrintable(QStringLiteral("%1 x %2 at %3 % in %4 x %5")
                                .arg(frame.width())
                                .arg(frame.height())
                                .arg(window_->state().view.zoom.percent)
                                .arg(available.width())
                                .arg(available.height())));
    }

    // Maximized, the zoom fits the screen; back to normal, it is what it was.
    void maximizeFits() {
        window_->showMaximized();
        QTRY_VERIFY(window_->isMaximized());
        const int fit = window_->state().view.zoom.percent;
        window_->showNormal();
        QTRY_COMPARE(window_->state().view.zoom.percent, 100);
        window_->controls().ZoomFit1->trigger();
        QCOMPARE(window_->state().view.zoom.percent, fit);
    }

    // Kept in the settings file: a new window opens at it (when the screen holds it).
    void zoomComesBackAfterARestart() {
        window_->controls().ZoomFit1->trigger();
        const int fit = window_->state().view.zoom.percent;
        window_->controls().ZoomReset1->trigger();
        window_->controls().ZoomIn1->trigger();  // 125 %, kept
        delete window_;
        window_ = new TFrmMain;
        // A screen too small for it opens the window at the step it holds.
        const int expected = std::min(fit, 125);
        QCOMPARE(window_->state().view.zoom.percent, expected);
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_));
        QCOMPARE(window_->centralWidget()->width(), Zoomed(901, {expected}));
    }

    // Ctrl + wheel zooms; the wheel alone scrolls the grid.
    void ctrlWheelZooms() {
        GridScrollBox* box = window_->controls().ScrollBoxes[kMenuMain];
        const QPoint at = box->rect().center();
        QWheelEvent plain(at, box->mapToGlobal(at), {}, {0, -120}, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(box, &plain);
        QCOMPARE(window_->state().view.zoom.percent, 100);
        QCOMPARE(window_->state().menus[kMenuMain].scrollPos, grid::kStepPitch);
        QWheelEvent up(at, box->mapToGlobal(at), {}, {0, 120}, Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase,
                       false);
        QApplication::sendEvent(box, &up);
        QCOMPARE(window_->state().view.zoom.percent, 125);
        QCOMPARE(window_->state().menus[kMenuMain].scrollPos, grid::kStepPitch);
    }

    // The robot's sensors do not grow: the patches and the space between
    // them have as many device pixels at 200 % as at 100 %.
    void patchesKeepTheirSizeOnTheScreen() {
        QVERIFY(DropInStep(window_->session().stateForSetUp(), kForwardCode));
        window_->syncView();
        const auto measure = [this] {
            window_->transfer()->setTickForTesting(200us);
            QRect clock, data;
            QObject::connect(window_->transfer(), &TransferCommand::tickShown, window_, [&] {
                if (!clock.isNull()) return;
                clock = window_->findChild<QWidget*>("Shape4")->geometry();
                data = window_->findChild<QWidget*>("Shape5")->geometry();
            });
            QSignalSpy finished(window_->transfer(), &TransferCommand::finished);
            window_->controls().DataSend1->trigger();
            TFrmWarn* notice = OpenNotice();
            if (!notice) return QList<int>{};
            notice->FlatButton1->click();
            if (!finished.wait(20000)) return QList<int>{};
            const qreal dpr = window_->devicePixelRatioF();
            const auto device = [dpr](int length) { return qRound(length * dpr); };
            return QList<int>{device(clock.width()), device(clock.height()), device(data.top() - clock.top())};
        };
        const QList<int> design = measure();
        const qreal dpr = window_->devicePixelRatioF();
        QCOMPARE(design, (QList<int>{qRound(110 * dpr), qRound(109 * dpr), qRound(100 * dpr)}));
        ZoomWith(*window_, 200);
        QCOMPARE(measure(), design);
    }
};

QTEST_MAIN(TestZoom)
#include "tst_zoom.moc"
