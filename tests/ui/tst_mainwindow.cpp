// The main window as it starts, its menus, its tab handling and its end.
// Where its controls stand: tst_layout.
#define QTEST_QPA_MOUSE_HANDLING
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QWindow>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTest>

#include "model/geometry.h"
#include "model/placement.h"
#include "model/record.h"
#include "tests/ui/mainwindowtest.h"
#include "tests/ui/uitest.h"
#include "ui/windows/AskFrm.h"
#include "ui/widgets/FlatImage.h"
#include "ui/widgets/FlatTab.h"
#include "ui/widgets/GridScrollBox.h"
#include "ui/MainFrm.h"
#include "ui/widgets/FlatScrollbar.h"
#include "ui/transfer/TransferCommand.h"
#include "ui/windows/WarnFrm.h"

using kerumina::Picture;

namespace {

// Looks through the whole tree below the window by object name and by type, so a control of that
// name but another class also counts as missing. The warning gives the name, which a bare null
// pointer in a failed check would not.
template <typename T = QWidget>
T* Find(const QWidget* window, const QString& name) {
    T* found = window->findChild<T*>(name);
    if (!found) qWarning("no control named %s", qPrintable(name));
    return found;
}

// isVisibleTo() leaves the window's own visibility out and asks only whether the widget and the
// parents between them are shown. A null widget counts as not shown, so under a negated check a
// missing control is noticed only through the warning from Find().
bool ShownIn(const QWidget* widget, const QWidget* window) { return widget && widget->isVisibleTo(window); }

}  // namespace

// Each test works on window_, which the base class holds. Where a test needs a filled program it
// writes through stateForSetUp() and then calls syncView(), because such a write goes past the
// window's own commands. A slot whose name ends in _data fills the table for the slot of the same
// name without it, which then runs once per row.
class TestMainWindow : public MainWindowTest {
    Q_OBJECT

private slots:
    // Runs once, before the first test, so that paths asked for later already point to the test
    // locations and not to the user's own folders.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }  // the transfer's dump file

    // Walks through the Steps of every menu and compares what the widgets show with what the state
    // holds, since either could be wrong alone.
    void startsWithAnEmptyProgram() {
        const kerumina::EditorState& state = window_->session().stateForSetUp();
        QCOMPARE(window_->windowHandle()->title(), QStringLiteral("ケルミナ"));  // as a desktop shows it
        for (int m = 0; m < kerumina::kMenuCount; ++m) {
            // The main menu has 24 Steps, each sub menu 8.
            const int steps = m == 0 ? 24 : 8;
            for (int s = 0; s < steps; ++s) {
                // Names join the row's prefix, one digit for the menu and the Step counted from 0:
                // Step 23 of the main menu is KepImg2023, Step 7 of sub menu 1 is KepImg217. The
                // menu has a single digit, so the joined numbers stay unambiguous.
                const QString id = QString::number(m) + QString::number(s);
                for (const char* prefix : {"KepImg2", "KepImg3"}) {
                    const auto* cell = Find<FlatImage>(window_, prefix + id);
                    QVERIFY(cell);
                    QCOMPARE(cell->picture(), Picture::EmptyCell);
                }
                // Value labels stay hidden while the condition above them is empty.
                QVERIFY(!ShownIn(Find(window_, "KepLbl1" + id), window_));
                // Indices count from 0, the numbers on screen from 1: index 23 reads 24.
                QCOMPARE(Find<QLabel>(window_, "KepLbl2" + id)->text(), QString::number(s + 1));
                QCOMPARE(state.menus[m].actions[s].code, kerumina::kEmptyCode);
                QCOMPARE(state.menus[m].conditions[s].code, kerumina::kEmptyCode);
                QCOMPARE(state.menus[m].values[s].value, 0);
            }
            // The first index past the end must have no cell, for instance KepImg2024 or
            // KepImg218. Find() therefore prints its warning here even when the test passes.
            QVERIFY(!Find(window_, "KepImg2" + QString::number(m) + QString::number(steps)));
        }
        // Label73 to Label81 belong to the nine time items and read 1.0 to 9.0, one decimal
        // included.
        for (int j = 0; j < 9; ++j)
            QCOMPARE(Find<QLabel>(window_, QStringLiteral("Label%1").arg(73 + j))->text(),
                     QStringLiteral("%1.0").arg(j + 1));
        QCOMPARE(Find<QLabel>(window_, "Label154")->text(), QStringLiteral("005"));
        // A palette item's index in the table is the number in its widget name less one. The drag
        // tests lean on the same rule.
        QCOMPARE(kerumina::kPaletteItems[22].code, 0x540u);  // the repeat item, FlatImage23
        QVERIFY(!window_->controls().Undo1->isEnabled());
        QVERIFY(!state.dropTarget.valid());
        // The basic palette page and the main grid are open; the advanced page and the panel that
        // follows a drag are not.
        QVERIFY(ShownIn(Find(window_, "FlatPanel1"), window_));
        QVERIFY(!ShownIn(Find(window_, "FlatPanel2"), window_));
        QVERIFY(ShownIn(Find(window_, "ScrollBox1"), window_));
        QVERIFY(!ShownIn(Find(window_, "Panel1"), window_));
    }

