// Whole Steps on the window: the 編集 entries and their keys, the context
// menu's entries, the system clipboard's two kinds, a paste between two
// editors, the Shift selection drawn highlighted and a Step dragged by its number.
#define QTEST_QPA_MOUSE_HANDLING
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>
#include <QStatusBar>
#include <QTest>

#include "model/palette.h"
#include "model/record.h"
#include "tests/ui/mainwindowtest.h"
#include "tests/ui/uitest.h"
#include "ui/GridView.h"
#include "ui/StepClipboard.h"
#include "ui/widgets/FlatImage.h"
#include "ui/widgets/FlatTab.h"

using namespace kerumina;

namespace {

// Forward, left turn, right turn in Steps 1..3 of MenuMain; no history.
void SetUpSteps(TFrmMain& window) {
    EditorState& state = window.session().stateForSetUp();
    for (int s = 0; s < 3; ++s) QVERIFY(DropInStep(state, BasicItemCode(s), s));
    state.snapshotCount = 0;
    UpdateUndoMenu(state);
    window.syncView();
}

std::vector<CellCode> MainActions(const TFrmMain& window, int count = 5) {
    std::vector<CellCode> codes;
    for (int s = 0; s < count; ++s) codes.push_back(window.state().menus[0].actions[static_cast<std::size_t>(s)].code);
    return codes;
}

QWidget* CellAt(TFrmMain& window, int step, int menu = kMenuMain) {
    return window.findChild<QWidget*>(QStringLiteral("KepImg2%1%2").arg(menu).arg(step));
}

// The keyboard on a cell, as a click on it puts it there.
void FocusCell(TFrmMain& window, int step) {
    QWidget* cell = CellAt(window, step);
    QTest::mouseClick(cell, Qt::LeftButton);
    QTRY_VERIFY(cell->hasFocus());
}

}  // namespace

