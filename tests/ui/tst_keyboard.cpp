// Composing with the keyboard only: the focus on the palette and in the grid,
// picking an item up and dropping it, the value dialogs, Clear and the
// context menu, the tab switches, the Tab order, the menu shortcuts and
// Escape during a transfer.
#define QTEST_QPA_MOUSE_HANDLING
#include <chrono>
#include <optional>

#include <QApplication>
#include <QFileDialog>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QToolButton>

#include "model/placement.h"
#include "model/record.h"
#include "model/tabrules.h"
#include "tests/ui/mainwindowtest.h"
#include "tests/ui/whenmodal.h"
#include "ui/widgets/FlatImage.h"
#include "ui/widgets/GridScrollBox.h"
#include "ui/MainFrm.h"
#include "ui/widgets/FlatScrollbar.h"
#include "ui/transfer/TransferCommand.h"
#include "ui/windows/WarnFrm.h"

using namespace kerumina;
using namespace std::chrono_literals;

namespace {

struct Press {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};
using Presses = QList<Press>;

}  // namespace

Q_DECLARE_METATYPE(Press)
Q_DECLARE_METATYPE(Presses)

class TestKeyboard : public MainWindowTest {
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }  // the transfer's dump file
    void init() {
        MainWindowTest::init();
        QApplication::setActiveWindow(window_);
        QTRY_VERIFY(window_->isActiveWindow());
    }

    void startsOnForwardWithAVisibleFrame() {
        QCOMPARE(focused(), QStringLiteral("FlatImage1"));
        // The blue frame inside the item's edge, not the red of the target frame.
        const QImage shown = window_->findChild<QWidget*>("FlatImage1")->grab().toImage();
        QCOMPARE(QColor(shown.pixel(3, 27)), QColor(0, 90, 220));
        keys({{Qt::Key_Right}});
        const QImage left = window_->findChild<QWidget*>("FlatImage1")->grab().toImage();
        QVERIFY(QColor(left.pixel(3, 27)) != QColor(0, 90, 220));
    }

    // The worked example, key by key, gives the record the mouse's drops give.
    void workedExampleComposedWithKeysOnly() {
        const Presses presses = {
            {Qt::Key_End},
            {Qt::Key_Return},
            {Qt::Key_Return},  // sensor reference, Step 1
            {Qt::Key_Home},
            {Qt::Key_Return},
            {Qt::Key_Right},
            {Qt::Key_Return},  // forward, Step 2
            {Qt::Key_Right},
            {Qt::Key_Right},
            {Qt::Key_Space},
            {Qt::Key_Right},
            {Qt::Key_Space},  // right turn, 3
            {Qt::Key_End},
            {Qt::Key_Up},
            {Qt::Key_Return},
            {Qt::Key_Return},  // light sensor 5 under it
            {Qt::Key_Home},
            {Qt::Key_Down},
            {Qt::Key_Return},
            {Qt::Key_Right},
            {Qt::Key_Return},  // stop, Step 4
            {Qt::Key_Right},
            {Qt::Key_Right},
            {Qt::Key_Return},
            {Qt::Key_Return},                         // time 2 under it
            {Qt::Key_PageDown, Qt::ControlModifier},  // the advanced page
            {Qt::Key_Return},
            {Qt::Key_Left},
            {Qt::Key_Left},
            {Qt::Key_Return},  // repeat start at marker 1
            {Qt::Key_Right},
            {Qt::Key_Return},
            {Qt::Key_Right},
            {Qt::Key_Right},
            {Qt::Key_Return},  // repeat at 3
        };
        keys(presses);

        EditorState mouse = MakeStartupState(window_->state().valueLabelHeight);
        const auto drop = [&mouse](int item, Row row, int step) {
            mouse.dropTarget = {kMenuMain, step, row};
            QVERIFY(CanPlace(mouse, kPaletteItems[item].code, kMenuMain, row, step));
            DropOnTarget(mouse, kPaletteItems[item].code, DragPicture(kPaletteItems[item]));
        };
        drop(21, Row::Condition, 0);
        drop(0, Row::Action, 1);
        drop(2, Row::Action, 2);
        drop(18, Row::Condition, 2);
        drop(3, Row::Action, 3);
        drop(5, Row::Condition, 3);
        SelectPaletteTab(mouse, 1);
        drop(23, Row::Marker, 1);
        drop(22, Row::Marker, 3);
        QCOMPARE(CaptureRecord(window_->state(), true), CaptureRecord(mouse, true));
        QCOMPARE(window_->state().snapshotCount, 8);
        QCOMPARE(window_->findChild<FlatImage*>("KepImg103")->picture(), Picture::RepeatMarker);
        QCOMPARE(focused(), QStringLiteral("FlatImage23"));  // back on the item after the drop
    }

    // Carrying shows the red frame only where the item may go; a refused drop
    // and Escape change nothing and push no snapshot.
    void refusedDropAndEscapeChangeNothing() {
        const ProgramRecord before = CaptureRecord(window_->state(), false);
        const QWidget* frame = window_->findChild<QWidget*>("targetFrame0");
        keys({{Qt::Key_Right}, {Qt::Key_Right}, {Qt::Key_Right}, {Qt::Key_Right}, {Qt::Key_Return}});  // time 1
        QCOMPARE(focused(), QStringLiteral("KepImg300"));
        QVERIFY(!frame->isVisible());  // no action above: refused here
        keys({{Qt::Key_Return}, {Qt::Key_Space}});
        QCOMPARE(focused(), QStringLiteral("KepImg300"));  // still carrying
        QCOMPARE(CaptureRecord(window_->state(), false), before);
        QCOMPARE(window_->state().snapshotCount, 0);
        keys({{Qt::Key_Escape}});
        QCOMPARE(focused(), QStringLiteral("FlatImage5"));

        keys({{Qt::Key_Home}, {Qt::Key_Return}, {Qt::Key_Right}});  // forward, over action Step 2
        QVERIFY(frame->isVisible());
        QCOMPARE(frame->geometry(), window_->findChild<QWidget*>("KepImg201")->geometry());
        keys({{Qt::Key_Escape}});
        QVERIFY(!frame->isVisible());
        QCOMPARE(focused(), QStringLiteral("FlatImage1"));

        // A click in the grid ends the carrying as well: Return then drops nothing.
        keys({{Qt::Key_Return}});
        QVERIFY(frame->isVisible());
        QTest::mouseClick(window_->findChild<QWidget*>("KepImg203"), Qt::LeftButton, {}, QPoint(20, 20));
        QVERIFY(!frame->isVisible());
        keys({{Qt::Key_Return}});
        QCOMPARE(focused(), QStringLiteral("KepImg203"));
        QCOMPARE(CaptureRecord(window_->state(), false), before);
        QCOMPARE(window_->state().snapshotCount, 0);
        QVERIFY(!window_->controls().Undo1->isEnabled());
    }

    void contextMenuKeysOpenThePopupAtTheCell_data() {
        QTest::addColumn<Press>("press");
        QTest::newRow("Shift+F10") << Press{Qt::Key_F10, Qt::ShiftModifier};
        QTest::newRow("Menu key") << Press{Qt::Key_Menu};
    }
    void contextMenuKeysOpenThePopupAtTheCell() {
        QFETCH(Press, press);
        // Forward in Step 1, left turn in Step 2, then into the grid by Tab and back to Step 1.
        keys(
            {{Qt::Key_Return}, {Qt::Key_Return}, {Qt::Key_Right}, {Qt::Key_Return}, {Qt::Key_Right}, {Qt::Key_Return}});
        QCOMPARE(window_->state().menus[0].actions[1].code, 0x11u);
        keys({{Qt::Key_Tab}, {Qt::Key_Tab}, {Qt::Key_Left}});  // past the menu tabs into the grid
        QCOMPARE(focused(), QStringLiteral("KepImg200"));
        keys({press});
        QTRY_VERIFY(window_->controls().PopupMenu1->isVisible());
        QCOMPARE(window_->state().popupTarget, (CellRef{0, Row::Action, 0}));
        const QRect cell(window_->findChild<QWidget*>("KepImg200")->mapToGlobal(QPoint(0, 0)), QSize(57, 56));
        QVERIFY2(cell.contains(window_->controls().PopupMenu1->pos()), "the menu opens at the focused cell");
        QTest::keyClick(window_->controls().PopupMenu1, Qt::Key_Y);  // "１行削除 (&Y)"
        QTRY_VERIFY(!window_->controls().PopupMenu1->isVisible());
        QCOMPARE(window_->state().menus[0].actions[0].code, 0x11u);
        QCOMPARE(window_->state().menus[0].actions[1].code, kEmptyCode);
        QCOMPARE(window_->state().snapshotCount, 3);
    }

    void deleteClearsOnlyWhatClearWould() {
        keys({{Qt::Key_Return}, {Qt::Key_Return}, {Qt::Key_Tab}, {Qt::Key_Tab}});  // forward in Step 1, back on it
        QCOMPARE(focused(), QStringLiteral("KepImg200"));
        keys({{Qt::Key_Right}, {Qt::Key_Delete}});  // an empty cell: Clear would be disabled
        QCOMPARE(window_->state().snapshotCount, 1);
        keys({{Qt::Key_Left}, {Qt::Key_Delete}});
        QCOMPARE(window_->state().menus[0].actions[0].code, kEmptyCode);
        QCOMPARE(window_->state().snapshotCount, 2);
    }

    void f2OpensTheValueDialogs_data() {
        QTest::addColumn<Presses>("presses");
        QTest::addColumn<QString>("dialog");  // its title
        QTest::newRow("time 2")
            << Presses{{Qt::Key_Right}, {Qt::Key_Right}, {Qt::Key_Right}, {Qt::Key_Right}, {Qt::Key_Right}}
            << QStringLiteral("②時間設定");
        QTest::newRow("repeat") << Presses{{Qt::Key_PageDown, Qt::ControlModifier}, {Qt::Key_Right}}
                                << QStringLiteral("リピート回数");
        QTest::newRow("forward has no value") << Presses{} << QString();
    }
    void f2OpensTheValueDialogs() {
        QFETCH(Presses, presses);
        QFETCH(QString, dialog);
        keys(presses);
        QString seen;
        if (!dialog.isEmpty()) WhenModalOf(window_, nullptr, [&seen](QWidget* modal) { seen = modal->windowTitle(); });
        keys({{Qt::Key_F2}});
        QCOMPARE(seen, dialog);
        // The dialog closed unchanged: the snapshot taken before it is dropped again.
        QCOMPARE(window_->state().snapshotCount, 0);
        QVERIFY(!window_->dragState().ignoreNextPress);                      // the next mouse press still arms a drag
    }

    // Moving over the grid scrolls it through the flat bar, so the focused cell
    // is always wholly in view and the three positions stay one.
    void theFocusedCellIsAlwaysInView() {
        keys({{Qt::Key_Return}});  // forward, into the action row
        const Presses walk = {{Qt::Key_End}, {Qt::Key_Home}};
        for (int i = 0; i < 23; ++i) {
            keys({{Qt::Key_Right}});
            checkFocusedCellInView();
        }
        for (const Press& p : walk) {
            keys({p});
            checkFocusedCellInView();
        }
        keys({{Qt::Key_Escape}, {Qt::Key_PageDown, Qt::ControlModifier}, {Qt::Key_Return}, {Qt::Key_End}});
        QCOMPARE(focused(), QStringLiteral("KepImg1024"));  // a carried repeat start reaches position 24
        checkFocusedCellInView();
        keys({{Qt::Key_Escape}, {Qt::Key_Tab}, {Qt::Key_Tab}, {Qt::Key_Home}, {Qt::Key_Down}});
        for (int i = 0; i < 23; ++i) {
            keys({{Qt::Key_Right}});
            checkFocusedCellInView();
        }
    }

    // Whatever is pressed, the focus is on a control the user sees.
    void theFocusNeverLandsOnAHiddenControl() {
        const Presses presses = {
            {Qt::Key_End},
            {Qt::Key_Tab},
            {Qt::Key_Tab},
            {Qt::Key_Up},
            {Qt::Key_Tab},
            {Qt::Key_Tab, Qt::ShiftModifier},
            {Qt::Key_End},
            {Qt::Key_PageDown, Qt::ControlModifier},  // sub menu 1 from the grid
            {Qt::Key_Down},
            {Qt::Key_Tab, Qt::ShiftModifier},
            {Qt::Key_Right},  // sub menu 2 from the menu tabs
            {Qt::Key_Tab, Qt::ShiftModifier},
            {Qt::Key_End},
            {Qt::Key_Up},
            {Qt::Key_Tab, Qt::ShiftModifier},
            {Qt::Key_Down},  // the palette tabs: no other page with a sub menu
            {Qt::Key_Tab, Qt::ShiftModifier},
            {Qt::Key_Tab, Qt::ShiftModifier},
            {Qt::Key_PageUp, Qt::ControlModifier},
            {Qt::Key_PageUp, Qt::ControlModifier},  // back to MenuMain
            {Qt::Key_Tab},
            {Qt::Key_Tab},
            {Qt::Key_Tab},
            {Qt::Key_Down},  // the advanced page from its tab
            {Qt::Key_Tab},
            {Qt::Key_Return},
            {Qt::Key_End},
            {Qt::Key_Escape},
            {Qt::Key_Tab, Qt::ShiftModifier},
            {Qt::Key_Tab, Qt::ShiftModifier},
            {Qt::Key_Tab, Qt::ShiftModifier},
        };
        QStringList visited;
        for (const Press& p : presses) {
            keys({p});
            const QWidget* widget = QApplication::focusWidget();
            QVERIFY(widget);
            QVERIFY2(widget->isVisible(), qPrintable(widget->objectName()));
            QVERIFY(window_->isAncestorOf(widget));
            visited << widget->objectName();
        }
        // The walk went through every kind of stop, on both pages and in every menu.
        for (const char* name : {"FlatTab1", "FlatTab2", "FlatScrollbar1", "FlatScrollbar2", "KepImg1023", "KepImg317",
                                 "KepImg327", "KepImg1024", "FlatImage21", "FlatImage24"})
            QVERIFY2(visited.contains(QLatin1String(name)), qPrintable(visited.join(' ')));
    }

    // The tab controls take the arrows once Tab has brought the focus there.
    void tabControlsTakeTheArrows() {
        keys({{Qt::Key_Tab}, {Qt::Key_Right}});
        QCOMPARE(focused(), QStringLiteral("FlatTab2"));
        QVERIFY(window_->controls().ScrollBoxes[kMenuSub1]->isVisible());
        keys({{Qt::Key_End}});
        QVERIFY(window_->controls().ScrollBoxes[kMenuSub2]->isVisible());
        keys({{Qt::Key_Home}, {Qt::Key_Tab, Qt::ShiftModifier}, {Qt::Key_Tab, Qt::ShiftModifier}, {Qt::Key_Down}});
        QCOMPARE(focused(), QStringLiteral("FlatTab1"));
        QVERIFY(window_->findChild<QWidget*>("FlatPanel2")->isVisible());
        QCOMPARE(window_->state().menuTabs.shownCount(), 1);  // the tab rules ran
        QCOMPARE(window_->state().snapshotCount, 0);
    }

    void menuShortcuts() {
        QCOMPARE(window_->controls().Open1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
        QCOMPARE(window_->controls().Save1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
        QCOMPARE(window_->controls().Close1->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
        QCOMPARE(window_->controls().Exit1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
        // Ctrl+S without a current file and Ctrl+Shift+S both ask for a name; Ctrl+O opens.
        const std::pair<Press, QFileDialog::AcceptMode> uses[] = {
            {{Qt::Key_S, Qt::ControlModifier}, QFileDialog::AcceptSave},
            {{Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier}, QFileDialog::AcceptSave},
            {{Qt::Key_O, Qt::ControlModifier}, QFileDialog::AcceptOpen},
        };
        for (const auto& [press, mode] : uses) {
            std::optional<QFileDialog::AcceptMode> seen;
            WhenModalOf(window_, nullptr, [&seen](QWidget* modal) {
                if (auto* dialog = qobject_cast<QFileDialog*>(modal)) seen = dialog->acceptMode();
            });
            keys({press});
            QCOMPARE(seen, std::optional(mode));
            QApplication::setActiveWindow(window_);
            QTRY_VERIFY(window_->isActiveWindow());
        }
        keys({{Qt::Key_Q, Qt::ControlModifier}});
        QTRY_VERIFY(!window_->isVisible());
    }

    // Ctrl+Q while an item is carried: the window closes and goes cleanly.
    void quitWhileCarrying() {
        keys({{Qt::Key_Return}, {Qt::Key_Right}});
        QVERIFY(window_->state().dropTarget.valid());
        keys({{Qt::Key_Q, Qt::ControlModifier}});
        QTRY_VERIFY(!window_->isVisible());
        delete window_;
        window_ = nullptr;
        QVERIFY(!QApplication::focusWidget());
    }

    void cancelledNoticeGivesTheFocusBack() {
        keys({{Qt::Key_Return}, {Qt::Key_Return}});  // forward in Step 1
        QSignalSpy finished(window_->transfer(), &TransferCommand::finished);
        window_->controls().DataSend1->trigger();
        QWidget* notice = nullptr;
        QTRY_VERIFY((notice = QApplication::activeModalWidget()));
        notice->close();
        QTRY_COMPARE(finished.count(), 1);
        // The window's own focus, which it has again once it is active.
        QTRY_VERIFY(window_->focusWidget() && window_->focusWidget()->objectName() == QStringLiteral("FlatImage1"));
    }

    void escapeAbortsATransfer() {
        keys({{Qt::Key_Return}, {Qt::Key_Return}});  // forward in Step 1
        window_->transfer()->setTickForTesting(2ms);
        QSignalSpy finished(window_->transfer(), &TransferCommand::finished);
        QSignalSpy ticks(window_->transfer(), &TransferCommand::tickShown);
        window_->controls().DataSend1->trigger();
        TFrmWarn* notice = nullptr;
        QTRY_VERIFY((notice = qobject_cast<TFrmWarn*>(QApplication::activeModalWidget())));
        notice->FlatButton1->click();
        QTRY_VERIFY(ticks.count() > 40);
        QVERIFY(!window_->transfer()->abortFlag());
        QApplication::setActiveWindow(window_);
        // The keyboard is on the abort button; Tab and the arrows reach nothing under the overlay.
        QTRY_COMPARE(focused(), QStringLiteral("FlatButton1"));
        const ProgramRecord before = CaptureRecord(window_->state(), false);
        keys({{Qt::Key_Tab}, {Qt::Key_Right}, {Qt::Key_Tab, Qt::ShiftModifier}});
        QCOMPARE(focused(), QStringLiteral("FlatButton1"));
        keys({{Qt::Key_Escape}});
        QVERIFY(finished.wait(10000));
        QVERIFY(window_->transfer()->abortFlag());
        QVERIFY(ticks.count() < 102 + 24 * 3);
        QCOMPARE(CaptureRecord(window_->state(), false), before);
        QTRY_COMPARE(focused(), QStringLiteral("FlatImage1"));  // back where it was
    }

private:
    QString focused() const {
        const QWidget* widget = QApplication::focusWidget();
        return widget ? widget->objectName() : QString();
    }
    void keys(const Presses& presses) {
        for (const Press& p : presses) {
            QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window_;
            QTest::keyClick(target, p.key, p.modifiers);
        }
    }
    void checkFocusedCellInView() {
        const QWidget* cell = QApplication::focusWidget();
        QVERIFY(cell && cell->objectName().startsWith("KepImg"));
        const GridScrollBox* box = window_->controls().ScrollBoxes[ShownMenu(window_->state())];
        const QRect inBox(cell->mapTo(box, QPoint(0, 0)), cell->size());
        QVERIFY2(inBox.left() >= 0 && inBox.right() < box->width(), qPrintable(cell->objectName()));
        // The blue frame is over the cell, also where the filler hides MarkerCell 25.
        const QWidget* frame =
            window_->findChild<QWidget*>(QStringLiteral("focusFrame%1").arg(ShownMenu(window_->state())));
        QVERIFY(frame->isVisible());
        QCOMPARE(frame->geometry(), cell->geometry());
        QCOMPARE(box->offset(), window_->state().menus[ShownMenu(window_->state())].scrollPos);
        QCOMPARE(std::min(window_->controls().FlatScrollbar1->value(), ScrollLimit(kMenuMain)), box->offset());
    }

};

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