    // The titles lie outside the scroll boxes and the cells inside them, so their own y() values
    // have different origins. Cell positions are mapped to the central widget first, and the
    // titles' y() must already be relative to it.
    void rowTitlesStandBesideTheirRows() {
        const QWidget* client = window_->centralWidget();
        // mapTo() needs the central widget to be an ancestor of the cell; a cell in another window
        // would not do.
        const auto clientY = [client](const QString& cell, const QWidget* window) {
            return Find(window, cell)->mapTo(client, QPoint(0, 0)).y();
        };
        QCOMPARE(window_->controls().FlatImage28->y(), clientY("KepImg100", window_));
        QCOMPARE(window_->controls().FlatImage29->y(), clientY("KepImg200", window_));
        QCOMPARE(window_->controls().FlatImage30->y(), clientY("KepImg300", window_));
        // In the column left of the menu tabs, in line with the palette.
        QCOMPARE(window_->controls().FlatImage28->x(), window_->controls().FlatTab1->x());
        // right() is the last pixel inside the rectangle, so the title may touch the tab but not
        // share a column with it.
        QVERIFY(window_->controls().FlatImage28->geometry().right() < window_->controls().FlatTab2->x());
    }

    void markersOfTheSubMenusAreNeverShown() {
        // Ends on tab 0, so the main grid is open again for the checks on the filler.
        for (int tab : {1, 2, 0}) {
            window_->controls().FlatTab2->setTabIndex(tab);
            for (int m = 1; m < 3; ++m)
                for (int s = 0; s < 8; ++s)
                    QVERIFY(!ShownIn(Find(window_, QStringLiteral("KepImg1%1%2").arg(m).arg(s)), window_));
        }
        // The 25th main marker exists, under the filler that hides it.
        const QWidget* marker24 = Find(window_, "KepImg1024");
        const QWidget* filler = Find(window_, "FlatImage46");
        // Both rectangles are relative to the parent, so this means full cover only if the two
        // widgets are siblings, which the next check settles.
        QVERIFY(filler->geometry().contains(marker24->geometry()));
        // Among siblings the later child is painted on top, so the filler must come after the
        // marker. A filler with another parent would give index -1 and fail here too.
        QVERIFY(marker24->parentWidget()->children().indexOf(filler) >
                marker24->parentWidget()->children().indexOf(const_cast<QWidget*>(marker24)));
    }

