// The flat scroll bars and the carrying of an item as a keyboard user and a
// screen reader meet them: each key on each bar, the wheel while the keys
// carry an item, and the names and descriptions a reader hears.
#include <QStatusBar>
#include <QApplication>
#include <QTest>
#include <QWheelEvent>

#include "model/tabrules.h"
#include "tests/ui/mainwindowtest.h"
#include "ui/widgets/FlatImage.h"
#include "ui/widgets/GridScrollBox.h"
#include "ui/MainFrm.h"
#include "ui/widgets/FlatScrollbar.h"
#include "ui/transfer/TransferPanel.h"

using namespace kerumina;

namespace {

void Wheel(QWidget* over, QPoint angle) {
    const QPointF pos(10, 8);
    QWheelEvent event(pos, over->mapToGlobal(pos), {}, angle, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&event);
    qApp->notify(over, &event);  // as the platform delivers it, so it goes on to the parents
}

}  // namespace

class TestKeyboardReader : public MainWindowTest {
    Q_OBJECT

private slots:
    void init() {
        MainWindowTest::init();
        QApplication::setActiveWindow(window_);
        QTRY_VERIFY(window_->isActiveWindow());
    }

    // Left/Up lower, Right/Down raise; the grid's bar by a Step, the transfer
    // position's by its single step; pages and ends as the bars set them.
    void barKeys_data() {
        QTest::addColumn<int>("bar");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("value");
        const int end1 = ScrollLimit(kMenuMain) + 53;  // 1174
        const struct {
            const char* name;
            int bar, from;
            Qt::Key key;
            int value;
        } cases[] = {
            {"grid Right", 1, 30, Qt::Key_Right, 101},  {"grid Down", 1, 30, Qt::Key_Down, 101},
            {"grid Left", 1, 142, Qt::Key_Left, 71},    {"grid Up", 1, 142, Qt::Key_Up, 71},
            {"grid Left at 0", 1, 0, Qt::Key_Left, 0},  {"grid Right near end", 1, 1150, Qt::Key_Right, end1},
            // A page is the 8 Steps that fit in the box; the position moves by a tenth.
            {"grid PageDown", 1, 0, Qt::Key_PageDown, 568}, {"grid PageUp", 1, 700, Qt::Key_PageUp, 132},
            {"grid PageUp near 0", 1, 100, Qt::Key_PageUp, 0},
            {"grid Home", 1, 500, Qt::Key_Home, 0},     {"grid End", 1, 0, Qt::Key_End, end1},
            {"position Right", 2, 0, Qt::Key_Right, 1}, {"position Down", 2, 5, Qt::Key_Down, 6},
            {"position Left", 2, 5, Qt::Key_Left, 4},   {"position Up", 2, 5, Qt::Key_Up, 4},
            {"position Left at 0", 2, 0, Qt::Key_Left, 0}, {"position PageDown", 2, 5, Qt::Key_PageDown, 15},
            {"position PageUp", 2, 50, Qt::Key_PageUp, 40}, {"position PageUp near 0", 2, 5, Qt::Key_PageUp, 0}, {"position Home", 2, 50, Qt::Key_Home, 0},
            {"position End", 2, 50, Qt::Key_End, 100},
        };
        for (const auto& c : cases) QTest::newRow(c.name) << c.bar << c.from << static_cast<int>(c.key) << c.value;
    }
    void barKeys() {
        QFETCH(int, bar);
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(int, value);
        FlatScrollbar* scrollbar = bar == 1 ? window_->controls().FlatScrollbar1 : window_->controls().FlatPanel3->FlatScrollbar2;
        scrollbar->setValue(from);
        scrollbar->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(scrollbar->hasFocus());
        QTest::keyClick(scrollbar, static_cast<Qt::Key>(key));
        QCOMPARE(scrollbar->value(), value);
        if (bar == 1) {  // the grid shows what the bar says
            QCOMPARE(window_->controls().ScrollBoxes[kMenuMain]->offset(), std::min(value, ScrollLimit(kMenuMain)));
            QCOMPARE(window_->state().menus[kMenuMain].scrollPos, std::min(value, ScrollLimit(kMenuMain)));
        } else {  // the pictures move apart symmetrically
            QCOMPARE(window_->state().view.transferPosition, value);
            QCOMPARE(window_->controls().FlatPanel3->FlatImage37->y(), 120 - value);
            QCOMPARE(window_->controls().FlatPanel3->FlatImage38->y(), 220 + value);
        }
    }

    // The keys reach the bars through Tab, and a focused bar shows the blue frame at its edge.
    void barsAreTabStopsWithAFocusFrame() {
        for (FlatScrollbar* bar : {window_->controls().FlatScrollbar1, window_->controls().FlatPanel3->FlatScrollbar2}) {
            QVERIFY(bar->focusPolicy() & Qt::TabFocus);
            bar->setFocus(Qt::TabFocusReason);
            QTRY_VERIFY(bar->hasFocus());
            const QImage focused = bar->grab().toImage();
            QCOMPARE(QColor(focused.pixel(focused.width() / 2, 0)), QColor(0, 90, 220));
            window_->findChild<QWidget*>("FlatImage1")->setFocus();
            QTRY_VERIFY(!bar->hasFocus());
            const QImage plain = bar->grab().toImage();
            QVERIFY(QColor(plain.pixel(plain.width() / 2, 0)) != QColor(0, 90, 220));
        }
    }

