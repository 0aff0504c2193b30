// The grid has one scroll position: whatever the user does, the scroll box
// shows what the core holds and what the flat bar says.
#define QTEST_QPA_MOUSE_HANDLING
#include <functional>

#include <QApplication>
#include <QScrollBar>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QWheelEvent>

#include "model/tabrules.h"
#include "ui/widgets/FlatTab.h"
#include "ui/widgets/GridScrollBox.h"
#include "tests/ui/mainwindowtest.h"
#include "ui/MainFrm.h"
#include "ui/widgets/FlatScrollbar.h"

using namespace kerumina;

namespace {

using Way = std::function<void(TFrmMain*)>;

void Wheel(TFrmMain* window, QPoint angle, QPoint pixel = {}, const char* over = "KepImg205") {
    QWidget* cell = window->findChild<QWidget*>(over);
    const QPointF pos(20, 20);
    QWheelEvent event(pos, cell->mapToGlobal(pos), pixel, angle, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
    // As the platform delivers it: a cell does not take it, so it goes on to its parents.
    QSpontaneKeyEvent::setSpontaneous(&event);
    qApp->notify(cell, &event);  // sendEvent would make it an application-made event
}

void Key(QWidget* target, Qt::Key key) { QTest::keyClick(target, key); }
QWidget* Focused(TFrmMain* window) { return QApplication::focusWidget() ? QApplication::focusWidget() : window; }

}  // namespace

class TestGridScroll : public MainWindowTest {
    Q_OBJECT

private slots:
    void init() {
        MainWindowTest::init();
        QApplication::setActiveWindow(window_);
        // From the middle, so a move either way would show.
        window_->controls().FlatScrollbar1->setValue(300);
    }

    void onePositionWhateverScrolls_data() {
        QTest::addColumn<Way>("way");
        QTest::addColumn<bool>("scrolls");  // whether this way moves the grid at all

        const std::pair<Qt::Key, const char*> keys[] = {
            {Qt::Key_Left, "Left"},     {Qt::Key_Right, "Right"},       {Qt::Key_Up, "Up"},     {Qt::Key_Down, "Down"},
            {Qt::Key_PageUp, "PageUp"}, {Qt::Key_PageDown, "PageDown"}, {Qt::Key_Home, "Home"}, {Qt::Key_End, "End"},
        };
        for (const auto& [key, name] : keys) {
            const Qt::Key k = key;
            QTest::addRow("%s to the focused widget", name) << Way([k](TFrmMain* w) { Key(Focused(w), k); }) << false;
            for (const char* box : {"ScrollBox1", "ScrollBox2", "ScrollBox3", "ScrollBox1Area"}) {
                const QString target = QString::fromLatin1(box);
                QTest::addRow("%s to %s", name, box)
                    << Way([k, target](TFrmMain* w) { Key(w->findChild<QWidget*>(target), k); }) << false;
            }
        }
        QTest::newRow("vertical wheel down") << Way([](TFrmMain* w) { Wheel(w, {0, -120}); }) << true;
        QTest::newRow("vertical wheel up") << Way([](TFrmMain* w) { Wheel(w, {0, 120}); }) << true;
        QTest::newRow("horizontal wheel left") << Way([](TFrmMain* w) { Wheel(w, {120, 0}); }) << true;
        QTest::newRow("horizontal wheel right") << Way([](TFrmMain* w) { Wheel(w, {-120, 0}); }) << true;
        QTest::newRow("three thirds of a notch") << Way([](TFrmMain* w) {
            for (int i = 0; i < 3; ++i) Wheel(w, {0, -40});
        }) << true;
        QTest::newRow("touchpad pixels across") << Way([](TFrmMain* w) { Wheel(w, {-30, 0}, {-37, 0}); }) << true;
        QTest::newRow("touchpad pixels down") << Way([](TFrmMain* w) { Wheel(w, {0, -30}, {2, -25}); }) << true;
        QTest::newRow("wheel over the flat bar")
            << Way([](TFrmMain* w) { Wheel(w, {0, -120}, {}, "FlatScrollbar1"); }) << true;
        QTest::newRow("focus to a cell out of view")
            << Way([](TFrmMain* w) { w->findChild<QWidget*>("KepImg2023")->setFocus(Qt::OtherFocusReason); }) << false;
        QTest::newRow("focus to a half-shown cell")
            << Way([](TFrmMain* w) { w->findChild<QWidget*>("KepImg3012")->setFocus(Qt::MouseFocusReason); }) << false;
        // The grid's focus starts on Step 1, out of view at 300: Tab into the
        // grid scrolls to it through the flat bar.
        QTest::newRow("Tab and Shift+Tab") << Way([](TFrmMain* w) {
            for (int i = 0; i < 6; ++i) Key(Focused(w), Qt::Key_Tab);
            for (int i = 0; i < 6; ++i) QTest::keyClick(Focused(w), Qt::Key_Tab, Qt::ShiftModifier);
        }) << true;
        QTest::newRow("click on a cell") << Way([](TFrmMain* w) {
            QTest::mouseClick(w->findChild<QWidget*>("KepImg206"), Qt::LeftButton, {}, QPoint(50, 20));
        }) << false;
        QTest::newRow("flat bar moved") << Way([](TFrmMain* w) { w->controls().FlatScrollbar1->setValue(700); }) << true;
        QTest::newRow("flat bar paged") << Way([](TFrmMain* w) {
            w->controls().FlatScrollbar1->triggerAction(QAbstractSlider::SliderPageStepSub);
        }) << true;
        QTest::newRow("flat bar past the box's end")
            << Way([](TFrmMain* w) { w->controls().FlatScrollbar1->setValue(1174); }) << true;
        QTest::newRow("another menu and back") << Way([](TFrmMain* w) {
            w->controls().FlatTab2->setTabIndex(2);
            Wheel(w, {0, -120});
            w->controls().FlatTab2->setTabIndex(0);
        }) << false;
    }
    void onePositionWhateverScrolls() {
        QFETCH(Way, way);
        QFETCH(bool, scrolls);
        const int before = window_->state().menus[0].scrollPos;
        way(window_);
        QCoreApplication::processEvents();

        const auto* box = window_->findChild<GridScrollBox*>("ScrollBox1");
        const int core = window_->state().menus[0].scrollPos;
        QCOMPARE(box->offset(), core);
        QCOMPARE(core, std::min(window_->controls().FlatScrollbar1->value(), ScrollLimit(kMenuMain)));
        QCOMPARE(window_->state().view.gridScrollbar.position, window_->controls().FlatScrollbar1->value());
        QCOMPARE(core != before, scrolls);
        // The sub menus' boxes stay where their own positions say.
        for (int m = 1; m < kMenuCount; ++m)
            QCOMPARE(window_->controls().ScrollBoxes[m]->offset(), window_->state().menus[m].scrollPos);
    }