    // The whole caption is compared, with the mnemonic and the space that ends File1's title. N6
    // and N7 begin with a full-width １, which a plain 1 would not match.
    void menuCaptions_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::newRow("File1") << "File1" << "ファイル (&F) ";
        QTest::newRow("Edit1") << "Edit1" << "編集 (&E)";
        QTest::newRow("View1") << "View1" << "表示 (&V)";
        QTest::newRow("ZoomFit1") << "ZoomFit1" << "画面に合わせる (&F)";
        QTest::newRow("Perform1") << "Perform1" << "実行 (&R)";
        QTest::newRow("Help1") << "Help1" << "ヘルプ (&H)";
        QTest::newRow("Open1") << "Open1" << "開く (&O)";
        QTest::newRow("Close1") << "Close1" << "名前を付けて保存 (&S)";
        QTest::newRow("Exit1") << "Exit1" << "終了 (&X)";
        QTest::newRow("Undo1") << "Undo1" << "元に戻す (&U)";
        QTest::newRow("InitialMenu1") << "InitialMenu1" << "メニュー初期化 (&P)";
        QTest::newRow("InitialTime1") << "InitialTime1" << "時間初期化 (&T)";
        QTest::newRow("extShow1") << "extShow1" << "テキスト表示 (&Z)";
        QTest::newRow("DataSend1") << "DataSend1" << "メニュー転送 (&T)";
        QTest::newRow("Usage1") << "Usage1" << "使い方 (&U)";
        QTest::newRow("Abort1") << "Abort1" << "バージョン情報 (&A)";
        QTest::newRow("N4") << "N4" << "消去 (&X)";
        QTest::newRow("N6") << "N6" << "１行削除 (&Y)";
        QTest::newRow("N7") << "N7" << "１行挿入 (&Z)";
    }
    void menuCaptions() {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        // The table mixes menus and actions. A name is tried as a menu first, whose text is its
        // title(), and only then as an action, whose text is text().
        if (const auto* menu = window_->findChild<QMenu*>(name)) {
            QCOMPARE(menu->title(), caption);
            return;
        }
        const auto* action = window_->findChild<QAction*>(name);
        QVERIFY2(action, qPrintable(name));
        QCOMPARE(action->text(), caption);
    }

    void menuOrderWithSeparators() {
        // Turns a menu into a list of object names with "-" for each separator, so one comparison
        // covers order, grouping and completeness. A command added to one of these menus has to be
        // added to the list below as well.
        const auto texts = [](const QMenu* menu) {
            QStringList list;
            for (const QAction* action : menu->actions()) list << (action->isSeparator() ? "-" : action->objectName());
            return list;
        };
        QCOMPARE(texts(window_->controls().File1), QStringList({"New1", "Open1", "Recent1", "Save1", "Close1", "-", "Print1",
                                                     "ExportPdf1", "-", "Exit1"}));
        QCOMPARE(texts(window_->controls().Edit1),
                 QStringList({"Undo1", "Redo1", "-", "Cut1", "Copy1", "Paste1", "Duplicate1", "-", "InitialMenu1",
                              "InitialTime1", "-", "extShow1"}));
        QCOMPARE(texts(window_->controls().PopupMenu1),
                 QStringList({"N4", "-", "N6", "N7", "-", "Cut2", "Copy2", "Paste2", "Duplicate2", "CopyMenu2"}));
        QStringList bar;
        // The name is that of the menu an entry opens, so every entry of the menu bar must have
        // one.
        for (const QAction* action : window_->menuBar()->actions()) bar << action->menu()->objectName();
        QCOMPARE(texts(window_->controls().View1), QStringList({"ZoomIn1", "ZoomOut1", "ZoomReset1", "ZoomFit1"}));
        QCOMPARE(bar, QStringList({"File1", "Edit1", "View1", "Perform1", "Help1"}));
    }

    // Follows the snapshot count through 0, 0, 1, 2 and 1: a reset without effect, a drop, a reset
    // with effect, and one Undo.
    void undoFollowsTheHistory() {
        // Resetting an empty program changes nothing and leaves no Undo step.
        window_->controls().InitialMenu1->trigger();
        QVERIFY(!window_->controls().Undo1->isEnabled());
        QCOMPARE(window_->state().snapshotCount, 0);
        QVERIFY(DropInStep(window_->session().stateForSetUp(), kerumina::kForwardCode));  // one snapshot
        // The drop went straight into the state, so the window has to be brought up to date before
        // its commands are used.
        window_->syncView();
        window_->controls().InitialMenu1->trigger();  // pushes a snapshot
        QVERIFY(window_->controls().Undo1->isEnabled());
        QCOMPARE(window_->state().snapshotCount, 2);
        // Takes back the reset alone. The drop's own snapshot stays, which is why the count is 1
        // and the Step holds its action again.
        window_->controls().Undo1->trigger();
        QCOMPARE(window_->state().snapshotCount, 1);
        QCOMPARE(window_->state().menus[0].actions[0].code, kerumina::kForwardCode);
    }

    // A click on a tab shows and hides the widgets the tab rules decide.
    void tabClicks_data() {
        QTest::addColumn<QString>("tabControl");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("shownBox");
        QTest::addColumn<bool>("advancedPage");
        QTest::addColumn<bool>("sensorReference");
        QTest::addColumn<bool>("gridBar");
        QTest::addColumn<int>("menuTabsShown");
        QTest::addColumn<int>("paletteTabsShown");
        // The picture travels as an int and is compared as one.
        QTest::addColumn<int>("markerTitle");
        // A sub menu leaves one palette tab and hides both the sensor reference and the grid's
        // bar. The advanced page does the reverse: both palette tabs stay, but only one menu tab
        // is shown.
        QTest::newRow("sub menu 1") << "FlatTab2" << 1 << "ScrollBox2" << false << false << false << 3 << 1
                                    << int(Picture::RowTitleSub1Marker);
        QTest::newRow("sub menu 2") << "FlatTab2" << 2 << "ScrollBox3" << false << false << false << 3 << 1
                                    << int(Picture::RowTitleSub2Marker);
        QTest::newRow("advanced page") << "FlatTab1" << 1 << "ScrollBox1" << true << true << true << 1 << 2
                                       << int(Picture::RowTitleMainMarker);
    }
    void tabClicks() {
        QFETCH(QString, tabControl);
        QFETCH(int, position);
        QFETCH(QString, shownBox);
        QFETCH(bool, advancedPage);
        QFETCH(bool, sensorReference);
        QFETCH(bool, gridBar);
        QFETCH(int, menuTabsShown);
        QFETCH(int, paletteTabsShown);
        QFETCH(int, markerTitle);
        auto* tabs = Find<FlatTab>(window_, tabControl);
        // Clicks the middle of the tab, so the tab's own hit test is covered and not only
        // setTabIndex().
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(position).center());

        // Exactly one of the three boxes may be shown.
        for (const char* box : {"ScrollBox1", "ScrollBox2", "ScrollBox3"})
            QCOMPARE(ShownIn(Find(window_, box), window_), shownBox == QLatin1String(box));
        QCOMPARE(ShownIn(Find(window_, "FlatPanel2"), window_), advancedPage);
        QCOMPARE(ShownIn(Find(window_, "FlatPanel1"), window_), !advancedPage);
        // isHidden() reads the widget's own flag and ShownIn() the parents' too. In the advanced
        // row the item is not hidden itself although the basic page around it is, so ShownIn()
        // would give the wrong answer.
        QCOMPARE(!Find(window_, "FlatImage22")->isHidden(), sensorReference);  // its page may be hidden
        QCOMPARE(ShownIn(window_->controls().FlatScrollbar1, window_), gridBar);
        QCOMPARE(window_->state().menuTabs.shownCount(), menuTabsShown);
        QCOMPARE(window_->state().paletteTabs.shownCount(), paletteTabsShown);
        QCOMPARE(int(*window_->controls().FlatImage28->picture()), markerTitle);

        // Back to MenuMain on the basic page: everything as at start.
        window_->controls().FlatTab1->setTabIndex(0);
        // In the sub menu rows this call takes back the click; in the advanced row the call before
        // it has done so.
        window_->controls().FlatTab2->setTabIndex(0);
        QVERIFY(ShownIn(Find(window_, "ScrollBox1"), window_));
        QVERIFY(ShownIn(Find(window_, "FlatImage22"), window_));
        QVERIFY(ShownIn(window_->controls().FlatScrollbar1, window_));
        QCOMPARE(window_->state().paletteTabs.shownCount(), 2);
        QCOMPARE(window_->controls().FlatImage28->picture(), Picture::RowTitleMainMarker);
        QCOMPARE(window_->controls().FlatImage29->picture(), Picture::RowTitleMainAction);
    }

    // With a sub menu open the palette shows one tab, so position 1 lies past it and resolves to
    // absolute index 2, which belongs to neither page. Going back to the main menu must bring the
    // basic page back without another touch on the palette tabs.
    void paletteSelectionPastTheShownTabsHidesBothPages() {
        window_->controls().FlatTab2->setTabIndex(1);  // only the basic tab remains
        window_->controls().FlatTab1->setTabIndex(1);
        QCOMPARE(window_->controls().FlatTab1->absoluteTabIndex(), 2);
        QVERIFY(!ShownIn(Find(window_, "FlatPanel1"), window_));
        QVERIFY(!ShownIn(Find(window_, "FlatPanel2"), window_));
        window_->controls().FlatTab2->setTabIndex(0);
        QVERIFY(ShownIn(Find(window_, "FlatPanel1"), window_));
    }

    // The bar moves the shown box pixel for pixel; its last positions all
    // show the grid's right end, the last Step wholly in view.
    void gridScrollBarMovesTheShownBox() {
        QScrollBar* bar = window_->controls().FlatScrollbar1;
        const GridScrollBox* box = Find<GridScrollBox>(window_, "ScrollBox1");
        // The farthest the box can scroll: the content's width less the part in view.
        const int end = box->widget()->width() - box->width();
        QCOMPARE(bar->minimum(), 0);
        QVERIFY(bar->maximum() >= end);
        bar->setValue(300);
        QCOMPARE(box->offset(), 300);
        // Past the box's end the bar still moves but the offset stays put. With an end of 1121 and
        // a maximum of 1174 the values tried are 1121, 1147 and 1174.
        for (int value : {end, (end + bar->maximum()) / 2, bar->maximum()}) {
            bar->setValue(value);
            QCOMPARE(box->offset(), end);
        }
        const QWidget* last = Find(window_, "KepImg2023");
        // Mapped to the box, the last cell must lie inside it with its full size, not just by a
        // corner.
        QVERIFY(box->rect().contains(QRect(last->mapTo(box, QPoint(0, 0)), last->size())));
        // The first cell's corner has left the view, so the grid really has moved.
        QVERIFY(!box->rect().contains(Find(window_, "KepImg200")->mapTo(box, QPoint(0, 0))));
        // Another menu keeps its own position; coming back restores this one.
        window_->controls().FlatTab2->setTabIndex(1);
        window_->controls().FlatTab2->setTabIndex(0);
        QCOMPARE(box->offset(), end);
    }

    // The clock's picture rises and the data's sinks by the bar's position.
    void transferBarMovesTheTargetPictures_data() {
        QTest::addColumn<int>("position");
        QTest::newRow("37") << 37;
        QTest::newRow("100") << 100;
    }
    // Moves the bar out and back. At 37 the clock stands 37 pixels higher and the data 37 lower
    // than at 0.
    void transferBarMovesTheTargetPictures() {
        QFETCH(int, position);
        auto* bar = Find<QScrollBar>(window_, "FlatScrollbar2");
        const QWidget* clock = Find(window_, "FlatImage37");
        const QWidget* data = Find(window_, "FlatImage38");
        // Needs a start at 0. The position outlives a window, so a test that changes it has to set
        // it back, as this one does at its end.
        QCOMPARE(bar->value(), 0);
        const QRect clockAtZero = clock->geometry();
        const QRect dataAtZero = data->geometry();
        bar->setValue(position);
        QCOMPARE(window_->state().view.transferPosition, position);
        QCOMPARE(clock->geometry(), clockAtZero.translated(0, -position));
        QCOMPARE(data->geometry(), dataAtZero.translated(0, position));
        // The pictures are out of sight on this page, yet their geometry must follow the bar all
        // the same.
        QVERIFY(!ShownIn(clock, window_));
        // Returning to 0 must give the very first rectangles, so moves may not add up an error.
        bar->setValue(0);
        QCOMPARE(clock->geometry(), clockAtZero);
        QCOMPARE(data->geometry(), dataAtZero);
    }

    // The robot's spacing is the editor's, not the program's: a restart keeps it.
    void transferPositionIsKeptAcrossRuns() {
        Find<QScrollBar>(window_, "FlatScrollbar2")->setValue(42);
        {
            // Built while the first window is still open, so the 42 must have been stored when the
            // bar moved, not when a window closes.
            TFrmMain next;
            QCOMPARE(next.state().view.transferPosition, 42);
            QCOMPARE(Find<QScrollBar>(&next, "FlatScrollbar2")->value(), 42);
            // Reading the stored position back must not mark the program as changed.
            QVERIFY(!next.isWindowModified());
        }
        // Shows that 0 is stored like any other value and does not leave the 42 standing, and
        // gives later tests their start at 0.
        Find<QScrollBar>(window_, "FlatScrollbar2")->setValue(0);
        TFrmMain again;
        QCOMPARE(again.state().view.transferPosition, 0);
    }

    // Nothing has been dropped, so no question about saving comes up and the window is gone as
    // soon as trigger() returns.
    void exitClosesTheWindow() {
        window_->controls().Exit1->trigger();
        QVERIFY(!window_->isVisible());
    }

    // F5 and Ctrl+T start the transfer as its menu item does.
    void transferHasItsKeys() {
        // The order counts: the first shortcut in the list is the action's primary one.
        QCOMPARE(window_->controls().DataSend1->shortcuts(),
                 (QList<QKeySequence>{QKeySequence(Qt::Key_F5), QKeySequence(Qt::CTRL | Qt::Key_T)}));
        // Each key goes through a full start and end. The second may only be pressed once the
        // first transfer is over, because a start during a running transfer does nothing.
        for (const QKeyCombination key : {QKeyCombination(Qt::Key_F5), QKeyCombination(Qt::CTRL | Qt::Key_T)}) {
            QTest::keyClick(window_, key.key(), key.keyboardModifiers());
            QTRY_VERIFY(window_->transfer()->isRunning());
            auto* notice = qobject_cast<TFrmWarn*>(QApplication::activeModalWidget());
            QVERIFY(notice);
            notice->close();
            QTRY_VERIFY(!window_->transfer()->isRunning());
        }
    }

    // A close request stops a running transfer; the window closes once it has wound down.
    void closeDuringATransferWaitsForItsEnd() {
        kerumina::EditorState& state = window_->session().stateForSetUp();
        QVERIFY(DropInStep(state, kerumina::kForwardCode));
        window_->syncView();
        window_->controls().DataSend1->trigger();
        QVERIFY(window_->transfer()->isRunning());
        auto* notice = qobject_cast<TFrmWarn*>(QApplication::activeModalWidget());
        QVERIFY(notice);
        // Clicking this button leaves the transfer running, so the commands below meet it in full
        // progress.
        QTest::mouseClick(notice->FlatButton1, Qt::LeftButton);
        QVERIFY(window_->transfer()->isRunning());

        // While it runs, commands that would change the program or start another do nothing.
        window_->controls().InitialMenu1->trigger();
        window_->controls().Undo1->trigger();
        window_->controls().DataSend1->trigger();
        QCOMPARE(state.menus[0].actions[0].code, kerumina::kForwardCode);
        QCOMPARE(state.snapshotCount, 1);

        // The dropped Step is unsaved: once the transfer has run out, the
        // question comes, and いいえ lets the window close.
        // Waited for as long as the transfer and the close may take.
        WhenModalOf(
            window_, "TFrmAsk", [](QWidget* w) { static_cast<TFrmAsk*>(w)->FlatButton2->click(); }, 1000);
        // The handler for the question has to be waiting by now: the question appears by itself
        // once the transfer is over, and nothing else in the test would answer it.
        window_->controls().Exit1->trigger();
        // The close request has been taken but held back.
        QVERIFY(window_->isVisible());
        QTRY_VERIFY(!window_->transfer()->isRunning());
        QTRY_VERIFY(!window_->isVisible());
    }

    void closingAndDestroyingEndsCleanly() {
        // QPointer turns null when its object is destroyed, so it can be asked after the delete
        // where a plain pointer could not.
        QPointer<TFrmMain> window = window_;
        window_->close();
        delete window_;
        // Cleared by hand, because the fixture still holds the pointer after the test.
        window_ = nullptr;
        QVERIFY(window.isNull());
        // The hook is gone with the window: events of another window reach no freed object.
        QWidget other;
        // A plain window without any tie to the editor. Its mouse events go through the same
        // application, which is where a hook left behind would act on them.
        other.resize(100, 100);
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        QTest::mouseMove(&other, QPoint(10, 10));
        QTest::mouseClick(&other, Qt::LeftButton, {}, QPoint(20, 20));
    }

private:
};

// Supplies main() with a QApplication. The moc file is included below it because the class with
// Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
