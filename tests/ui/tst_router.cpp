// Every command the window offers goes through its one router into the
// editing session: each menu and context-menu command once, the keys of the
// palette and the grid, and a drop by the mouse; no command arrives while
// another one is running (no widget's signal re-enters the router).
#define QTEST_QPA_MOUSE_HANDLING
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>

#include "model/palette.h"
#include "model/programcontent.h"
#include "tests/ui/mainwindowtest.h"
#include "tests/ui/uitest.h"
#include "ui/GridView.h"
#include "ui/transfer/TransferCommand.h"
#include "ui/widgets/FlatImage.h"
#include "ui/widgets/GridScrollBox.h"

using namespace kerumina;

namespace {

// Every command of the menu bar (sub menus included) and of the grid's
// context menu, in their order; Exit1 last, as it closes the window.
QList<QAction*> EveryCommand(TFrmMain* window) {
    QList<QAction*> commands;
    QList<QMenu*> menus;
    for (QAction* top : window->menuBar()->actions())
        if (top->menu()) menus << top->menu();
    menus << window->controls().PopupMenu1;
    for (int i = 0; i < menus.size(); ++i) {
        for (QAction* action : menus[i]->actions()) {
            if (action->menu()) {
                menus << action->menu();
            } else if (!action->isSeparator() && action != window->controls().Exit1) {
                commands << action;
            }
        }
    }
    commands << window->controls().Exit1;
    return commands;
}

}  // namespace

class TestRouter : public MainWindowTest {
    Q_OBJECT

private slots:
    void everyMenuCommandIsRoutedOnce() {
        ChangeProgram(*window_);  // so that Undo, and after it Redo, have something to do
        QObject scope;
        WhenEveryModal(&scope, [](QWidget*) {});  // every dialog and question closed unanswered
        const QList<QAction*> commands = EveryCommand(window_);
        for (QAction* expected : {window_->controls().New1, window_->controls().ClearRecent1, window_->controls().Redo1, window_->controls().N7, window_->controls().Abort1})
            QVERIFY(commands.contains(expected));
        for (QAction* command : commands) {
            if (!command->isEnabled()) continue;
            const int before = window_->routedCommands();
            command->trigger();
            if (command == window_->controls().DataSend1) {
                QVERIFY(window_->transfer()->isRunning());
                QSignalSpy finished(window_->transfer(), &TransferCommand::finished);
                window_->transfer()->setAbortFlag();
                QVERIFY(finished.count() == 1 || finished.wait(5000));
            }
            QVERIFY2(window_->routedCommands() == before + 1, qPrintable(command->objectName()));
        }
        QCOMPARE(window_->reenteredCommands(), 0);
    }

    // A command that comes while a transfer runs is refused by the router.
    void nothingIsRoutedDuringATransfer() {
        window_->controls().DataSend1->trigger();
        QVERIFY(window_->transfer()->isRunning());
        const int before = window_->routedCommands();
        const ProgramContent program = ContentOf(window_->state());
        window_->controls().InitialTime1->trigger();
        window_->controls().Undo1->trigger();
        QCOMPARE(window_->routedCommands(), before);
        QCOMPARE(ContentOf(window_->state()), program);
        QSignalSpy finished(window_->transfer(), &TransferCommand::finished);
        window_->transfer()->setAbortFlag();
        QVERIFY(finished.count() == 1 || finished.wait(5000));
    }

    // The keys compose through the router: a move over the palette, the pick
    // up and the drop are one command each, and the drop changes the program.
    void keysAreRoutedOneCommandEach() {
        QWidget* first = window_->controls().palette.items[0];
        first->setFocus();
        int before = window_->routedCommands();
        QTest::keyClick(first, Qt::Key_Right);
        QCOMPARE(window_->routedCommands(), before + 1);
        QWidget* second = window_->controls().palette.items[static_cast<std::size_t>(window_->session().keys().paletteItem)];
        QTRY_VERIFY(second->hasFocus());

        before = window_->routedCommands();
        QTest::keyClick(second, Qt::Key_Return);  // picks the item up
        QCOMPARE(window_->routedCommands(), before + 1);
        QVERIFY(window_->session().keys().carried >= 0);
        QWidget* cell = QApplication::focusWidget();
        QVERIFY(window_->controls().ScrollBoxes[kMenuMain]->isAncestorOf(cell));

        before = window_->routedCommands();
        QTest::keyClick(cell, Qt::Key_Return);  // drops it
        QCOMPARE(window_->routedCommands(), before + 1);
        QCOMPARE(window_->session().keys().carried, -1);
        QVERIFY(window_->session().changed());
        QCOMPARE(window_->reenteredCommands(), 0);
    }

    // A mouse drag is routed event by event (press, moves, release) and the
    // drop lands through the session.
    void aMouseDropIsRouted() {
        QWidget* client = window_->controls().ClientArea;
        const QWidget* item = window_->controls().palette.items[0];  // forward
        const QPoint press = item->mapTo(client, QPoint(20, 20));
        const int before = window_->routedCommands();
        QTest::mousePress(client, Qt::LeftButton, {}, press);
        QTest::mouseMove(client, press + QPoint(15, 0));
        QVERIFY(window_->dragState().dragging);
        const QWidget* target = window_->controls().ScrollBoxes[kMenuMain]->findChild<QWidget*>(QStringLiteral("KepImg201"));
        QVERIFY(target);
        const QPoint cellTopLeft = target->mapTo(client, QPoint(0, 0));
        const QPoint grab = press + QPoint(15, 0) - item->mapTo(client, QPoint(0, 0));
        QTest::mouseMove(client, cellTopLeft + grab);
        QTest::mouseRelease(client, Qt::LeftButton, {}, cellTopLeft + grab);
        QVERIFY(!window_->dragState().dragging);
        QVERIFY(window_->routedCommands() >= before + 3);
        QCOMPARE(window_->state().menus[kMenuMain].actions[1].code, kPaletteItems[0].code);
        QCOMPARE(window_->reenteredCommands(), 0);
    }
};

QTEST_MAIN(TestRouter)
#include "tst_router.moc"