    // A wheel notch moves the flat bar by one Step, parts of a notch by as
    // much of a Step, a touchpad by its pixels; nothing moves during a drag.
    void wheelStepsAndStillness() {
        QScrollBar* bar = window_->controls().FlatScrollbar1;
        Wheel(window_, {0, -120 * 4});
        QCOMPARE(bar->value(), 300 + 4 * 71);
        Wheel(window_, {120, 0});
        QCOMPARE(bar->value(), 300 + 3 * 71);
        for (int i = 0; i < 3; ++i) Wheel(window_, {0, -40});  // a third of a notch each
        QCOMPARE(bar->value(), 300 + 4 * 71);
        Wheel(window_, {0, 0}, {-50, 0});
        QCOMPARE(bar->value(), 300 + 4 * 71 + 50);
        Wheel(window_, {0, 120}, {}, "FlatScrollbar1");  // the bar itself scrolls as the grid does
        QCOMPARE(bar->value(), 300 + 3 * 71 + 50);

        const QWidget* item = window_->findChild<QWidget*>("FlatImage1");
        QWidget* client = window_->centralWidget();
        const QPoint press = item->mapTo(client, QPoint(20, 20));
        QTest::mousePress(client, Qt::LeftButton, {}, press);
        QTest::mouseMove(client, press + QPoint(15, 0));
        QVERIFY(window_->dragState().dragging);
        const int during = bar->value();
        Wheel(window_, {0, -120 * 5});
        Wheel(window_, {0, 0}, {-40, 0});
        QCOMPARE(bar->value(), during);
        QCOMPARE(window_->state().menus[0].scrollPos, during);
        QTest::mouseRelease(client, Qt::LeftButton, {}, press + QPoint(15, 0));
    }

private:
};

QTEST_MAIN(TestGridScroll)
#include "tst_gridscroll.moc"
