// Real drags through the window, as the platform delivers them: the press
// arms, a move of more than 10 pixels starts, the hook moves the panel and
// finds the target, the left release drops. Also the grid's context menu,
// the double-click on a time item and the mouse hook itself.
#define QTEST_QPA_MOUSE_HANDLING
#include <QAccessible>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QSpontaneKeyEvent>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>
#include <functional>

#include "model/palette.h"
#include "model/placement.h"
#include "model/presets.h"
#include "model/record.h"
#include "ui/widgets/FlatImage.h"
#include "ui/widgets/FlatTab.h"
#include "ui/widgets/GridScrollBox.h"
#include "ui/MainFrm.h"
#include "ui/support/MouseHook.h"
#include "tests/ui/mainwindowtest.h"
#include "tests/ui/whenmodal.h"

using namespace kerumina;
using namespace kerumina::grid;

namespace {

// Counts the mouse events a widget really receives.
class Counter : public QWidget {
public:
    // Counts move events, which without a pressed button arrive only if mouse tracking is on.
    int moves = 0;
    int presses = 0;

protected:
    // The base class is not called on purpose of the count: QWidget would ignore the event and let
    // it go on to the parent, while here it stays accepted and ends at this widget.
    void mouseMoveEvent(QMouseEvent*) override { ++moves; }
    void mousePressEvent(QMouseEvent*) override { ++presses; }
};

}  // namespace

