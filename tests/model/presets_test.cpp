// Time presets and the repeat count reaching the grid, and the two resets.

#include <gtest/gtest.h>

#include <string>

#include "model/presets.h"
#include "model/record.h"
#include "model/tabrules.h"
#include "tests/model/fixtures.h"

namespace kerumina {
namespace {

using test::Place;

// Time item 2 under Step 1 of every menu, time item 1 under Step 4 of MenuMain.
EditorState WithTimeConditions() {
    EditorState state = MakeStartupState();
    // MenuMain comes last so that it is left shown. Place acts on the shown menu, so the step 4
    // action below lands there and brings time item 0 with it.
    for (int m : {kMenuSub1, kMenuSub2, kMenuMain}) {
        SelectMenuTab(state, m);
        // The action comes first, since a time item is refused under a step without one; it brings
        // time item 0, which item 1 then replaces.
        Place(state, kForwardCode, Row::Action, 1);
        Place(state, TimeItemCode(1), Row::Condition, 1);
    }
    Place(state, kForwardCode, Row::Action, 4);
    // Clears the snapshots of the setup's own drops, so that the tests can count from 0.
    test::ForgetHistory(state);
    return state;
}

// A preset change reaches the cells of hidden menus as well as the shown one, but touches only
// value and caption. The code stays 0x11421 and no snapshot is taken.
TEST(TimePreset, ReachesEveryMenuAndKeepsTheCodes) {
    EditorState state = WithTimeConditions();
    ASSERT_EQ(ShownMenu(state), kMenuMain);
    SetTimePreset(state, 1, 25);
    EXPECT_EQ(state.timeLabels[1].value, 25);
    EXPECT_EQ(state.timeLabels[1].caption, "2.5");
    for (int m = 0; m < kMenuCount; ++m) {
        const RobotMenu& menu = state.menus[static_cast<std::size_t>(m)];
        EXPECT_EQ(menu.values[1].value, 25) << m;
        EXPECT_EQ(menu.values[1].caption, "2.5") << m;
        EXPECT_TRUE(menu.values[1].visible) << m;
        EXPECT_EQ(menu.conditions[1].code, 0x11421U) << m;
    }
    EXPECT_EQ(state.menus[0].values[4].caption, "1.0") << "time item 1 is another preset";
    EXPECT_EQ(kPaletteItems[5].code, 0x11421U) << "palette codes never change";
    EXPECT_EQ(state.snapshotCount, 0);
}

TEST(TimePreset, PresetFourToTwelveAndAHalf) {
    EditorState state = MakeStartupState();
    Place(state, kForwardCode, Row::Action, 0);
    Place(state, TimeItemCode(3), Row::Condition, 0);
    // The preset changes after the item is in place: 125 tenths become "12.5" in the cell, while
    // its code stays as dropped.
    SetTimePreset(state, 3, 125);
    EXPECT_EQ(state.menus[0].conditions[0].code, 0x32823U);
    EXPECT_EQ(state.menus[0].values[0].value, 125);
    EXPECT_EQ(state.menus[0].values[0].caption, "12.5");
}

TEST(TimePreset, HiddenLabelStaysHidden) {
    EditorState state = MakeStartupState();
    // Only a file gives a time condition a hidden label (value 0).
    state.menus[1].actions[3] = {kForwardCode, Picture::Forward};
    state.menus[1].conditions[3] = {TimeItemCode(6), Picture::Time6};
    // The new value 70 reaches the cell, but only value and caption change, so the label must not
    // appear.
    ApplyTimePreset(state, 6, 70);
    EXPECT_EQ(state.menus[1].values[3].value, 70);
    EXPECT_EQ(state.menus[1].values[3].caption, "7.0");
    EXPECT_FALSE(state.menus[1].values[3].visible);
}

// None of the three changes takes a snapshot, so the reset's own is the only one, and one undo
// returns to 2.5. The repeat count is no time and keeps 40.
TEST(ResetTimes, BringsBackTheStartValues) {
    EditorState state = WithTimeConditions();
    SetTimePreset(state, 1, 25);
    SetTimePreset(state, 8, 255);
    SetRepeatCount(state, 40);
    ResetTimes(state);
    EXPECT_EQ(state.snapshotCount, 1);
    for (int j = 0; j < kTimePresetCount; ++j)
        EXPECT_EQ(state.timeLabels[static_cast<std::size_t>(j)].caption, std::to_string(j + 1) + ".0");
    for (int m = 0; m < kMenuCount; ++m) EXPECT_EQ(state.menus[static_cast<std::size_t>(m)].values[1].caption, "2.0");
    EXPECT_EQ(state.repeatLabel.caption, "040");
    Undo(state);
    EXPECT_EQ(state.timeLabels[1].caption, "2.5");
    EXPECT_EQ(state.menus[2].values[1].caption, "2.5");
}

TEST(RepeatCount, ChangesTheLabelAndNoCell) {
    EditorState state = MakeStartupState();
    Place(state, kRepeatStartCode, Row::Marker, 0);
    Place(state, kRepeatCode, Row::Marker, 3);
    const EditorState before = state;
    SetRepeatCount(state, 12);
    EXPECT_EQ(state.repeatLabel.value, 12);
    EXPECT_EQ(state.repeatLabel.caption, "012");
    EXPECT_EQ(state.menus[0].markers[3].code, 0x540U);
    // With the old label put back, the comparison shows that nothing else differs.
    state.repeatLabel = before.repeatLabel;
    test::ExpectSameProgram(before, state);
}

TEST(RepeatCount, ReachesRepeatItemsInActionCells) {
    EditorState state = MakeStartupState();
    // Written by hand, because a drop refuses the repeat item outside the marker row. The cell's 5
    // must follow the count to 12.
    state.menus[2].actions[0] = {kRepeatCode, Picture::Repeat};
    state.menus[2].values[0] = {5, "005", true, state.menus[2].values[0].place};
    ApplyRepeatCount(state, 12);
    EXPECT_EQ(state.menus[2].values[0].value, 12);
    EXPECT_EQ(state.menus[2].values[0].caption, "012");
}

// The filled cells, changed presets and shown sub menu separate what the reset clears from what it
// leaves: the cells are emptied, while preset 1, the repeat count and the shown tab stay. The
// start goes in before the repeat, which is refused without one.
TEST(ResetMenus, EmptiesEveryCellAndOneUndoBringsItBack) {
    EditorState state = WithTimeConditions();
    Place(state, kRepeatStartCode, Row::Marker, 2);
    Place(state, kRepeatCode, Row::Marker, 24);
    Place(state, kSensorReferenceCode, Row::Condition, 0);
    SetTimePreset(state, 1, 25);
    SetRepeatCount(state, 9);
    SelectMenuTab(state, kMenuSub2);
    const EditorState before = state;
    const int snapshots = state.snapshotCount;

    ResetMenus(state);
    EXPECT_EQ(state.snapshotCount, snapshots + 1);
    for (const RobotMenu& menu : state.menus) {
        for (int k = 0; k < menu.markerCount; ++k) {
            EXPECT_EQ(menu.markers[static_cast<std::size_t>(k)].code, 0U);
            EXPECT_EQ(menu.markers[static_cast<std::size_t>(k)].picture, Picture::EmptyMarker);
        }
        for (int s = 0; s < menu.stepCount; ++s) {
            EXPECT_EQ(menu.actions[static_cast<std::size_t>(s)].code, 0U);
            EXPECT_EQ(menu.conditions[static_cast<std::size_t>(s)].picture, Picture::EmptyCell);
            EXPECT_FALSE(menu.values[static_cast<std::size_t>(s)].visible);
            EXPECT_EQ(menu.values[static_cast<std::size_t>(s)].value, 0);
        }
    }
    EXPECT_EQ(state.timeLabels[1].caption, "2.5");
    EXPECT_EQ(state.repeatLabel.caption, "009");
    EXPECT_EQ(ShownMenu(state), kMenuSub2);

    Undo(state);
    test::ExpectSameProgram(before, state);
}

TEST(TimeDialog, Captions) {
    const char* expected[] = {"①時間設定", "②時間設定", "③時間設定", "④時間設定", "⑤時間設定",
                              "⑥時間設定", "⑦時間設定", "⑧時間設定", "⑨時間設定"};
    for (int j = 0; j < kTimePresetCount; ++j) EXPECT_STREQ(TimeDialogCaption(j), expected[j]);
    // Indexes run from 0 to 8; one step outside on either side gives an empty text, not a null
    // pointer.
    EXPECT_STREQ(TimeDialogCaption(9), "");
    EXPECT_STREQ(TimeDialogCaption(-1), "");
}

}  // namespace
}  // namespace kerumina
