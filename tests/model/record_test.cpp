// Snapshots, Undo and the rebuild of the grid from a record.

#include <gtest/gtest.h>

#include <vector>

#include "model/record.h"
#include "model/stepedit.h"
#include "model/tabrules.h"
#include "tests/model/fixtures.h"

namespace kerumina {
namespace {

using test::Place;

// Place takes a snapshot before it writes its cell. The eleventh one pushes out the oldest, so the
// history goes back to the state after the first edit and no further.
TEST(Snapshots, ElevenEditsKeepTheLastTenAndElevenUndosRestoreTen) {
    EditorState state = MakeStartupState();
    std::vector<EditorState> before;
    for (int s = 0; s < 11; ++s) {
        // before[s] is the program ahead of edit s + 1, so before[0] is the empty start and
        // before[10] holds ten edits.
        before.push_back(state);
        // The items alternate and each goes to a cell of its own, so any two of the kept states
        // differ and an Undo that lands on the wrong one is noticed.
        Place(state, BasicItemCode(s % 4), Row::Action, s);
    }
    EXPECT_EQ(state.snapshotCount, 10);
    // Undo k brings back the state before edit 11 - k; the state before edit 1 is lost.
    for (int k = 1; k <= 10; ++k) {
        Undo(state);
        // The first Undo must give before[10] and the tenth before[1], each time with one snapshot
        // fewer.
        test::ExpectSameProgram(before[static_cast<std::size_t>(11 - k)], state);
        EXPECT_EQ(state.snapshotCount, 10 - k);
    }
    EXPECT_FALSE(state.undoEnabled);
    EXPECT_EQ(state.menus[0].actions[0].code, kForwardCode) << "the first edit stays";
    const EditorState afterTen = state;
    // With an empty history Undo must leave the program as it is and must not count below zero.
    Undo(state);
    test::ExpectSameProgram(afterTen, state);
    EXPECT_EQ(state.snapshotCount, 0);
}

// Place and Undo keep undoEnabled up to date by themselves; the explicit call only checks the flag
// for a history that is still empty.
TEST(Snapshots, UndoMenuFollowsTheHistory) {
    EditorState state = MakeStartupState();
    UpdateUndoMenu(state);
    EXPECT_FALSE(state.undoEnabled);
    Place(state, kForwardCode, Row::Action, 0);
    EXPECT_TRUE(state.undoEnabled);
    Undo(state);
    EXPECT_FALSE(state.undoEnabled);
    EXPECT_EQ(state.menus[0].actions[0].code, 0U);
}

// Snapshots go to records[1] and up. They are captured from the editor and not copied from the
// working record: the 77 stays where it was put, while the snapshot holds the 5 of the repeat
// label.
TEST(Snapshots, SnapshotLeavesTheWorkingRecordAlone) {
    EditorState state = MakeStartupState();
    state.workingRecord().repeatCount = 77;
    TakeSnapshot(state);
    EXPECT_EQ(state.workingRecord().repeatCount, 77);
    EXPECT_EQ(state.records[1].repeatCount, 5);
}

// The second argument of CaptureRecord chooses between two forms of MenuMain's values. With false
// they are bare numbers; with true the label's place is packed above the number, as it is in the
// sub menus in both forms.
TEST(Snapshots, ValueWordsAndValueKinds) {
    EditorState state = MakeStartupState();
    // The drop also fills the ConditionCell below with time ①, which is where the 10 and the code
    // 0x0A20 checked further down come from.
    Place(state, kForwardCode, Row::Action, 2);
    SelectMenuTab(state, kMenuSub1);
    Place(state, kForwardCode, Row::Action, 2);
    SelectMenuTab(state, kMenuMain);
    // The scroll position moves the label's place in the file form only, which is why MenuMain is
    // scrolled before both captures.
    ScrollGrid(state, 1174);  // the box stops at 1121
    // Written straight into the cell, past the rules of Place, together with a value label that
    // fits it. The label keeps its old place.
    state.menus[0].actions[5] = {kRepeatCode, Picture::Repeat};  // as a file can hold it
    state.menus[0].values[5] = {5, "005", true, state.menus[0].values[5].place};

    const ProgramRecord snap = CaptureRecord(state, false);
    EXPECT_EQ(snap.mainValues[2], 10) << "MenuMain keeps the bare value";
    // ValueLabel of sub menu Step 2: left 173, top 154 in its unscrolled box.
    EXPECT_EQ(static_cast<std::uint32_t>(snap.sub1Values[2]), 154U * 0x1000000U + 173U * 0x100U + 10U);
    // A step without a value has its place packed as well: left 31, two steps of 71 pixels before
    // the 173 above, and 0 in the low byte.
    EXPECT_EQ(static_cast<std::uint32_t>(snap.sub1Values[0]), 154U * 0x1000000U + 31U * 0x100U);
    // The number alone does not tell how to show it, so the kind is stored beside it: a 10 of kind
    // time reads 1.0, a 5 of kind count reads 005.
    EXPECT_EQ(snap.mainValueKinds[2], kValueKindTime);
    EXPECT_EQ(snap.mainValueKinds[5], kValueKindCount);
    EXPECT_EQ(snap.mainValueKinds[3], kValueKindNone);
    EXPECT_EQ(snap.sub1ValueKinds[2], kValueKindTime);
    EXPECT_EQ(snap.mainActions[2], 0x10);
    EXPECT_EQ(snap.mainConditions[2], 0x0A20);

    const ProgramRecord file = CaptureRecord(state, true);
    // Packed as the box shows it now: left 173 - 1121 wraps below zero.
    const std::uint32_t left = static_cast<std::uint32_t>(173 - 1121);
    // 173 - 1121 is -948. Shifted up by 8 bits it borrows one from the byte of the top, which
    // becomes 153, so left and top can't be read back by simple masks. The unsigned arithmetic
    // makes the wrap well defined.
    EXPECT_EQ(static_cast<std::uint32_t>(file.mainValues[2]), 154U * 0x1000000U + left * 0x100U + 10U);
    // The shifted left is a multiple of 256, so even a negative one leaves the low byte alone and
    // the value can still be read from it.
    EXPECT_EQ(file.mainValues[2] & 0xFF, 10);
}

// The first snapshot goes to records[1] and the next to records[2]. Each holds the tabs selected
// at the time it was taken, and a later tab change does not reach back into it.
TEST(Snapshots, TabBytesAreTheSelections) {
    EditorState state = MakeStartupState();
    SelectMenuTab(state, kMenuSub2);
    TakeSnapshot(state);
    EXPECT_EQ(state.records[1].menuTab, 2);
    EXPECT_EQ(state.records[1].paletteTab, 0);
    SelectMenuTab(state, kMenuMain);
    SelectPaletteTab(state, 1);
    TakeSnapshot(state);
    EXPECT_EQ(state.records[2].menuTab, 0);
    EXPECT_EQ(state.records[2].paletteTab, 1);
}

// Undo takes cells and values from the snapshot it uses up, but the tabs from the one that is then
// the newest. The shown menu can therefore differ from the menu in which the change was undone.
TEST(Undo, TabsFollowTheNewestSnapshotStillHeld) {
    EditorState state = MakeStartupState();
    Place(state, kForwardCode, Row::Action, 0);  // snapshot 1: MenuMain
    SelectMenuTab(state, kMenuSub1);
    Place(state, kForwardCode, Row::Action, 0);  // snapshot 2: MenuSub1
    SelectMenuTab(state, kMenuMain);
    SelectPaletteTab(state, 1);
    Place(state, kRepeatStartCode, Row::Marker, 3);  // snapshot 3: MenuMain, advanced page

    Undo(state);  // restores snapshot 3, shows the tabs of snapshot 2
    EXPECT_EQ(ShownMenu(state), kMenuSub1);
    EXPECT_TRUE(state.view.menuBoxVisible[1]);
    EXPECT_TRUE(state.view.basicPageVisible);
    EXPECT_EQ(state.menus[0].markers[3].code, 0U);

    Undo(state);  // one snapshot left: MenuMain and the basic page
    EXPECT_EQ(ShownMenu(state), kMenuMain);
    EXPECT_TRUE(state.view.basicPageVisible);
    // The second Undo removed the forward in MenuSub1 although MenuMain is the menu shown
    // afterwards.
    EXPECT_EQ(state.menus[1].actions[0].code, 0U);
}

// All three snapshots were taken with the advanced page selected, so the newest one left after the
// Undo asks for that page. The refresh must end on the basic page all the same, with selection and
// visible page in agreement.
TEST(Undo, AdvancedPageInTheNewestSnapshotEndsOnTheBasicPage) {
    EditorState state = MakeStartupState();
    SelectPaletteTab(state, 1);
    Place(state, kRepeatStartCode, Row::Marker, 3);
    Place(state, kTouchCode, Row::Action, 3);
    Place(state, kSub1CallCode, Row::Action, 4);
    Undo(state);
    EXPECT_EQ(state.paletteTabs.selection(), 0);
    EXPECT_TRUE(state.view.basicPageVisible);
    EXPECT_FALSE(state.view.advancedPageVisible);
    EXPECT_EQ(ShownMenu(state), kMenuMain);
}

// ---- refresh from a record ----

TEST(Refresh, ValueLabelsByValueAndKind) {
    EditorState state = MakeStartupState();
    // A caption that no formatting produces, so it shows whether the refresh wrote to this label
    // at all.
    state.menus[0].values[3].caption = "keep";
    ProgramRecord& r = state.workingRecord();
    // Starts from a record of the current state, so that only the fields set below differ.
    // Capturing later would overwrite them.
    r = CaptureRecord(state, false);
    // A value of 0 hides the label even though its kind says time.
    r.mainValues[0] = 0;
    r.mainValueKinds[0] = kValueKindTime;
    r.mainValues[1] = 10;
    r.mainValueKinds[1] = kValueKindTime;
    r.mainValues[2] = 5;
    r.mainValueKinds[2] = kValueKindCount;
    r.mainValues[3] = 42;
    r.mainValueKinds[3] = 7;  // unknown kind: caption stays
    // A word whose upper bits hold a label place reads like its low byte.
    r.sub2Values[4] = static_cast<std::int32_t>(154U * 0x1000000U + 0xFFFF00U + 25U);
    r.sub2ValueKinds[4] = kValueKindTime;
    RefreshFromRecord(state, false);

    const RobotMenu& main = state.menus[0];
    EXPECT_FALSE(main.values[0].visible);
    EXPECT_EQ(main.values[1].caption, "1.0");
    EXPECT_TRUE(main.values[1].visible);
    EXPECT_EQ(main.values[2].caption, "005");
    EXPECT_EQ(main.values[3].caption, "keep");
    EXPECT_EQ(main.values[3].value, 42);
    EXPECT_TRUE(main.values[3].visible);
    EXPECT_EQ(state.menus[2].values[4].value, 25);
    EXPECT_EQ(state.menus[2].values[4].caption, "2.5");
    // The place comes from the grid and not from the word: 31 + 4 * 71 = 315 for step index 4,
    // where the word would have put the left at 0xFFFF.
    EXPECT_EQ(state.menus[2].values[4].place, (Rect{315, 154, 28, 13}));
}

// One cell code put into one row of MenuSub1. The same code may stand in more than one row with
// different results, so the row is part of the case.
struct PictureCase {
    Row row;
    std::int32_t code;
    Picture expected;  // Picture::Count: the picture stays as it was
};

class RefreshPictures : public ::testing::TestWithParam<PictureCase> {};

TEST_P(RefreshPictures, ByCode) {
    const PictureCase& c = GetParam();
    EditorState state = MakeStartupState();
    // If the cell still shows this picture after the refresh, no rule applied to the code.
    constexpr Picture kBefore = Picture::TransferTarget;  // a picture no rule gives
    state.menus[1].cell(c.row, 3).picture = kBefore;
    ProgramRecord& r = state.workingRecord();
    r = CaptureRecord(state, false);
    // The row members point into r, so the assignment below changes the working record itself and
    // RefreshFromRecord sees it.
    const RecordMenu sub1 = MenuOf(r, 1);
    (c.row == Row::Marker ? sub1.markers : c.row == Row::Action ? sub1.actions : sub1.conditions)[3] = c.code;
    RefreshFromRecord(state, false);
    const Cell& cell = state.menus[1].cell(c.row, 3);
    // The code is taken over even when no picture belongs to it, so code and picture can disagree
    // after a refresh from such a record.
    EXPECT_EQ(cell.code, static_cast<CellCode>(c.code));
    EXPECT_EQ(cell.picture, c.expected == Picture::Count ? kBefore : c.expected);
}

// Each row has its own rules. 0x540 gives RepeatMarker in the marker row and Repeat in the action
// row; 0x50 has a picture only as a marker; the time code 0x0A20 has none as an action. 0x14 has
// the kind digit of the basic items but an index past their last one, 3, so it changes no picture.
INSTANTIATE_TEST_SUITE_P(
    Table, RefreshPictures,
    ::testing::Values(PictureCase{Row::Marker, 0, Picture::EmptyMarker},
                      PictureCase{Row::Marker, 0x0FFFFFFF, Picture::BlockedMarker},
                      PictureCase{Row::Marker, 0x540, Picture::RepeatMarker},
                      PictureCase{Row::Marker, 0x50, Picture::RepeatStartMarker},
                      PictureCase{Row::Marker, 0x10, Picture::Count},
                      PictureCase{Row::Action, 0, Picture::EmptyCell},
                      PictureCase{Row::Action, 0x0FFFFFFF, Picture::BlockedCell},
                      PictureCase{Row::Action, 0x12, Picture::RightTurn},
                      PictureCase{Row::Action, 0x540, Picture::Repeat},
                      PictureCase{Row::Action, 0x60, Picture::Sub1Call},
                      PictureCase{Row::Action, 0x70, Picture::Sub2Call},
                      PictureCase{Row::Action, 0x80, Picture::Touch},
                      PictureCase{Row::Action, 0x14, Picture::Count},
                      PictureCase{Row::Action, 0x0A20, Picture::Count},
                      PictureCase{Row::Action, 0x50, Picture::Count},
                      PictureCase{Row::Condition, 0, Picture::EmptyCell},
                      PictureCase{Row::Condition, 0x0FFFFFFF, Picture::BlockedCell},
                      PictureCase{Row::Condition, 0x85A28, Picture::Time8},
                      PictureCase{Row::Condition, 0x38, Picture::SensorReference},
                      PictureCase{Row::Condition, 0x29, Picture::Count},
                      PictureCase{Row::Condition, 0x10, Picture::Count},
                      PictureCase{Row::Condition, -1, Picture::Count}));

// A refresh rewrites presets and repeat count together with their captions, for example 125 to
// 12.5 and 12 to 012, but the one snapshot taken before it must survive.
TEST(Refresh, PresetsCountAndNoHistoryChange) {
    EditorState state = MakeStartupState();
    TakeSnapshot(state);
    ProgramRecord& r = state.workingRecord();
    r = CaptureRecord(state, false);
    r.timePresets[3] = 125;
    r.repeatCount = 12;
    RefreshFromRecord(state, false);
    EXPECT_EQ(state.timeLabels[3].caption, "12.5");
    EXPECT_EQ(state.timeLabels[3].value, 125);
    EXPECT_EQ(state.repeatLabel.caption, "012");
    EXPECT_EQ(state.snapshotCount, 1);
}

// The palette byte comes first and the menu byte second. The other members are what the refresh
// must leave on screen for that pair.
struct TabBytesCase {
    std::uint8_t paletteTab;
    std::uint8_t menuTab;
    int menuSelection;
    std::array<bool, kMenuCount> boxes;
    Picture markerTitle;
};

class RefreshTabBytes : public ::testing::TestWithParam<TabBytesCase> {};

// Bytes from a file can point past the tabs. The menu handler then sees no
// shown menu, shows no box and indexes nothing; the palette ends on its basic page.
TEST_P(RefreshTabBytes, NothingBreaks) {
    const TabBytesCase& c = GetParam();
    EditorState state = MakeStartupState();
    state.workingRecord() = CaptureRecord(state, false);
    state.workingRecord().paletteTab = c.paletteTab;
    state.workingRecord().menuTab = c.menuTab;
    RefreshFromRecord(state, false);
    EXPECT_EQ(state.menuTabs.selection(), c.menuSelection);
    // Boxes and selection are checked apart because they need not agree: bytes 1 and 1 end with
    // menu selection 1 and yet no box visible.
    EXPECT_EQ(state.view.menuBoxVisible, c.boxes);
    EXPECT_EQ(state.view.markerRowTitle, c.markerTitle);
    EXPECT_TRUE(state.view.basicPageVisible);
    EXPECT_FALSE(state.view.advancedPageVisible);
    EXPECT_EQ(state.paletteTabs.selection(), 0);
    // With no box shown nothing can be dropped.
    UpdateDropTarget(state, kForwardCode, {174, 49, 55, 55});
    // The panel is the same in every case, so whether a target is found depends only on a box
    // being shown.
    EXPECT_EQ(state.dropTarget.valid(), c.boxes[0] || c.boxes[1] || c.boxes[2]);
}

// A menu byte of 3 beside palette byte 0 ends on the last menu with its box shown. With 255 in
// both bytes the selection is also 2, but no box is shown, so the selection alone does not tell
// whether a menu can be edited.
INSTANTIATE_TEST_SUITE_P(
    Bytes, RefreshTabBytes,
    ::testing::Values(TabBytesCase{0, 0, 0, {true, false, false}, Picture::RowTitleMainMarker},
                      TabBytesCase{0, 3, 2, {false, false, true}, Picture::RowTitleSub2Marker},
                      TabBytesCase{1, 1, 1, {false, false, false}, Picture::RowTitleSub2Marker},
                      TabBytesCase{255, 255, 2, {false, false, false}, Picture::RowTitleSub2Marker}));

}  // namespace
}  // namespace kerumina