// Most tests go through drag(), which presses on a palette item, moves and normally releases. With
// release set to false the drag stays open, so the test can look at the state in between and then
// release at lastCursor_ or close the window. Positions are in the coordinates of the central
// widget, and grid() turns a cell's rectangle into them.
class TestMainWindowDrag : public MainWindowTest {
    Q_OBJECT

private slots:
    // Hides the base class's cleanup(), so it has to call it. The override cursor belongs to the
    // whole application, and one left over from a drag would carry into the next test.
    void cleanup() {
        MainWindowTest::cleanup();
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void forwardDroppedOnFirstActionCell() {
        // The panel is put one pixel right of and below this corner, so the drop does not depend
        // on an exact fit.
        const QPoint cell = grid(ActionCellRect(0));
        drag("FlatImage1", cell + QPoint(1, 1), /*release=*/false);
        // During the drag: the panel follows, the one eligible cell is outlined, the drag cursor shows.
        QVERIFY(window_->controls().Panel1->isVisible());
        QCOMPARE(window_->controls().Panel1->pos(), cell + QPoint(1, 1));
        QCOMPARE(window_->controls().Panel1->size(), window_->findChild<QWidget*>("FlatImage1")->size());  // the item's own
        const QWidget* frame = window_->findChild<QWidget*>("targetFrame0");
        QVERIFY(frame->isVisible());
        // The rectangles are compared without mapping, so the frame and the cell have to lie in
        // the same parent.
        QCOMPARE(frame->geometry(), window_->findChild<QWidget*>("KepImg200")->geometry());
        QVERIFY(QGuiApplication::overrideCursor());
        QVERIFY(window_->dragState().dragging);

        QTest::mouseRelease(client(), Qt::LeftButton, {}, lastCursor_);
        const EditorState& state = window_->state();
        QCOMPARE(state.menus[0].actions[0].code, 0x10u);
        // Dropping an action into an empty Step also fills its condition with the default time.
        // The value counts tenths of a second: 10 reads 1.0.
        QCOMPARE(state.menus[0].conditions[0].code, 0x0A20u);
        QCOMPARE(state.menus[0].values[0].value, 10);
        // Action and condition together make one snapshot, so a single Undo takes both away.
        QCOMPARE(state.snapshotCount, 1);
        QCOMPARE(image("KepImg200")->picture(), Picture::Forward);
        QCOMPARE(image("KepImg300")->picture(), Picture::Time0);
        const auto* value = window_->findChild<QLabel*>("KepLbl100");
        QVERIFY(value->isVisibleTo(window_));
        QCOMPARE(value->text(), QStringLiteral("1.0"));
        QVERIFY(window_->controls().Undo1->isEnabled());
        QVERIFY(!window_->controls().Panel1->isVisible());
        QVERIFY(!frame->isVisible());
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    // Releases that find no single eligible cell change nothing and push nothing.
    void refusedReleases_data() {
        // Each row puts the panel where there is no single eligible cell. An empty reason stands
        // for a release off the cells, which must leave the status bar blank.
        QTest::addColumn<QString>("item");
        QTest::addColumn<QPoint>("panel");  // top-left in the grid's viewport
        QTest::addColumn<QString>("reason");  // in the status bar; none off the cells
        const auto text = [](PlaceRefusal why) { return QString::fromUtf8(PlaceRefusalText(why)); };
        QTest::newRow("over two action cells") << "FlatImage1" << QPoint(71, 49) << text(PlaceRefusal::TwoCells);
        QTest::newRow("between action and condition rows") << "FlatImage1" << QPoint(32, 105)
                                                           << text(PlaceRefusal::ActionRowOnly);
        QTest::newRow("half outside the grid") << "FlatImage1" << QPoint(-25, 49) << QString();
        // A panel 55 wide at 568 ends exactly at 623, the grid's edge.
        QTest::newRow("right edge on the grid's edge") << "FlatImage1" << QPoint(623 - 55, 49) << QString();
        QTest::newRow("action on a condition cell") << "FlatImage1" << QPoint(32, 115) << text(PlaceRefusal::ActionRowOnly);
        // The same place as in the row above but another item: here the row fits and the missing
        // action is the reason.
        QTest::newRow("time under an empty action") << "FlatImage5" << QPoint(32, 115) << text(PlaceRefusal::NeedsAction);
        QTest::newRow("light sensor without reference") << "FlatImage14" << QPoint(32, 115)
                                                        << text(PlaceRefusal::NeedsSensorReference);
        QTest::newRow("over the palette") << "FlatImage1" << QPoint(100, -200) << QString();
    }
    void refusedReleases() {
        QFETCH(QString, item);
        QFETCH(QPoint, panel);
        QFETCH(QString, reason);
        // Without this an earlier message could pass for the expected one or spoil a row that
        // expects none.
        window_->statusBar()->clearMessage();
        // The whole program is captured, so a change in any recorded cell would show and not only
        // one in the cell aimed at.
        const ProgramRecord before = CaptureRecord(window_->state(), false);
        drag(item, viewportOrigin() + panel);
        // The panel is hidden after the release but keeps its last position, which shows that the
        // refusal was met at the intended place.
        QCOMPARE(window_->controls().Panel1->pos(), viewportOrigin() + panel);  // it did follow there
        QCOMPARE(CaptureRecord(window_->state(), false), before);
        QCOMPARE(window_->state().snapshotCount, 0);
        QVERIFY(!window_->controls().Undo1->isEnabled());
        QVERIFY(!window_->controls().Panel1->isVisible());
        QVERIFY(!window_->dragState().dragging);
        QCOMPARE(window_->statusBar()->currentMessage(), reason);
        // Over a cell, the reason stands at the cell too.
        if (!reason.isEmpty() && reason != QString::fromUtf8(PlaceRefusalText(PlaceRefusal::TwoCells)))
            QTRY_COMPARE(QToolTip::text(), reason);
    }

    // After the wheel has scrolled the grid, the drop lands in the Step under
    // the icon, and the red frame showed on that very cell.
    void dropAfterWheelLandsWhereSeen() {
        QWidget* cell = window_->findChild<QWidget*>("KepImg203");
        // Two kinds of wheel input: a sideways one with a pixel distance, as from a touchpad, and
        // an upright one of three notches, 360 units at 120 each, without pixels. The pair holds
        // the angle first, while the event's constructor takes the pixels first.
        for (const auto& [angle, pixel] : {std::pair{QPoint(-30, 0), QPoint(-150, 0)}, {QPoint(0, -360), QPoint()}}) {
            QWheelEvent wheel(QPointF(5, 5), cell->mapToGlobal(QPointF(5, 5)), pixel, angle, Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QSpontaneKeyEvent::setSpontaneous(&wheel);  // as the platform sends it, so it reaches the box
            qApp->notify(cell, &wheel);
        }
        // The distance scrolled is read back instead of being fixed here, so the rest of the test
        // holds for any positive offset.
        const int offset = window_->state().menus[0].scrollPos;
        QVERIFY(offset > 0);
        QCOMPARE(window_->controls().ScrollBoxes[0]->offset(), offset);

        int first = 0;  // the first ActionCell wholly in view
        while (ActionCellRect(first).left < offset) ++first;
        // Two cells further on, clear of the left edge where a cell may be cut off.
        const int target = first + 2;
        // grid() reckons with an unscrolled box, so the offset is taken off to get the place where
        // the cell is seen.
        const QPoint shown = grid(ActionCellRect(target)) - QPoint(offset, 0);
        drag("FlatImage1", shown + QPoint(1, 1), false);
        const QWidget* frame = window_->findChild<QWidget*>("targetFrame0");
        QVERIFY(frame->isVisible());
        // Checked twice: mapped to the window the frame is where the user sees the cell, and
        // within the grid it covers the cell of the target Step.
        QCOMPARE(frame->mapTo(client(), QPoint(0, 0)), shown);
        QCOMPARE(frame->geometry(), window_->findChild<QWidget*>(QStringLiteral("KepImg20%1").arg(target))->geometry());
        QTest::mouseRelease(client(), Qt::LeftButton, {}, lastCursor_);

        const ProgramRecord saved = CaptureRecord(window_->state(), true);
        // All 24 Steps are compared. A drop that forgot the offset would land in a Step further
        // left and fail here at two places.
        for (int s = 0; s < 24; ++s) QCOMPARE(saved.mainActions[s], s == target ? 0x10 : 0);
    }

    void dragStartsBeyondTenPixels_data() {
        QTest::addColumn<QPoint>("move");
        QTest::addColumn<bool>("starts");
        QTest::newRow("10 right") << QPoint(10, 0) << false;
        QTest::newRow("10 up") << QPoint(0, -10) << false;
        // Each axis is measured by itself. The straight distance here is about 14 pixels, yet
        // neither axis exceeds 10, so no drag starts.
        QTest::newRow("10 left and 10 down") << QPoint(-10, 10) << false;
        QTest::newRow("11 right") << QPoint(11, 0) << true;
        QTest::newRow("11 up") << QPoint(0, -11) << true;
    }
    void dragStartsBeyondTenPixels() {
        QFETCH(QPoint, move);
        QFETCH(bool, starts);
        const QPoint press = clientCentre("FlatImage1");
        // Done by hand, since drag() insists that the drag has started.
        QTest::mousePress(client(), Qt::LeftButton, {}, press);
        QTest::mouseMove(client(), press + move);
        QCOMPARE(window_->controls().Panel1->isVisible(), starts);
        QCOMPARE(window_->dragState().dragging, starts);
        QTest::mouseRelease(client(), Qt::LeftButton, {}, press + move);
        QVERIFY(!window_->controls().Panel1->isVisible());
        QCOMPARE(window_->state().snapshotCount, 0);
        // The release must disarm the item even if no drag came of the press; 0 means that nothing
        // is armed.
        QCOMPARE(window_->dragState().pendingDrag, 0);
    }

    void rightReleaseDoesNotEndTheDrag() {
        // A finished drop comes first, so there is a snapshot that a wrongly working Undo would
        // use up.
        drag("FlatImage1", grid(ActionCellRect(0)) + QPoint(1, 1));
        drag("FlatImage1", grid(ActionCellRect(2)) + QPoint(1, 1), false);
        window_->controls().Undo1->trigger();  // Ctrl+Z during a drag restores nothing
        QCOMPARE(window_->state().snapshotCount, 1);
        // A full right click in the middle of the drag. Afterwards the panel must still be up and
        // the cell empty, and only the left release fills it.
        QTest::mousePress(client(), Qt::RightButton, {}, lastCursor_);
        QTest::mouseRelease(client(), Qt::RightButton, {}, lastCursor_);
        QVERIFY(window_->dragState().dragging);
        QVERIFY(window_->controls().Panel1->isVisible());
        QCOMPARE(window_->state().menus[0].actions[2].code, kEmptyCode);
        QTest::mouseRelease(client(), Qt::LeftButton, {}, lastCursor_);
        QCOMPARE(window_->state().menus[0].actions[2].code, 0x10u);
    }

    // The keys' menu commands wait for the drop, as Undo does.
    void menuCommandsWaitForTheDrop() {
        // Gives both commands something to reset; on an empty program they would change nothing
        // anyway.
        drag("FlatImage1", grid(ActionCellRect(0)) + QPoint(1, 1));
        drag("FlatImage1", grid(ActionCellRect(2)) + QPoint(1, 1), false);
        window_->controls().InitialMenu1->trigger();
        window_->controls().InitialTime1->trigger();
        QCOMPARE(window_->state().snapshotCount, 1);
        QCOMPARE(window_->state().menus[0].actions[0].code, 0x10u);
        QTest::mouseRelease(client(), Qt::LeftButton, {}, lastCursor_);
        QCOMPARE(window_->state().menus[0].actions[2].code, 0x10u);
    }

    // A time item shows its value on the panel, an item without a value hides the label.
    void panelCarriesTheItemsCaption_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("labelShown");
        QTest::addColumn<QString>("caption");
        QTest::newRow("time 3") << "FlatImage7" << true << "3.0";
        QTest::newRow("forward") << "FlatImage1" << false << "";
    }
    void panelCarriesTheItemsCaption() {
        QFETCH(QString, item);
        QFETCH(bool, labelShown);
        QFETCH(QString, caption);
        drag(item, QPoint(600, 60), false);
        QCOMPARE(window_->controls().Label155->isVisibleTo(window_->controls().Panel1), labelShown);
        // Left out for a hidden label, whose text does not matter.
        if (labelShown) QCOMPARE(window_->controls().Label155->text(), caption);
        QTest::mouseRelease(client(), Qt::LeftButton, {}, lastCursor_);
    }

    // Repeat start then repeat, each a 28 x 28 panel centred on the cursor.
    void markersDraggedCentredOnTheCursor() {
        // The repeat items are on the advanced page, and drag() needs its item to be visible.
        window_->controls().FlatTab1->setTabIndex(1);
        drag("FlatImage24", grid(MarkerCellRect(1)) + QPoint(1, 0));
        drag("FlatImage23", grid(MarkerCellRect(4)) + QPoint(1, 0), false);
        QCOMPARE(window_->controls().Panel1->size(), QSize(28, 28));
        // QRect::center() rounds down: a panel 28 wide that starts at x has its centre at x + 13,
        // while the cursor is at x + 14.
        QCOMPARE(window_->controls().Panel1->geometry().center(), lastCursor_ - QPoint(1, 1));  // 28 is even
        QVERIFY(window_->controls().Label155->isVisibleTo(window_->controls().Panel1));
        // The label is shown but has no text yet, unlike that of a time item.
        QCOMPARE(window_->controls().Label155->text(), QString());
        QTest::mouseRelease(client(), Qt::LeftButton, {}, lastCursor_);
        const RobotMenu& main = window_->state().menus[0];
        QCOMPARE(main.markers[1].code, kRepeatStartCode);
        QCOMPARE(main.markers[4].code, kRepeatCode);
        QCOMPARE(image("KepImg104")->picture(), Picture::RepeatMarker);
    }

    // The same drops are made with and without the reference in the main menu. Dropping an action
    // leaves a default time in the condition, which the sensor replaces only if it is accepted, so
    // the condition's code tells the two cases apart.
    void sensorReferenceUnlocksTheSubMenus_data() {
        QTest::addColumn<bool>("withReference");
        QTest::addColumn<unsigned>("condition");
        QTest::newRow("with the reference") << true << 0x30u;
        QTest::newRow("without") << false << 0x0A20u;  // the default time stays
    }
    void sensorReferenceUnlocksTheSubMenus() {
        QFETCH(bool, withReference);
        QFETCH(unsigned, condition);
        if (withReference) {
            // The reference goes into the condition of the first Step and blocks that Step's
            // ActionCell.
            drag("FlatImage22", grid(ConditionCellRect(0)) + QPoint(1, 1));
            QCOMPARE(window_->state().menus[0].actions[0].code, kBlockedCode);
            QCOMPARE(image("KepImg200")->picture(), Picture::BlockedCell);
        }
        auto* tabs = window_->controls().FlatTab2;
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        QVERIFY(window_->findChild<QWidget*>("ScrollBox2")->isVisible());
        // grid() asks for the shown menu, so the same call now aims at the box of sub menu 1.
        drag("FlatImage1", grid(ActionCellRect(3)) + QPoint(1, 1));
        drag("FlatImage14", grid(ConditionCellRect(3)) + QPoint(1, 1));
        QCOMPARE(window_->state().menus[1].actions[3].code, 0x10u);
        QCOMPARE(window_->state().menus[1].conditions[3].code, condition);
        // KepLbl113 is the value of menu 1, Step index 3. It is shown for a time and hidden once
        // the sensor stands there.
        QCOMPARE(window_->findChild<QLabel*>("KepLbl113")->isVisibleTo(window_), condition == 0x0A20u);
    }

    // A right press opens the menu at the cell; its commands reach the core.
    void contextMenuCommands_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QList<unsigned>>("actions");  // Steps 0..2 afterwards
        // The Steps start as 0x10, 0x11, empty, and the menu is opened on the first. Clearing
        // empties that cell alone, deleting moves 0x11 one to the left, and inserting moves both
        // one to the right.
        QTest::newRow("clear") << "N4" << QList<unsigned>{0, 0x11, 0};
        QTest::newRow("delete step") << "N6" << QList<unsigned>{0x11, 0, 0};
        QTest::newRow("insert step") << "N7" << QList<unsigned>{0, 0x10, 0x11};
    }
    void contextMenuCommands() {
        QFETCH(QString, command);
        QFETCH(QList<unsigned>, actions);
        drag("FlatImage1", grid(ActionCellRect(0)) + QPoint(1, 1));
        drag("FlatImage2", grid(ActionCellRect(1)) + QPoint(1, 1));
        QCOMPARE(window_->state().snapshotCount, 2);

        QWidget* cell = window_->findChild<QWidget*>("KepImg200");
        QTest::mousePress(cell, Qt::RightButton, {}, QPoint(20, 20));
        // The menu may come up after the press has returned, so the test waits for it.
        QTRY_VERIFY(window_->controls().PopupMenu1->isVisible());
        QTest::mouseRelease(cell, Qt::RightButton, {}, QPoint(20, 20));  // chooses nothing
        QVERIFY(window_->controls().PopupMenu1->isVisible());
        QVERIFY(window_->controls().N4->isEnabled());
        // The cell under the press is remembered as menu 0, action row, Step 0, and the commands
        // work on that.
        QCOMPARE(window_->state().popupTarget, (CellRef{0, Row::Action, 0}));
        QAction* action = window_->findChild<QAction*>(command);
        // The click goes to the entry's place in the open menu and not to trigger(), so the menu
        // closes as it does for a user.
        QTest::mouseClick(window_->controls().PopupMenu1, Qt::LeftButton, {},
                          window_->controls().PopupMenu1->actionGeometry(action).center());
        QTRY_VERIFY(!window_->controls().PopupMenu1->isVisible());

        const RobotMenu& main = window_->state().menus[0];
        // The cells' pictures and the value labels have to follow the state in all three Steps,
        // since deleting and inserting move more than the one clicked.
        for (int s = 0; s < 3; ++s) {
            QCOMPARE(main.actions[s].code, actions[s]);
            QCOMPARE(image(QStringLiteral("KepImg20%1").arg(s))->picture(), main.actions[s].picture);
            QCOMPARE(window_->findChild<QLabel*>(QStringLiteral("KepLbl10%1").arg(s))->isVisibleTo(window_),
                     main.values[s].visible);
        }
        // Two drops and one command make three snapshots, and one Undo brings back both actions.
        QCOMPARE(window_->state().snapshotCount, 3);
        window_->controls().Undo1->trigger();
        QCOMPARE(window_->state().menus[0].actions[1].code, 0x11u);
        QCOMPARE(window_->state().menus[0].actions[0].code, 0x10u);
    }

    void contextMenuOnEmptyCellAndOnValue() {
        QWidget* empty = window_->findChild<QWidget*>("KepImg305");
        // A left press must not open the menu.
        QTest::mousePress(empty, Qt::LeftButton, {}, QPoint(20, 20));
        QVERIFY(!window_->controls().PopupMenu1->isVisible());
        QTest::mouseRelease(empty, Qt::LeftButton, {}, QPoint(20, 20));
        QTest::mousePress(empty, Qt::RightButton, {}, QPoint(20, 20));
        QTRY_VERIFY(window_->controls().PopupMenu1->isVisible());
        QTest::mouseRelease(empty, Qt::RightButton, {}, QPoint(20, 20));
        // There is nothing to clear in an empty cell, but deleting and inserting act on the Step
        // and stay available.
        QVERIFY(!window_->controls().N4->isEnabled());
        QVERIFY(window_->controls().N6->isEnabled() && window_->controls().N7->isEnabled());
        window_->controls().PopupMenu1->close();

        // The time value under a condition opens the menu of that ConditionCell.
        drag("FlatImage1", grid(ActionCellRect(2)) + QPoint(1, 1));
        // The label is there to press because the drop has put the default time under the action.
        QWidget* value = window_->findChild<QWidget*>("KepLbl102");
        QTest::mousePress(value, Qt::RightButton, {}, QPoint(5, 5));
        QTRY_VERIFY(window_->controls().PopupMenu1->isVisible());
        QTest::mouseRelease(value, Qt::RightButton, {}, QPoint(5, 5));
        QCOMPARE(window_->state().popupTarget, (CellRef{0, Row::Condition, 2}));
        QVERIFY(window_->controls().N4->isEnabled());
        window_->controls().PopupMenu1->close();
        // The one snapshot comes from the drop.
        QCOMPARE(window_->state().snapshotCount, 1);  // a menu closed without a choice pushes nothing
    }

    // The press that comes with the double-click arms no drag; the next one does.
    void doubleClickOnATimeItem() {
        // Runs the whole sequence: a double-click opens the time dialog, the handler closes it,
        // and then an ordinary press must arm a drag again.
        const QPoint centre = clientCentre("FlatImage6");
        QString caption;
        // Set up before the double-click, because the dialog is modal and holds up the call that
        // opens it. The caption is kept in a local variable, since the dialog may be gone by the
        // time it is compared.
        WhenModalOf(window_, nullptr, [&caption](QWidget* dialog) {
            caption = dialog->windowTitle();
            dialog->close();
        });
        QTest::mouseDClick(client(), Qt::LeftButton, {}, centre);
        QCOMPARE(caption, QStringLiteral("②時間設定"));
        // Taken before the dialog, dropped again after Cancel: nothing changed.
        QCOMPARE(window_->state().snapshotCount, 0);
        QVERIFY(!window_->controls().Undo1->isEnabled());
        // Still 20 tenths, the 2.0 seconds of the second time item.
        QCOMPARE(window_->state().timeLabels[1].value, 20);
        // The flag that swallows the press of a double-click must be used up by now, or the next
        // real press would be lost.
        QVERIFY(!window_->dragState().ignoreNextPress);
        QCOMPARE(window_->dragState().pendingDrag, 0);
        QTest::mousePress(client(), Qt::LeftButton, {}, centre);
        QCOMPARE(window_->dragState().pendingDrag, 10);
        QTest::mouseRelease(client(), Qt::LeftButton, {}, centre);
    }

    // What a screen reader reads follows the drops, an undo and a preset change.
    void accessibleNamesFollowDropsAndUndo() {
        // The names are read in the order of a session: at the start, after two drops, after a
        // preset change and after each Undo.
        expectAccessible(QAccessible::Name, {{"FlatImage1", "前進"},
                                             {"FlatImage6", "時間② 2.0 秒"},
                                             {"FlatImage19", "左側のセンサーが黒色を検出するまで"},
                                             {"FlatImage23", "リピート 005 回"},
                                             {"KepImg200", "メニュー ステップ 1 動作: 空き"},
                                             {"KepImg301", "メニュー ステップ 2 条件: 空き"},
                                             {"KepImg213", "サブメニュー 1 ステップ 4 動作: 空き"},
                                             {"FlatTab2", "メニュー"}});
        expectAccessible(QAccessible::Description, {{"FlatImage27", "パレット 応用動作"}, {"KepImg301", "条件の欄"}});

        drag("FlatImage22", grid(ConditionCellRect(0)) + QPoint(1, 1));  // the sensor reference
        drag("FlatImage1", grid(ActionCellRect(1)) + QPoint(1, 1));
        QCOMPARE(window_->state().snapshotCount, 2);
        // The reference makes the first Step's marker and action unusable, while the forward drop
        // fills the second Step with its action, the default time and the value.
        expectAccessible(QAccessible::Name, {{"KepImg100", "メニュー ステップ 1 の前: 使用不可"},
                                             {"KepImg200", "メニュー ステップ 1 動作: 使用不可"},
                                             {"KepImg300", "メニュー ステップ 1 条件: センサー基準の設定"},
                                             {"KepImg201", "メニュー ステップ 2 動作: 前進"},
                                             {"KepImg301", "メニュー ステップ 2 条件: 時間① 1.0 秒"},
                                             {"KepLbl101", "メニュー ステップ 2 値: 1.0 秒"},
                                             {"KepImg202", "メニュー ステップ 3 動作: 空き"}});

        // Preset 0 belongs to the first time item, and 35 tenths are 3.5 seconds. The call
        // bypasses the window, hence the syncView().
        SetTimePreset(window_->session().stateForSetUp(), 0, 35);
        window_->syncView();
        // The new time must reach the palette item, its label and also the condition already
        // placed in Step 2.
        expectAccessible(QAccessible::Name, {{"FlatImage5", "時間① 3.5 秒"},
                                             {"Label73", "時間① 3.5 秒"},
                                             {"KepImg301", "メニュー ステップ 2 条件: 時間① 3.5 秒"}});

        // The first Undo goes straight back past the second drop, so the preset change is not a
        // step of its own in the history. Step 1 keeps its reference until the second Undo.
        window_->controls().Undo1->trigger();  // back to before the second drop
        expectAccessible(QAccessible::Name, {{"KepImg201", "メニュー ステップ 2 動作: 空き"},
                                             {"KepImg301", "メニュー ステップ 2 条件: 空き"},
                                             {"KepImg200", "メニュー ステップ 1 動作: 使用不可"}});
        window_->controls().Undo1->trigger();
        expectAccessible(QAccessible::Name,
                         {{"KepImg200", "メニュー ステップ 1 動作: 空き"}, {"KepImg300", "メニュー ステップ 1 条件: 空き"}});
    }

    void closingDuringADragRestoresTheCursor() {
        drag("FlatImage1", QPoint(600, 60), false);
        QVERIFY(QGuiApplication::overrideCursor());
        window_->close();
        delete window_;
        // cleanup() still runs after this test and must not find the freed window.
        window_ = nullptr;
        QVERIFY(!QGuiApplication::overrideCursor());  // cleanup() checks it again
    }

    // One report per event, taken at the window; the widget still gets every event.
    void hookReportsEachEventOnceAndSwallowsNothing() {
        QList<QPoint> reports;
        // Declared after the list it writes to, so it is destroyed first and cannot report into a
        // list that is gone.
        MouseHook hook([&reports](QPoint global) { reports << global; });
        QWidget top;
        top.resize(200, 200);
        auto* inner = new Counter;
        // Counter has no constructor that takes a parent, so the parent is set afterwards. From
        // then on the outer widget owns it and deletes it.
        inner->setParent(&top);
        inner->setGeometry(50, 50, 100, 100);
        inner->setMouseTracking(true);
        top.show();
        QVERIFY(QTest::qWaitForWindowExposed(&top));
        // Showing the window may already have brought mouse events, which are not part of the
        // count.
        reports.clear();
        // One position throughout, so the platform sends exactly these three events.
        QTest::mouseMove(inner, QPoint(10, 10));
        QTest::mousePress(inner, Qt::LeftButton, {}, QPoint(10, 10));
        QTest::mouseRelease(inner, Qt::LeftButton, {}, QPoint(10, 10));
        // An event passes through the window before it reaches the widget, so a hook that took
        // both would report twice. Three reports at the same global position mean one for each
        // event.
        QCOMPARE(reports, QList<QPoint>(3, inner->mapToGlobal(QPoint(10, 10))));
        QCOMPARE(inner->moves, 1);
        QCOMPARE(inner->presses, 1);
    }

private:
    QWidget* client() const { return window_->centralWidget(); }
    FlatImage* image(const QString& name) const { return window_->findChild<FlatImage*>(name); }
    // Follows the menu that is open, so a test that changes the menu tab needs no other helper.
    QPoint viewportOrigin() const {
        const int shown = ShownMenu(window_->state());
        return window_->controls().ScrollBoxes[shown]->mapTo(client(), QPoint(0, 0));
    }
    // An unscrolled grid cell's top-left in client coordinates.
    QPoint grid(const Rect& cell) const { return viewportOrigin() + QPoint(cell.left, cell.top); }
    QPoint clientCentre(const QString& name) const {
        const QWidget* w = window_->findChild<QWidget*>(name);
        return w->mapTo(client(), w->rect().center());
    }

    // Presses palette item `name`, starts the drag, moves so that the drag
    // panel's top-left lies at `panel` (client coordinates) and releases there.
    void drag(const QString& name, QPoint panel, bool release = true) {
        const QWidget* item = window_->findChild<QWidget*>(name);
        // In a helper a failed check leaves only the helper; the test that called it goes on.
        QVERIFY(item && item->isVisibleTo(window_));
        const QPoint itemTopLeft = item->mapTo(client(), QPoint(0, 0));
        // The press is 20 pixels inside the item, and the first move of 15 goes beyond the limit
        // of 10 and starts the drag.
        const QPoint press = itemTopLeft + QPoint(20, 20);
        const QPoint start = press + QPoint(15, 0);
        QTest::mousePress(client(), Qt::LeftButton, {}, press);
        QTest::mouseMove(client(), start);
        QVERIFY(window_->dragState().dragging);
        // Cuts off the nine letters of FlatImage, so FlatImage23 gives index 22. The item's name
        // therefore has to have this form.
        const CellCode code = kPaletteItems[name.mid(9).toInt() - 1].code;
        const bool marker = ItemKind(code) == kind::kRepeat || ItemKind(code) == kind::kRepeatStart;
        // How far the cursor is from the panel's corner. A marker hangs centred, half of 28 each
        // way. Other items keep the distance they had when the drag started, here 35 and 20, so a
        // panel wanted at (100, 50) needs the cursor at (135, 70).
        const QPoint grab = marker ? QPoint(14, 14) : start - itemTopLeft;
        lastCursor_ = panel + grab;
        QTest::mouseMove(client(), lastCursor_);
        if (release) QTest::mouseRelease(client(), Qt::LeftButton, {}, lastCursor_);
    }

    // Each named control's accessible text, as a screen reader asks for it.
    void expectAccessible(QAccessible::Text text, std::initializer_list<std::pair<const char*, const char*>> expected) {
        // The expected words are UTF-8 literals and are decoded before the comparison. If there is
        // no accessible interface, the failure names the control.
        for (const auto& [object, words] : expected) {
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(window_->findChild<QWidget*>(object));
            QVERIFY2(iface, object);
            QCOMPARE(iface->text(text), QString::fromUtf8(words));
        }
    }

    // Where drag() last moved the cursor. A test that releases the button itself has to do so
    // here, or the release would come at another place than the last move.
    QPoint lastCursor_;
};

QTEST_MAIN(TestMainWindowDrag)
#include "tst_mainwindow_drag.moc"