    void barsHaveNamesAndValues() {
        FlatScrollbar* grid = window_->controls().FlatScrollbar1;
        FlatScrollbar* position = window_->controls().FlatPanel3->FlatScrollbar2;
        QCOMPARE(grid->accessibleName(), QStringLiteral("グリッドのスクロール"));
        QCOMPARE(position->accessibleName(), QStringLiteral("転送位置"));
        grid->setValue(0);
        QCOMPARE(grid->accessibleDescription(), QStringLiteral("ステップ 1 から表示"));
        grid->setValue(7 * 71);
        QCOMPARE(grid->accessibleDescription(), QStringLiteral("ステップ 8 から表示"));
        position->setValue(37);
        QCOMPARE(position->accessibleDescription(), QStringLiteral("画像の間隔 37 / 100。ロボットのセンサーの間隔に合わせて、2 つの点滅位置の間隔を調節します"));
    }

    // While the keys carry an item, a wheel over the grid or its bar scrolls
    // nothing: the red frame stays in view where Enter will drop.
    void wheelIsIgnoredWhileCarrying() {
        keys({Qt::Key_Right, Qt::Key_Return, Qt::Key_Right});  // 左折, over action Step 2
        QCOMPARE(focused(), QStringLiteral("KepImg201"));
        const QWidget* frame = window_->findChild<QWidget*>("targetFrame0");
        QVERIFY(frame->isVisible());
        const QRect frameBefore = frame->geometry();
        const int barBefore = window_->controls().FlatScrollbar1->value();
        const int boxBefore = window_->controls().ScrollBoxes[kMenuMain]->offset();
        for (int notch = 0; notch < 6; ++notch) {
            Wheel(window_->findChild<QWidget*>("KepImg205"), {0, -120});
            Wheel(window_->controls().FlatScrollbar1, {0, -120});
        }
        QCOMPARE(window_->controls().FlatScrollbar1->value(), barBefore);
        QCOMPARE(window_->controls().ScrollBoxes[kMenuMain]->offset(), boxBefore);
        QVERIFY(frame->isVisible());
        QCOMPARE(frame->geometry(), frameBefore);
        QCOMPARE(focused(), QStringLiteral("KepImg201"));
        keys({Qt::Key_Return});
        QCOMPARE(window_->state().menus[kMenuMain].actions[1].code, kPaletteItems[1].code);

        // Not carrying any more: the same wheel scrolls the grid again.
        Wheel(window_->findChild<QWidget*>("KepImg205"), {0, -120});
        QCOMPARE(window_->controls().FlatScrollbar1->value(), barBefore + 71);
    }

    // The cell under a carried item says what is carried and whether it may
    // go there; after the drop the palette item names the filled cell.
    void carriedItemIsDescribed() {
        keys({Qt::Key_Return});  // 前進 over action Step 1
        QCOMPARE(focused(), QStringLiteral("KepImg200"));
        QCOMPARE(QApplication::focusWidget()->accessibleDescription(), QStringLiteral("前進を置けます"));
        keys({Qt::Key_Escape, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Return});  // time 1
        QCOMPARE(focused(), QStringLiteral("KepImg300"));
        const QString refused = QStringLiteral("時間① 1.0 秒はここには置けません。条件は、先に動作を置いたステップに置けます");
        QCOMPARE(QApplication::focusWidget()->accessibleDescription(), refused);
        // Dropped anyway: refused, the reason in the status bar, the carry goes on.
        keys({Qt::Key_Return});
        QCOMPARE(focused(), QStringLiteral("KepImg300"));
        QCOMPARE(window_->statusBar()->currentMessage(), QStringLiteral("条件は、先に動作を置いたステップに置けます"));
        QCOMPARE(QApplication::focusWidget()->accessibleDescription(), refused);
        keys({Qt::Key_Escape});
        QCOMPARE(window_->findChild<QWidget*>("KepImg300")->accessibleDescription(), QStringLiteral("条件の欄"));

        keys({Qt::Key_Home, Qt::Key_Return, Qt::Key_Right});
        QCOMPARE(window_->findChild<QWidget*>("KepImg200")->accessibleDescription(), QStringLiteral("動作の欄"));
        QCOMPARE(QApplication::focusWidget()->accessibleDescription(), QStringLiteral("前進を置けます"));
        keys({Qt::Key_Return});
        QCOMPARE(focused(), QStringLiteral("FlatImage1"));
        QCOMPARE(QApplication::focusWidget()->accessibleDescription(),
                 QStringLiteral("置きました: メニュー ステップ 2 動作: 前進"));
        QCOMPARE(window_->findChild<QWidget*>("KepImg201")->accessibleName(), QStringLiteral("メニュー ステップ 2 動作: 前進"));
        QCOMPARE(window_->findChild<QWidget*>("KepImg201")->accessibleDescription(), QStringLiteral("動作の欄"));
    }

private:
    QString focused() const {
        const QWidget* widget = QApplication::focusWidget();
        return widget ? widget->objectName() : QString();
    }
    void keys(const QList<Qt::Key>& presses) {
        for (Qt::Key key : presses) {
            QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window_;
            QTest::keyClick(target, key);
        }
    }
};

QTEST_MAIN(TestKeyboardReader)
#include "tst_keyboard_reader.moc"
