// The editing session: the one place that replaces the program, what each
// command reports as changed, its refusals, and the drag and the carry kept
// in the core.
#include <gtest/gtest.h>

#include <string>

#include "model/editsession.h"
#include "model/programcontent.h"
#include "model/record.h"
#include "tests/model/fixtures.h"

namespace kerumina {
namespace {

using test::ItemOf;

// The subtraction is valid only because ItemOf returns a reference into kPaletteItems and not a
// copy. An unknown code records a test failure and gives index 0.
int IndexOf(CellCode code) { return static_cast<int>(&ItemOf(code) - kPaletteItems.data()); }

// A record of a program that differs from the start state: Forward in Step 1.
ProgramRecord OtherProgram() {
    // The program is built in a session of its own, so the session under test shares neither its
    // history nor its file.
    EditSession scratch;
    test::Place(scratch.stateForSetUp(), kForwardCode, Row::Action, 0);
    return CaptureRecord(scratch.state(), true);
}

// A session whose program belongs to b.dat and was changed since.
EditSession ChangedOnFile(bool withFile) {
    // The order matters: opening gives the session its file and leaves it unchanged, and the Stop
    // placed afterwards is what makes it changed. Without a file the same Stop changes the start
    // program.
    EditSession session;
    if (withFile) session.openProgram(CaptureRecord(session.state(), true), "b.dat");
    test::Place(session.stateForSetUp(), kStopCode, Row::Action, 3);
    return session;
}

// SavedAs keeps the program and only gives it another file; the other three put a different
// program in its place.
enum class Replace { New, Open, Restore, SavedAs };

// One command run on a changed program, with or without a file before it. An empty fileAfter means
// that the program belongs to no file afterwards.
struct ReplaceCase {
    const char* name;
    Replace command;
    bool fileBefore;
    std::string fileAfter;
    bool changedAfter;
    bool undoAfter;  // Undo brings the program before back
};

class ProgramIsReplaced : public testing::TestWithParam<ReplaceCase> {};

// All four commands start from the same changed program, so a difference in the result comes from
// the command or from the file it had before.
TEST_P(ProgramIsReplaced, TheFileAndTheChangedStateGoWithTheProgram) {
    const ReplaceCase& c = GetParam();
    EditSession session = ChangedOnFile(c.fileBefore);
    session.stateForSetUp().redoCount = 1;  // something undone before: a new program leaves nothing to redo
    // Taken before the command runs, since the state is replaced by it and the undo below needs
    // something to compare with.
    const ProgramContent before = ContentOf(session.state());
    Outcome outcome;
    switch (c.command) {
    case Replace::New: outcome = session.newProgram(); break;
    case Replace::Open: outcome = session.openProgram(OtherProgram(), "a.dat"); break;
    case Replace::Restore: outcome = session.restoreProgram(OtherProgram()); break;
    case Replace::SavedAs: outcome = session.savedAs("c.dat"); break;
    }
    ASSERT_TRUE(outcome.done());
    EXPECT_EQ(session.currentFile(), c.fileAfter);
    EXPECT_EQ(session.changed(), c.changedAfter);
    // The program was changed before each command.
    const std::string fileBefore = c.fileBefore ? "b.dat" : "";
    // The file flag covers both the name and the changed mark. The mark was set before, so it
    // flips just when changedAfter is false. RestoreWithoutFile goes from no file to no file and
    // stays changed, so its flag is false; RestoreFromFile loses b.dat, so its flag is true.
    EXPECT_EQ(outcome.changes.file, c.fileAfter != fileBefore || !c.changedAfter);
    // SavedAs is left out because it replaces no program, so nothing is claimed about its redo
    // count or its program flag.
    if (c.command != Replace::SavedAs) {
        EXPECT_EQ(session.state().redoCount, 0);
        EXPECT_TRUE(outcome.changes.program);
    }
    EXPECT_EQ(session.state().undoEnabled, c.undoAfter);
    // A single undo has to be enough to bring back the program with its Stop in Step 4. Content is
    // compared and not the whole state, because the history differs after an undo.
    if (c.undoAfter && c.command == Replace::New) {
        session.undo();
        EXPECT_EQ(ContentOf(session.state()), before);
    }
}

// Each command runs once without and once with a file before it. The names become part of the test
// names, so they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Session, ProgramIsReplaced,
    testing::Values(
        ReplaceCase{"NewWithoutFile", Replace::New, false, "", false, true},
        ReplaceCase{"NewFromFile", Replace::New, true, "", false, true},
        ReplaceCase{"OpenWithoutFile", Replace::Open, false, "a.dat", false, true},
        ReplaceCase{"OpenFromFile", Replace::Open, true, "a.dat", false, true},
        // A crash copy was never saved: it belongs to no file, whatever file was current.
        ReplaceCase{"RestoreWithoutFile", Replace::Restore, false, "", true, true},
        ReplaceCase{"RestoreFromFile", Replace::Restore, true, "", true, true},
        ReplaceCase{"SavedAsWithoutFile", Replace::SavedAs, false, "c.dat", false, true},
        ReplaceCase{"SavedAsFromFile", Replace::SavedAs, true, "c.dat", false, true}),
    [](const testing::TestParamInfo<ReplaceCase>& info) { return std::string(info.param.name); });

// The flags tell a caller what to refresh, so a command that sets too few leaves something stale
// on the screen. One session is used throughout, and each outcome speaks for its own command only.
TEST(EditSession, CommandsSayWhatTheyChanged) {
    EditSession session;
    const Outcome tab = session.selectMenuTab(kMenuSub1);
    EXPECT_TRUE(tab.changes.view);
    EXPECT_FALSE(tab.changes.program);
    EXPECT_FALSE(tab.changes.file);

    // The target set next lies in the main menu, so that menu has to be shown again before the
    // drop.
    session.selectMenuTab(kMenuMain);
    // A drop target is written as menu, step, row, whereas a CellRef is written as menu, row,
    // step.
    session.stateForSetUp().dropTarget = {kMenuMain, 0, Row::Action};
    session.pressItem(MouseButton::Left, 5, 5);
    // The pointer goes from 5 to 30, which is 25 pixels and more than the ten that a drag needs to
    // start.
    const Outcome started = session.moveItem(IndexOf(kForwardCode), 30, 5);
    EXPECT_TRUE(started.changes.drag);
    EXPECT_EQ(session.draggedItem(), IndexOf(kForwardCode));
    const Outcome dropped = session.releaseItem(MouseButton::Left);
    EXPECT_TRUE(dropped.done());
    EXPECT_TRUE(dropped.changes.program);
    EXPECT_TRUE(dropped.changes.history);
    EXPECT_TRUE(dropped.changes.file);  // now changed
    EXPECT_TRUE(dropped.changes.drag);
    EXPECT_EQ(session.state().menus[kMenuMain].actions[0].code, kForwardCode);

    // Looking around changes no program.
    const Outcome scrolled = session.scrollGrid(200);
    EXPECT_TRUE(scrolled.changes.view);
    EXPECT_FALSE(scrolled.changes.program);
    EXPECT_FALSE(scrolled.changes.history);
}

// A refusal is returned as a value with its reason, and the commands refused here on a fresh
// session leave neither a changed program nor an undo step behind.
TEST(EditSession, RefusalsChangeNothing) {
    EditSession session;
    const Outcome undo = session.undo();
    EXPECT_EQ(undo.refusal, Refusal::NothingToUndo);
    EXPECT_FALSE(undo.changes.any());
    EXPECT_EQ(session.redo().refusal, Refusal::NothingToRedo);
    EXPECT_EQ(session.clearCell({kMenuMain, Row::Action, 0}).refusal, Refusal::NothingToClear);
    EXPECT_FALSE(session.state().undoEnabled);  // no snapshot for a refused clear

    // A drag released with no cell outlined drops nothing.
    session.pressItem(MouseButton::Left, 0, 0);
    // Moving 40 pixels down starts the drag, but aimDrag is not called, so there is no target when
    // the button is released.
    session.moveItem(IndexOf(kForwardCode), 0, 40);
    const Outcome missed = session.releaseItem(MouseButton::Left);
    EXPECT_EQ(missed.refusal, Refusal::NoTarget);
    EXPECT_FALSE(missed.changes.program);
    // The drag is over even though nothing was dropped; otherwise the item would stay attached to
    // the pointer.
    EXPECT_EQ(session.draggedItem(), -1);
    for (const char* text : {RefusalText(Refusal::NotHere), RefusalText(Refusal::NoTarget)})
        EXPECT_STRNE(text, "");
}

TEST(EditSession, TheDragAimsAtTheCellUnderTheIcon) {
    EditSession session;
    session.pressItem(MouseButton::Left, 0, 0);
    session.moveItem(IndexOf(kForwardCode), 20, 0);
    const Rect cell = grid::ActionCellRect(2);
    // The icon's rectangle is given as exactly that of action cell 2, so there is no doubt which
    // cell it covers. Aiming only sets the target; the cell is filled on release.
    const Outcome aimed = session.aimDrag(cell);
    EXPECT_TRUE(aimed.changes.target);
    EXPECT_FALSE(aimed.changes.program);
    EXPECT_EQ(session.state().dropTarget.step, 2);
    EXPECT_TRUE(session.releaseItem(MouseButton::Left).done());
    EXPECT_EQ(session.state().menus[kMenuMain].actions[2].code, kForwardCode);
}

TEST(EditSession, TheKeyboardCarriesAnItemAndDropsItWhereTheRulesAllow) {
    EditSession session;
    const int forward = IndexOf(kForwardCode);
    // Picking up does three things at once: it marks the item as carried, moves the focus to the
    // row the item belongs in, and aims at the focused cell.
    ASSERT_TRUE(session.pickUp(forward).done());
    EXPECT_EQ(session.keys().carried, forward);
    EXPECT_EQ(session.keys().gridCell.row, Row::Action);
    EXPECT_TRUE(session.state().dropTarget.valid());  // aimed where the focus is

    // A light-sensor item needs the sensor reference in Step 1 first.
    EditSession sensor;
    const int sensorItem = IndexOf(SensorItemCode(0));
    ASSERT_TRUE(sensor.pickUp(sensorItem).done());
    // The sensor item belongs in the condition row, so the row is right and it is the missing
    // reference that makes this a refusal.
    const Outcome refused = sensor.dropCarried({kMenuMain, Row::Condition, 3});
    EXPECT_EQ(refused.refusal, Refusal::NotHere);
    EXPECT_FALSE(refused.changes.program);
    EXPECT_EQ(sensor.keys().carried, sensorItem);  // the carrying goes on

    // The focus is moved from where the pick up left it to the fifth Step, and the drop then names
    // that same cell.
    ASSERT_TRUE(session.focusCell({kMenuMain, Row::Action, 4}).done());
    const Outcome dropped = session.dropCarried({kMenuMain, Row::Action, 4});
    ASSERT_TRUE(dropped.done());
    EXPECT_EQ(session.state().menus[kMenuMain].actions[4].code, kForwardCode);
    EXPECT_EQ(session.keys().carried, -1);
    EXPECT_EQ(session.keys().paletteItem, forward);  // the focus goes back to the item
}

// The aim names a cell of the menu in which the carry began. If it outlived the switch, a drop
// could land in a menu that the user no longer sees.
TEST(EditSession, ACarryEndsWhenItsMenuIsNoLongerShown) {
    EditSession session;
    ASSERT_TRUE(session.pickUp(IndexOf(kForwardCode)).done());
    const Outcome switched = session.selectMenuTab(kMenuSub1);  // a click on another menu tab
    EXPECT_EQ(session.keys().carried, -1);
    EXPECT_FALSE(session.state().dropTarget.valid());
    EXPECT_TRUE(switched.changes.keys);
}

TEST(EditSession, AWheelNotchMovesTheGridByAStepButNotDuringACarry) {
    EditSession session;
    session.showGrid();
    // A negative turn scrolls towards the later Steps. The first argument counts 120 to a notch
    // and the second counts pixels, and the position adds up over the calls: one pitch, then half
    // a pitch, then 25.
    session.turnWheel(-120, 0);
    EXPECT_EQ(session.state().menus[kMenuMain].scrollPos, grid::kStepPitch);
    session.turnWheel(-60, 0);  // half a notch: half a Step
    EXPECT_EQ(session.state().menus[kMenuMain].scrollPos, grid::kStepPitch + grid::kStepPitch / 2);
    session.turnWheel(0, -25);  // a touchpad's pixels
    EXPECT_EQ(session.state().menus[kMenuMain].scrollPos, grid::kStepPitch + grid::kStepPitch / 2 + 25);

    ASSERT_TRUE(session.pickUp(IndexOf(kForwardCode)).done());
    // Read after the pick up, so that a scroll made by the pick up itself is not blamed on the
    // wheel.
    const int carried = session.state().menus[kMenuMain].scrollPos;
    EXPECT_FALSE(session.turnWheel(-120, 0).changes.view);
    EXPECT_EQ(session.state().menus[kMenuMain].scrollPos, carried);
}

TEST(EditSession, AValueDialogCancelledChangesNoValue) {
    EditSession session;
    const int firstTime = IndexOf(TimeItemCode(0));
    // Values are tenths of a second: the dialog starts from 10, which is 1.0 s, and an entered 35
    // is shown as 3.5. An empty optional stands for Cancel.
    EXPECT_EQ(session.beginValueEdit(firstTime, false), 10);
    EXPECT_FALSE(session.endValueEdit(firstTime, std::nullopt).changes.program);
    EXPECT_EQ(session.state().timeLabels[0].value, 10);
    session.beginValueEdit(firstTime, false);
    EXPECT_TRUE(session.endValueEdit(firstTime, 35).changes.program);
    EXPECT_EQ(session.state().timeLabels[0].caption, "3.5");
}

}  // namespace
}  // namespace kerumina