class TestStepClipboard : public MainWindowTest {
    Q_OBJECT

private slots:
    void init() {
        MainWindowTest::init();
        QGuiApplication::clipboard()->clear();
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_));
        SetUpSteps(*window_);
    }

    // Ctrl+C puts both kinds on the clipboard; Ctrl+V pastes before the
    // focused Step; Ctrl+X takes it away again, Ctrl+D doubles it; each is one Undo.
    void keysRunTheCommands() {
        FocusCell(*window_, 0);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        QVERIFY(data->hasFormat(StepsMimeType()));
        QVERIFY(data->data(StepsMimeType()).startsWith("KERUMINA-STEPS 1\n"));
        QCOMPARE(data->text(), QStringLiteral("01. \tリピート開始点：いいえ\t前進 \t1.0 秒\n"));

        FocusCell(*window_, 2);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(MainActions(*window_),
                 (std::vector<CellCode>{kForwardCode, kLeftTurnCode, kForwardCode, kRightTurnCode, 0}));
        QCOMPARE(window_->state().snapshotCount, 1);

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(MainActions(*window_), (std::vector<CellCode>{kForwardCode, kLeftTurnCode, kRightTurnCode, 0, 0}));
        QCOMPARE(window_->state().snapshotCount, 2);

        FocusCell(*window_, 1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(MainActions(*window_),
                 (std::vector<CellCode>{kForwardCode, kLeftTurnCode, kLeftTurnCode, kRightTurnCode, 0}));
        window_->controls().Undo1->trigger();
        window_->controls().Undo1->trigger();
        window_->controls().Undo1->trigger();
        QCOMPARE(MainActions(*window_), (std::vector<CellCode>{kForwardCode, kLeftTurnCode, kRightTurnCode, 0, 0}));
        QVERIFY(!window_->controls().Undo1->isEnabled());
    }

    // The context menu's entries work on the cell it was opened on;
    // "メニュー全体をコピー" takes every Step of the menu into the other.
    void contextMenuEntries() {
        const MainControls& c = window_->controls();
        window_->session().aimPopup({kMenuMain, Row::Condition, 1});
        c.Copy2->trigger();
        window_->session().aimPopup({kMenuMain, Row::Action, 0});
        c.Paste2->trigger();
        QCOMPARE(MainActions(*window_),
                 (std::vector<CellCode>{kLeftTurnCode, kForwardCode, kLeftTurnCode, kRightTurnCode, 0}));
        c.Duplicate2->trigger();
        c.Cut2->trigger();
        QCOMPARE(MainActions(*window_),
                 (std::vector<CellCode>{kLeftTurnCode, kForwardCode, kLeftTurnCode, kRightTurnCode, 0}));

        c.CopyMenu2->trigger();
        window_->controls().FlatTab2->pressTab(kMenuSub1);
        window_->session().aimPopup({kMenuSub1, Row::Action, 5});
        c.Paste2->trigger();
        for (int s = 0; s < 4; ++s)
            QCOMPARE(window_->state().menus[1].actions[static_cast<std::size_t>(s)].code,
                     window_->state().menus[0].actions[static_cast<std::size_t>(s)].code);
        QVERIFY(CellAt(*window_, 3, kMenuSub1)->isVisible());
    }

    // What another editor copied pastes here; a foreign text is refused,
    // saying why in the status bar.
    void pasteFromASecondEditor() {
        {
            TFrmMain other;
            EditorState& state = other.session().stateForSetUp();
            QVERIFY(DropInStep(state, kStopCode, 0));
            QVERIFY(DropInStep(state, kSub2CallCode, 1));
            other.syncView();
            other.session().aimPopup({kMenuMain, Row::Action, 0});
            other.session().selectSteps({kMenuMain, Row::Action, 0}, false);
            other.session().selectSteps({kMenuMain, Row::Action, 1}, true);
            other.controls().Copy2->trigger();
        }
        window_->session().aimPopup({kMenuMain, Row::Action, 1});
        window_->controls().Paste2->trigger();
        QCOMPARE(MainActions(*window_),
                 (std::vector<CellCode>{kForwardCode, kStopCode, kSub2CallCode, kLeftTurnCode, kRightTurnCode}));

        // The same Steps into a sub menu: the call is refused with its reason.
        window_->controls().FlatTab2->pressTab(kMenuSub2);
        window_->session().aimPopup({kMenuSub2, Row::Action, 0});
        window_->controls().Paste2->trigger();
        QCOMPARE(window_->statusBar()->currentMessage(),
                 QString::fromUtf8(PlaceRefusalText(PlaceRefusal::CallInSubMenu)));
        QCOMPARE(window_->state().menus[2].actions[0].code, kEmptyCode);

        QGuiApplication::clipboard()->setText(QStringLiteral("前進 1.0 秒"));
        window_->controls().Paste2->trigger();
        QCOMPARE(window_->statusBar()->currentMessage(), QString::fromUtf8(RefusalText(Refusal::NotOurSteps)));
    }

    // Shift+click and Shift+Right pick Steps, drawn highlighted over them.
    void shiftSelectsAndHighlights() {
        QTest::mouseClick(CellAt(*window_, 0), Qt::LeftButton);
        QTest::mouseClick(CellAt(*window_, 1), Qt::LeftButton, Qt::ShiftModifier);
        QCOMPARE(window_->state().view.selection, (StepSelection{kMenuMain, 0, 1}));
        auto* frame = window_->findChild<QWidget*>(QStringLiteral("selectionFrame0"));
        QVERIFY(frame->isVisible());
        QVERIFY(frame->geometry().contains(CellAt(*window_, 0)->geometry()));
        QVERIFY(frame->geometry().contains(CellAt(*window_, 1)->geometry()));
        QVERIFY(!frame->geometry().intersects(CellAt(*window_, 2)->geometry()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right, Qt::ShiftModifier);
        QCOMPARE(window_->state().view.selection, (StepSelection{kMenuMain, 0, 2}));
        QTRY_VERIFY(CellAt(*window_, 2)->hasFocus());
        QTest::mouseClick(CellAt(*window_, 0), Qt::LeftButton);
        QVERIFY(!frame->isVisible());
    }

    // A Step dragged by its number goes where the line showed; with Ctrl a copy goes,
    // at the design's size and zoomed.
    void dragByTheStepNumber_data() {
        QTest::addColumn<int>("percent");
        QTest::newRow("100 %") << 100;
        QTest::newRow("200 %") << 200;
    }
    void dragByTheStepNumber() {
        QFETCH(int, percent);
        window_->controls().ZoomReset1->trigger();
        while (window_->state().view.zoom.percent < percent) window_->controls().ZoomIn1->trigger();
        QCOMPARE(window_->state().view.zoom.percent, percent);
        const auto px = [percent](int design) { return design * percent / 100; };
        auto* number = window_->findChild<QLabel*>(QStringLiteral("KepLbl200"));
        auto* line = window_->findChild<QWidget*>(QStringLiteral("boundaryLine0"));
        QWidget* target = window_->findChild<QLabel*>(QStringLiteral("KepLbl202"));
        const QPoint at = number->mapFrom(number->parentWidget(), target->geometry().center());
        QTest::mousePress(number, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseMove(number, at - QPoint(px(20), 0));
        QTest::mouseMove(number, at + QPoint(px(30), 0));  // nearer the boundary behind Step 3
        QVERIFY(line->isVisible());
        QTest::mouseRelease(number, Qt::LeftButton, {}, at + QPoint(px(30), 0));
        QVERIFY(!line->isVisible());
        QCOMPARE(MainActions(*window_), (std::vector<CellCode>{kLeftTurnCode, kRightTurnCode, kForwardCode, 0, 0}));

        QTest::mousePress(number, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseMove(number, at - QPoint(px(20), 0));
        QTest::mouseMove(number, at - QPoint(px(30), 0));  // in front of Step 3
        QTest::mouseRelease(number, Qt::LeftButton, Qt::ControlModifier, at - QPoint(px(30), 0));
        QCOMPARE(MainActions(*window_),
                 (std::vector<CellCode>{kLeftTurnCode, kRightTurnCode, kLeftTurnCode, kForwardCode, 0}));
        QCOMPARE(window_->state().snapshotCount, 2);
        window_->controls().ZoomReset1->trigger();  // the next window starts at the design's size
    }
};

QTEST_MAIN(TestStepClipboard)
#include "tst_stepclipboard.moc"
