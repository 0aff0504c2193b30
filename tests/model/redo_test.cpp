// Redo beside the ten-snapshot history, and New's start state.

#include <gtest/gtest.h>

#include <string>

#include "model/newprogram.h"
#include "model/presets.h"
#include "model/programcontent.h"
#include "model/record.h"
#include "model/tabrules.h"
#include "tests/model/fixtures.h"

namespace kerumina {
namespace {

using test::Place;

// Edit number k sets time preset ① to 10 k + 5 after its snapshot, as the
// time dialog does; the preset tells which edit the program shows (0: none).
int ShownEdit(const EditorState& state) { return (state.timeLabels[0].value - 5) / 10; }

// The letters run from left to right on a fresh editor. shownEdit, undo and redo describe the
// state after the last one.
struct Sequence {
    const char* name;
    std::string steps;  // E edit, U undo, R redo
    int shownEdit;
    bool undo;
    bool redo;
};

std::string Repeat(char c, int n) { return std::string(static_cast<std::size_t>(n), c); }

class RedoSequences : public testing::TestWithParam<Sequence> {};

TEST_P(RedoSequences, EndsOnTheExpectedProgram) {
    const Sequence& seq = GetParam();
    EditorState state = MakeStartupState();
    // Set without a snapshot, so the start program is no step of its own and the history is still
    // empty when the sequence begins.
    SetTimePreset(state, 0, 5);  // "edit 0": the start program
    // Counts every edit made, undone or not, so a number is never used twice. In EEUUE the last
    // edit is number 3, which tells it from a redone edit 1.
    int edits = 0;
    for (const char step : seq.steps) {
        if (step == 'E') {
            // The snapshot has to hold the preset of the edit before, and taking it also empties
            // the redo list.
            TakeSnapshot(state);
            SetTimePreset(state, 0, 10 * ++edits + 5);
        }
        if (step == 'U') Undo(state);
        if (step == 'R') Redo(state);
    }
    EXPECT_EQ(ShownEdit(state), seq.shownEdit);
    EXPECT_EQ(state.undoEnabled, seq.undo);
    EXPECT_EQ(state.redoEnabled, seq.redo);
    // Steps that can be undone and steps that can be redone share one depth: an Undo moves a step
    // to the redo side, a Redo moves it back, and the sum stays within kUndoDepth.
    EXPECT_LE(state.snapshotCount + state.redoCount, kUndoDepth);
}

// After twelve edits the history holds the states before edits 3 to 12. Ten undos reach edit 2,
// the eleventh does nothing, and ten redos return to 12. In the last row a Redo fills the history
// up to ten again, so the next edit drops the oldest snapshot; ten undos then stop at edit 1 and
// ten redos end on 11.
INSTANTIATE_TEST_SUITE_P(
    Table, RedoSequences,
    testing::Values(Sequence{"nothing", "", 0, false, false}, Sequence{"redo at start does nothing", "R", 0, false, false},
                    Sequence{"undo makes redo possible", "EU", 0, false, true},
                    Sequence{"redo puts the edit back", "EUR", 1, true, false},
                    Sequence{"one redo of two undos", "EEUUR", 1, true, true},
                    Sequence{"two redos of two undos", "EEUURR", 2, true, false},
                    Sequence{"a third redo does nothing", "EEUURRR", 2, true, false},
                    Sequence{"redo emptied by a new change", "EEUUE", 3, true, false},
                    Sequence{"redo after a new change does nothing", "EEUERR", 3, true, false},
                    Sequence{"undo after redo", "EEUURU", 0, false, true},
                    Sequence{"alternating", "EURURU", 0, false, true},
                    Sequence{"ten of twelve edits come back", Repeat('E', 12) + Repeat('U', 11) + Repeat('R', 11), 12,
                             true, false},
                    Sequence{"eleven undos leave the history's oldest", Repeat('E', 12) + Repeat('U', 11), 2, false,
                             true},
                    Sequence{"a change after ten undos", Repeat('E', 12) + Repeat('U', 10) + "ER", 13, true, false},
                    Sequence{"redo refills a full history", Repeat('E', 10) + "URE" + Repeat('U', 10) + Repeat('R', 10),
                             11, true, false}),
    [](const testing::TestParamInfo<Sequence>& info) {
        // The table's names contain spaces and an apostrophe, which the test framework does not
        // accept, so everything but letters and digits becomes an underscore. Two names that
        // differ only in such characters would collide.
        std::string name = info.param.name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

TEST(Redo, BringsBackCellsPicturesAndTheMenuShown) {
    EditorState state = MakeStartupState();
    SelectMenuTab(state, kMenuSub1);
    Place(state, kForwardCode, Row::Action, 0);
    // Kept for a comparison of the whole program, since the Redo must restore the value and
    // picture that came with the drop and not just the code.
    const EditorState edited = state;
    Undo(state);
    EXPECT_EQ(state.menus[kMenuSub1].actions[0].code, kEmptyCode);
    Redo(state);
    test::ExpectSameProgram(edited, state);
    EXPECT_EQ(ShownMenu(state), kMenuSub1);
    // The Undo takes it away again.
    Undo(state);
    // The Redo has to put its snapshot back into the history, or this second Undo would find
    // nothing to restore.
    EXPECT_EQ(state.menus[kMenuSub1].actions[0].code, kEmptyCode);
}

// After the Undo the program already equals the start, so these commands have nothing left to
// change in it. The redo list must be emptied by their snapshot alone.
TEST(Redo, EveryCommandThatSnapshotsEmptiesIt) {
    using Command = void (*)(EditorState&);
    const Command commands[] = {ResetMenus, ResetTimes, NewProgram};
    for (const Command command : commands) {
        EditorState state = MakeStartupState();
        Place(state, kForwardCode, Row::Action, 0);
        Undo(state);
        ASSERT_TRUE(state.redoEnabled);
        command(state);
        EXPECT_FALSE(state.redoEnabled);
        const EditorState after = state;
        Redo(state);
        test::ExpectSameProgram(after, state);
    }
}

// ForgetRedo drops only what could be redone. The undo side must still match its own snapshot
// count, and a later Redo must not bring the forward back.
TEST(Redo, ForgottenWhenAFileReplacesTheProgram) {
    EditorState state = MakeStartupState();
    Place(state, kForwardCode, Row::Action, 0);
    Undo(state);
    ForgetRedo(state);
    EXPECT_FALSE(state.redoEnabled);
    EXPECT_TRUE(state.undoEnabled == (state.snapshotCount > 0));
    Redo(state);
    EXPECT_EQ(state.menus[kMenuMain].actions[0].code, kEmptyCode);
}

// A program with something in every part New resets: cells of all three
// menus, values, presets, count, a sub menu and the advanced page shown.
EditorState BusyProgram() {
    EditorState state = MakeStartupState();
    Place(state, kForwardCode, Row::Action, 0);
    // A time can only stand under an action in the same step, so the forward has to be placed
    // first.
    Place(state, TimeItemCode(3), Row::Condition, 0);
    SelectMenuTab(state, kMenuSub2);
    Place(state, kStopCode, Row::Action, 2);
    // The presets, the count and the transfer position are set without snapshots; the history
    // holds just the three drops.
    SetTimePreset(state, 4, 77);
    SetRepeatCount(state, 9);
    SetTransferPosition(state, 40);
    return state;
}

TEST(NewProgram, StartsOverAsAtStart) {
    EditorState state = BusyProgram();
    const std::uint8_t snapshots = state.snapshotCount;
    NewProgram(state);
    const EditorState start = MakeStartupState();
    EXPECT_TRUE(ContentOf(state) == ContentOf(start));
    test::ExpectSameProgram(start, state);
    // New also makes the start content the one to compare with. Otherwise the empty program would
    // count as a change of the old one.
    EXPECT_FALSE(IsChanged(state));
    EXPECT_EQ(ShownMenu(state), kMenuMain);
    EXPECT_EQ(state.paletteTabs.selection(), 0);
    EXPECT_EQ(state.menuTabs.shownCount(), 3);
    EXPECT_EQ(state.paletteTabs.shownCount(), 2);
    EXPECT_TRUE(state.view.basicPageVisible);
    EXPECT_EQ(state.view.markerRowTitle, Picture::RowTitleMainMarker);
    for (const RobotMenu& menu : state.menus) EXPECT_EQ(menu.scrollPos, 0);
    for (int j = 0; j < kTimePresetCount; ++j)
        EXPECT_EQ(state.timeLabels[static_cast<std::size_t>(j)].caption, start.timeLabels[static_cast<std::size_t>(j)].caption);
    EXPECT_EQ(state.repeatLabel.caption, "005");
    EXPECT_EQ(state.view.transferPosition, 40) << "the transfer position is not part of the program";
    // New is a single step: the three snapshots of the drops become four, however many parts of
    // the program it resets.
    EXPECT_EQ(state.snapshotCount, snapshots + 1);
}

TEST(NewProgram, OneUndoBringsTheOldProgramBack) {
    EditorState state = BusyProgram();
    const EditorState before = state;
    NewProgram(state);
    Undo(state);
    test::ExpectSameProgram(before, state);
    // The preset and the count come back although they were set without a snapshot, because the
    // one New takes holds the whole program.
    EXPECT_EQ(state.timeLabels[4].value, 77);
    EXPECT_EQ(state.repeatLabel.value, 9);
    EXPECT_TRUE(IsChanged(state)) << "the old program was never saved";
    Redo(state);
    test::ExpectSameProgram(MakeStartupState(), state);
}

}  // namespace
}  // namespace kerumina
