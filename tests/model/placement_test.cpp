// Which cell takes which item, what a drop writes, and the hit test that
// finds the one eligible cell under the dragged icon.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "model/captions.h"
#include "model/placement.h"
#include "model/presets.h"
#include "model/record.h"
#include "model/tabrules.h"
#include "tests/model/allocation_counter.h"
#include "tests/model/fixtures.h"

namespace kerumina {
namespace {

using test::Place;

// Setup for cases that start from the untouched startup grid. The setups share one signature, so a
// table row can hold each of them as a plain function pointer.
void Nothing(EditorState&) {}
void ForwardAt2(EditorState& s) { Place(s, kForwardCode, Row::Action, 2); }
// The reference goes into step 0 and blocks the marker and the action of that step, which the
// refusals on those two cells rely on.
void SensorReference(EditorState& s) { Place(s, kSensorReferenceCode, Row::Condition, 0); }
// Light-sensor conditions need both the reference and an action above their own cell. Step 0 is
// taken by the reference, so the action stands at step 2.
void SensorReferenceAndForwardAt2(EditorState& s) {
    SensorReference(s);
    ForwardAt2(s);
}
// A sub menu call blocks the condition below it, so step 2 then refuses a time item with
// BlockedCell rather than NeedsAction.
void Sub1CallAt2(EditorState& s) { Place(s, kSub1CallCode, Row::Action, 2); }
void RepeatStartAt5(EditorState& s) { Place(s, kRepeatStartCode, Row::Marker, 5); }
// The start has to come first: a repeat marker is refused while no start stands at a lower
// position, here 5 before 9.
void RepeatStartAt5RepeatAt9(EditorState& s) {
    RepeatStartAt5(s);
    Place(s, kRepeatCode, Row::Marker, 9);
}
// Only a file can block an ActionCell without the sensor reference.
void BlockedActionAt4(EditorState& s) { s.menus[0].actions[4] = {kBlockedCode, Picture::BlockedCell}; }
// The order matters, since Place acts on the shown menu: the reference goes into MenuMain before
// the tab changes, the action into the sub menu after it.
void ShowSub1WithReferenceAndForwardAt1(EditorState& s) {
    SensorReference(s);
    SelectMenuTab(s, kMenuSub1);
    Place(s, kForwardCode, Row::Action, 1);
}
void ShowSub1(EditorState& s) { SelectMenuTab(s, kMenuSub1); }
void ShowNoMenu(EditorState& s) { s = test::StateWithNoShownMenu(); }

struct PlaceCase {
    // Becomes part of the test's name, so it must be unique in the table and use only letters,
    // digits and underscores.
    const char* name;
    void (*setup)(EditorState&);
    CellCode code;
    int menu;
    Row row;
    // Counts from 0. MenuMain has steps 0 to 23 and marker positions 0 to 24, one more than steps;
    // the sub menu in the table has steps 0 to 7.
    int index;
    PlaceRefusal why;  // None when accepted
};

constexpr PlaceRefusal kOk = PlaceRefusal::None;

class CanPlaceTable : public ::testing::TestWithParam<PlaceCase> {};

// Asks the same question three ways and demands that the answers agree: the reason itself, the yes
// or no of CanPlace, and a refusal text that is empty just when nothing is refused.
TEST_P(CanPlaceTable, Rule) {
    const PlaceCase& c = GetParam();
    EditorState state = MakeStartupState();
    c.setup(state);
    // Every refusal names the rule that refused, in a sentence of its own.
    EXPECT_EQ(WhyNotPlace(state, c.code, c.menu, c.row, c.index), c.why);
    EXPECT_EQ(CanPlace(state, c.code, c.menu, c.row, c.index), c.why == kOk);
    EXPECT_EQ(std::string(PlaceRefusalText(c.why)).empty(), c.why == kOk);
}

constexpr CellCode kTime1 = TimeItemCode(0);
constexpr CellCode kTime5 = TimeItemCode(4);

// Many rows stand on both sides of a limit: step 23 is accepted and 24 refused, and with a start
// at 5 a repeat is refused at 4 and 5 but accepted at 6. Where several rules could refuse, the row
// also pins which one is reported: on the reference's own cell a light-sensor item gets
// ReferenceStep, and a second reference gets ReferenceSet. A blocked action still counts as an
// action, so a time item goes under it. The lambda names each test after its row.
INSTANTIATE_TEST_SUITE_P(
    Rows, CanPlaceTable,
    ::testing::Values(
        // actions
        PlaceCase{"basic_action_cell", Nothing, kForwardCode, 0, Row::Action, 0, kOk},
        PlaceCase{"basic_last_step", Nothing, kStopCode, 0, Row::Action, 23, kOk},
        PlaceCase{"basic_past_last_step", Nothing, kStopCode, 0, Row::Action, 24, PlaceRefusal::NoSuchCell},
        PlaceCase{"basic_condition_cell", Nothing, kForwardCode, 0, Row::Condition, 0, PlaceRefusal::ActionRowOnly},
        PlaceCase{"basic_marker_cell", Nothing, kForwardCode, 0, Row::Marker, 0, PlaceRefusal::ActionRowOnly},
        PlaceCase{"basic_on_blocked_action", SensorReference, kForwardCode, 0, Row::Action, 0, PlaceRefusal::BlockedCell},
        PlaceCase{"basic_over_existing_action", ForwardAt2, kLeftTurnCode, 0, Row::Action, 2, kOk},
        PlaceCase{"sub1_call", Nothing, kSub1CallCode, 0, Row::Action, 3, kOk},
        PlaceCase{"sub2_call", Nothing, kSub2CallCode, 0, Row::Action, 3, kOk},
        PlaceCase{"touch", Nothing, kTouchCode, 0, Row::Action, 3, kOk},
        PlaceCase{"touch_condition_cell", Nothing, kTouchCode, 0, Row::Condition, 3, PlaceRefusal::ActionRowOnly},
        PlaceCase{"basic_in_sub_menu", ShowSub1, kForwardCode, 1, Row::Action, 7, kOk},
        PlaceCase{"basic_sub_menu_past_last", ShowSub1, kForwardCode, 1, Row::Action, 8, PlaceRefusal::NoSuchCell},
        PlaceCase{"menu_not_shown", Nothing, kForwardCode, 1, Row::Action, 0, PlaceRefusal::MenuNotShown},
        PlaceCase{"no_menu_shown", ShowNoMenu, kForwardCode, 1, Row::Action, 0, PlaceRefusal::MenuNotShown},
        // time conditions
        PlaceCase{"time_under_action", ForwardAt2, kTime5, 0, Row::Condition, 2, kOk},
        PlaceCase{"time_under_empty_action", ForwardAt2, kTime5, 0, Row::Condition, 3, PlaceRefusal::NeedsAction},
        PlaceCase{"time_action_cell", ForwardAt2, kTime5, 0, Row::Action, 2, PlaceRefusal::ConditionRowOnly},
        PlaceCase{"time_under_sub_call", Sub1CallAt2, kTime1, 0, Row::Condition, 2, PlaceRefusal::BlockedCell},
        PlaceCase{"time_on_sensor_reference", SensorReference, kTime1, 0, Row::Condition, 0, PlaceRefusal::ReferenceStep},
        PlaceCase{"time_under_blocked_action", BlockedActionAt4, kTime1, 0, Row::Condition, 4, kOk},
        // light-sensor conditions
        PlaceCase{"sensor_without_reference", ForwardAt2, 0x30, 0, Row::Condition, 2, PlaceRefusal::NeedsSensorReference},
        PlaceCase{"sensor_with_reference", SensorReferenceAndForwardAt2, 0x37, 0, Row::Condition, 2, kOk},
        PlaceCase{"sensor_with_reference_no_action", SensorReference, 0x33, 0, Row::Condition, 3, PlaceRefusal::NeedsAction},
        PlaceCase{"sensor_on_reference_cell", SensorReference, 0x30, 0, Row::Condition, 0, PlaceRefusal::ReferenceStep},
        PlaceCase{"sensor_in_sub_menu", ShowSub1WithReferenceAndForwardAt1, 0x34, 1, Row::Condition, 1, kOk},
        PlaceCase{"sensor_item_9", SensorReferenceAndForwardAt2, 0x39, 0, Row::Condition, 2, PlaceRefusal::NotAnItem},
        PlaceCase{"reference_step_0", Nothing, kSensorReferenceCode, 0, Row::Condition, 0, kOk},
        PlaceCase{"reference_step_1", ForwardAt2, kSensorReferenceCode, 0, Row::Condition, 2, PlaceRefusal::ReferenceInStep1Only},
        PlaceCase{"reference_twice", SensorReference, kSensorReferenceCode, 0, Row::Condition, 0, PlaceRefusal::ReferenceSet},
        PlaceCase{"reference_action_cell", Nothing, kSensorReferenceCode, 0, Row::Action, 0, PlaceRefusal::ConditionRowOnly},
        // markers
        PlaceCase{"start_position_0", Nothing, kRepeatStartCode, 0, Row::Marker, 0, kOk},
        PlaceCase{"start_position_24", Nothing, kRepeatStartCode, 0, Row::Marker, 24, kOk},
        PlaceCase{"start_position_25", Nothing, kRepeatStartCode, 0, Row::Marker, 25, PlaceRefusal::NoSuchCell},
        PlaceCase{"start_action_cell", Nothing, kRepeatStartCode, 0, Row::Action, 0, PlaceRefusal::MarkerRowOnly},
        PlaceCase{"start_twice", RepeatStartAt5, kRepeatStartCode, 0, Row::Marker, 8, PlaceRefusal::OneRepeatStart},
        PlaceCase{"start_blocked_marker", SensorReference, kRepeatStartCode, 0, Row::Marker, 0, PlaceRefusal::BlockedCell},
        PlaceCase{"start_in_sub_menu", ShowSub1, kRepeatStartCode, 1, Row::Marker, 0, PlaceRefusal::MarkersInMainOnly},
        PlaceCase{"repeat_without_start", Nothing, kRepeatCode, 0, Row::Marker, 9, PlaceRefusal::RepeatAfterStart},
        PlaceCase{"repeat_before_start", RepeatStartAt5, kRepeatCode, 0, Row::Marker, 4, PlaceRefusal::RepeatAfterStart},
        PlaceCase{"repeat_at_start", RepeatStartAt5, kRepeatCode, 0, Row::Marker, 5, PlaceRefusal::RepeatAfterStart},
        PlaceCase{"repeat_after_start", RepeatStartAt5, kRepeatCode, 0, Row::Marker, 6, kOk},
        PlaceCase{"repeat_position_24", RepeatStartAt5, kRepeatCode, 0, Row::Marker, 24, kOk},
        PlaceCase{"repeat_twice", RepeatStartAt5RepeatAt9, kRepeatCode, 0, Row::Marker, 12, PlaceRefusal::OneRepeat},
        PlaceCase{"repeat_condition_cell", RepeatStartAt5, kRepeatCode, 0, Row::Condition, 6, PlaceRefusal::MarkerRowOnly},
        // codes that are no item
        PlaceCase{"empty_code", Nothing, kEmptyCode, 0, Row::Action, 0, PlaceRefusal::NotAnItem},
        PlaceCase{"blocked_code", Nothing, kBlockedCode, 0, Row::Action, 0, PlaceRefusal::NotAnItem}),
    [](const ::testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

// The start at 5 counts against the new one even when the drop would land on it, so a start cannot
// overwrite itself; a basic action, by contrast, may replace the action in its cell.
TEST(CanPlace, SecondRepeatStartRefusedOnItsOwnCellToo) {
    EditorState state = MakeStartupState();
    RepeatStartAt5(state);
    EXPECT_FALSE(CanPlace(state, kRepeatStartCode, 0, Row::Marker, 5));
}

// Position 4 lies after the start at 3 but before the one at 10, so accepting it shows that the
// lowest start decides. Position 3 is refused because the repeat must lie strictly after the
// start.
TEST(CanPlace, RepeatFollowsTheLowestStartWhenAFileHoldsTwo) {
    EditorState state = MakeStartupState();
    state.menus[0].markers[3] = {kRepeatStartCode, Picture::RepeatStartMarker};
    state.menus[0].markers[10] = {kRepeatStartCode, Picture::RepeatStartMarker};
    EXPECT_TRUE(CanPlace(state, kRepeatCode, 0, Row::Marker, 4));
    EXPECT_FALSE(CanPlace(state, kRepeatCode, 0, Row::Marker, 3));
}

// ---- drops ----

TEST(Drop, BasicActionBringsTimeOneAndItsCaption) {
    EditorState state = MakeStartupState();
    // The caption is copied as it stands, not formatted anew.
    state.timeLabels[0] = {10, "1.0*"};
    // One drop writes the action, the time condition below it and the value label, and takes a
    // single snapshot for all of them.
    Place(state, kForwardCode, Row::Action, 0);
    const RobotMenu& main = state.menus[0];
    EXPECT_EQ(main.actions[0].code, 0x10U);
    EXPECT_EQ(main.actions[0].picture, Picture::Forward);
    EXPECT_EQ(main.conditions[0].code, 0x0A20U);
    EXPECT_EQ(main.conditions[0].picture, Picture::Time0);
    EXPECT_EQ(main.values[0].value, 10);
    EXPECT_EQ(main.values[0].caption, "1.0*");
    EXPECT_TRUE(main.values[0].visible);
    EXPECT_EQ(main.values[0].place, (Rect{31, 154, 28, 13}));
    EXPECT_EQ(state.snapshotCount, 1);
    EXPECT_FALSE(state.dropTarget.valid());
}

// The preset changes while step 2 holds a light-sensor condition. The new action then brings time
// item 0 back with the preset's present value, 35 tenths or "3.5", and shows the label that the
// light-sensor item had hidden.
TEST(Drop, BasicActionReplacesASensorConditionWithTimeOne) {
    EditorState state = MakeStartupState();
    SensorReferenceAndForwardAt2(state);
    Place(state, 0x36, Row::Condition, 2);
    SetTimePreset(state, 0, 35);
    EXPECT_FALSE(state.menus[0].values[2].visible);
    Place(state, kRightTurnCode, Row::Action, 2);
    EXPECT_EQ(state.menus[0].conditions[2].code, TimeItemCode(0));
    EXPECT_EQ(state.menus[0].values[2].caption, "3.5");
    EXPECT_EQ(state.menus[0].values[2].value, 35);
    EXPECT_TRUE(state.menus[0].values[2].visible);
}

// Walks step 2 through three actions. The call blocks the condition, clears its value and hides
// the label; the basic action that replaces the call must lift the block, or a time item would
// still be refused there.
TEST(Drop, SubMenuCallBlocksTheConditionAndABasicActionFreesIt) {
    EditorState state = MakeStartupState();
    Place(state, kForwardCode, Row::Action, 2);
    Place(state, kSub2CallCode, Row::Action, 2);
    EXPECT_EQ(state.menus[0].conditions[2].code, kBlockedCode);
    EXPECT_EQ(state.menus[0].conditions[2].picture, Picture::BlockedCell);
    EXPECT_EQ(state.menus[0].values[2].value, 0);
    EXPECT_FALSE(state.menus[0].values[2].visible);
    Place(state, kStopCode, Row::Action, 2);
    EXPECT_EQ(state.menus[0].conditions[2].code, TimeItemCode(0));
    EXPECT_TRUE(state.menus[0].values[2].visible);
}

// The action brings time item 0 first, then the fifth item replaces it. Its code stays 0x43224
// whatever the preset holds; the 125 set before goes into value and caption only.
TEST(Drop, TimeItemTakesItsOwnPreset) {
    EditorState state = MakeStartupState();
    SetTimePreset(state, 4, 125);
    Place(state, kForwardCode, Row::Action, 6);
    Place(state, kTime5, Row::Condition, 6);
    EXPECT_EQ(state.menus[0].conditions[6].code, 0x43224U);
    EXPECT_EQ(state.menus[0].conditions[6].picture, Picture::Time4);
    EXPECT_EQ(state.menus[0].values[6].value, 125);
    EXPECT_EQ(state.menus[0].values[6].caption, "12.5");
    EXPECT_TRUE(state.menus[0].values[6].visible);
}

TEST(Drop, SensorReferenceBlocksItsStepAndOpensSensorConditionsEverywhere) {
    EditorState state = MakeStartupState();
    Place(state, kForwardCode, Row::Action, 0);
    SensorReference(state);
    const RobotMenu& main = state.menus[0];
    EXPECT_EQ(main.markers[0].code, kBlockedCode);
    EXPECT_EQ(main.markers[0].picture, Picture::BlockedMarker);
    EXPECT_EQ(main.actions[0].code, kBlockedCode);
    EXPECT_EQ(main.actions[0].picture, Picture::BlockedCell);
    EXPECT_EQ(main.conditions[0].picture, Picture::SensorReference);
    EXPECT_EQ(main.values[0].value, 0);
    EXPECT_FALSE(main.values[0].visible);
    EXPECT_FALSE(CanPlace(state, kForwardCode, 0, Row::Action, 0));
    EXPECT_FALSE(CanPlace(state, kRepeatStartCode, 0, Row::Marker, 0));
    // The reference sits in MenuMain but counts for the other menus too: step 5 of the second sub
    // menu takes a light-sensor item once it has an action.
    SelectMenuTab(state, kMenuSub2);
    Place(state, kForwardCode, Row::Action, 5);
    Place(state, 0x32, Row::Condition, 5);
    EXPECT_EQ(state.menus[2].conditions[5].picture, Picture::Sensor2);
    EXPECT_FALSE(state.menus[2].values[5].visible);
}

TEST(Drop, BasicActionFreesABlockedMarker) {
    EditorState state = MakeStartupState();
    state.menus[0].markers[3] = {kBlockedCode, Picture::BlockedMarker};
    Place(state, kLeftTurnCode, Row::Action, 3);
    EXPECT_EQ(state.menus[0].markers[3].code, 0U);
    EXPECT_EQ(state.menus[0].markers[3].picture, Picture::EmptyMarker);
}

// Position 24 lies past the last step, 23, so that marker has no action or condition below it. The
// loop then checks that the 24 action cells are still empty.
TEST(Drop, MarkersTakeTheirSmallPicturesAndNothingElseChanges) {
    EditorState state = MakeStartupState();
    RepeatStartAt5(state);
    Place(state, kRepeatCode, Row::Marker, 24);
    EXPECT_EQ(state.menus[0].markers[5].picture, Picture::RepeatStartMarker);
    EXPECT_EQ(state.menus[0].markers[24].code, 0x540U);
    EXPECT_EQ(state.menus[0].markers[24].picture, Picture::RepeatMarker);
    for (int s = 0; s < 24; ++s) EXPECT_EQ(state.menus[0].actions[static_cast<std::size_t>(s)].code, 0U);
}

TEST(Drop, WithoutTargetChangesNothing) {
    EditorState state = MakeStartupState();
    const EditorState before = state;
    // Startup sets no target, so the drop reports false. It must also take no snapshot and keep
    // undo disabled, or an undo would be spent on nothing.
    EXPECT_FALSE(DropOnTarget(state, kForwardCode, Picture::Forward));
    test::ExpectSameProgram(before, state);
    EXPECT_EQ(state.snapshotCount, 0);
    EXPECT_FALSE(state.undoEnabled);
}

// The drops build on each other, so their order is fixed: the action at 2 comes before its
// conditions, the reference before item 0x35, and the start at 1 before the repeat at 24. The
// start avoids position 0, which the reference has blocked.
TEST(Drop, EveryAcceptedDropIsUndoneByOneUndo) {
    const std::function<void(EditorState&)> drops[] = {
        [](EditorState& s) { Place(s, kForwardCode, Row::Action, 2); },
        [](EditorState& s) { Place(s, TimeItemCode(8), Row::Condition, 2); },
        [](EditorState& s) { Place(s, kSensorReferenceCode, Row::Condition, 0); },
        [](EditorState& s) { Place(s, 0x35, Row::Condition, 2); },
        [](EditorState& s) { Place(s, kTouchCode, Row::Action, 2); },
        [](EditorState& s) { Place(s, kRepeatStartCode, Row::Marker, 1); },
        [](EditorState& s) { Place(s, kRepeatCode, Row::Marker, 24); },
    };
    EditorState state = MakeStartupState();
    for (const auto& drop : drops) {
        const EditorState before = state;
        drop(state);
        // Undo runs on a copy, so the state itself keeps the drop for the next one to build on.
        EditorState undone = state;
        Undo(undone);
        test::ExpectSameProgram(before, undone);
        EXPECT_EQ(undone.snapshotCount, before.snapshotCount);
    }
}

// ---- hit test ----

// A panel in viewport coordinates of the shown scroll box.
struct HitCase {
    const char* name;
    void (*setup)(EditorState&);
    CellCode dragged;
    // Left, top, width and height. Left + width must not pass the visible grid's last column, 622:
    // 600 + 22 = 622 still hits, 601 + 22 = 623 does not. The bottom edge works the same way: 141
    // + 56 = 197 hits, 142 + 56 = 198 does not.
    Rect panel;
    int step;  // -1: no target
    Row row;
};

class HitTest : public ::testing::TestWithParam<HitCase> {};

// A target needs a panel inside the visible grid that touches exactly one cell taking the dragged
// item. Cells that refuse the item do not count, so a panel over two cells may still have a
// target.
TEST_P(HitTest, Target) {
    const HitCase& c = GetParam();
    EditorState state = MakeStartupState();
    c.setup(state);
    state.dropTarget = {0, 20, Row::Action};  // a stale target is replaced or cleared
    UpdateDropTarget(state, c.dragged, c.panel);
    EXPECT_EQ(state.dropTarget.step, c.step);
    if (c.step >= 0) {
        EXPECT_EQ(state.dropTarget.menu, ShownMenu(state));
        EXPECT_EQ(state.dropTarget.row, c.row);
    } else {
        EXPECT_EQ(state.dropTarget.menu, -1);
    }
}

// Shifts the cells left by 300 in the viewport: the action at step 7 moves from x 528 to 228.
void ScrollMainTo300(EditorState& s) { ScrollGrid(s, 300); }
void ScrollMainToEnd(EditorState& s) {
    RepeatStartAt5(s);
    ScrollGrid(s, 1174);
}
// Gives two neighbouring conditions that both take a time item, so a panel over both stays without
// a target.
void ForwardAt2And3(EditorState& s) {
    ForwardAt2(s);
    Place(s, kForwardCode, Row::Action, 3);
}

// ActionCell 2 is 173..229 x 48..103, ActionCell 3 244..300; the visible grid 0..622 x 0..197.
INSTANTIATE_TEST_SUITE_P(
    Cases, HitTest,
    ::testing::Values(
        HitCase{"exactly_one_cell", Nothing, kForwardCode, {174, 49, 55, 55}, 2, Row::Action},
        HitCase{"one_corner_is_enough", Nothing, kForwardCode, {229, 103, 10, 10}, 2, Row::Action},
        HitCase{"over_two_cells", Nothing, kForwardCode, {200, 49, 55, 55}, -1, Row::Action},
        HitCase{"over_two_cells_one_eligible", ForwardAt2, kTime1, {200, 115, 55, 55}, 2, Row::Condition},
        HitCase{"over_two_eligible_conditions", ForwardAt2And3, kTime1, {200, 115, 55, 55}, -1, Row::Condition},
        HitCase{"between_marker_cells", RepeatStartAt5, kRepeatCode, {470, 10, 28, 28}, -1, Row::Marker},
        HitCase{"right_edge_outside", Nothing, kForwardCode, {601, 49, 22, 22}, -1, Row::Action},
        HitCase{"right_edge_inside", Nothing, kForwardCode, {600, 49, 22, 22}, 8, Row::Action},
        HitCase{"bottom_edge_outside", ForwardAt2, kTime1, {174, 142, 56, 56}, -1, Row::Condition},
        HitCase{"bottom_edge_inside", ForwardAt2, kTime1, {174, 141, 56, 56}, 2, Row::Condition},
        HitCase{"left_half_outside", Nothing, kForwardCode, {-20, 49, 55, 55}, -1, Row::Action},
        HitCase{"ineligible_cell", SensorReference, kForwardCode, {32, 49, 55, 55}, -1, Row::Action},
        HitCase{"ineligible_row", Nothing, kForwardCode, {174, 115, 55, 55}, -1, Row::Action},
        HitCase{"not_an_item", Nothing, kBlockedCode, {174, 49, 55, 55}, -1, Row::Action},
        HitCase{"scrolled_box", ScrollMainTo300, kForwardCode, {174 - 300 + 71 * 5, 49, 55, 55}, 7, Row::Action},
        HitCase{"marker_24_at_the_end", ScrollMainToEnd, kRepeatCode, {594, 10, 28, 28}, 24, Row::Marker},
        HitCase{"sub_menu", ShowSub1, kStopCode, {174, 49, 55, 55}, 2, Row::Action},
        HitCase{"no_menu_shown", ShowNoMenu, kForwardCode, {174, 49, 55, 55}, -1, Row::Action}),
    [](const ::testing::TestParamInfo<HitCase>& info) { return std::string(info.param.name); });

// Drags the icon from step 2 across the gap to step 3. In between the panel touches both cells and
// the target has to vanish, or a drop there would land on the step just left.
TEST(HitTestTracking, TargetFollowsTheIconAndADropLandsThere) {
    EditorState state = MakeStartupState();
    UpdateDropTarget(state, kForwardCode, {174, 49, 55, 55});
    ASSERT_EQ(state.dropTarget.step, 2);
    UpdateDropTarget(state, kForwardCode, {200, 49, 55, 55});  // touches 2 and 3
    EXPECT_FALSE(state.dropTarget.valid());
    UpdateDropTarget(state, kForwardCode, {244, 49, 55, 55});
    EXPECT_EQ(state.dropTarget.step, 3);
    ASSERT_TRUE(DropOnTarget(state, kForwardCode, Picture::Forward));
    EXPECT_EQ(state.menus[0].actions[3].code, kForwardCode);
    EXPECT_EQ(state.menus[0].actions[2].code, 0U);
    EXPECT_FALSE(state.dropTarget.valid());
}

// Sweeps three items across their rows from x -30 to 635, beyond both edges of the visible grid,
// so that positions with and without a target are both covered.
TEST(HitTestTracking, AllocatesNothing) {
    EditorState state = MakeStartupState();
    // The start lets the marker cells after position 5 take the repeat, and the action lets
    // condition 2 take a time item. Without them two of the three sweeps would find no target.
    RepeatStartAt5(state);
    ForwardAt2(state);
    // Read after the setup, whose own allocations must not count.
    const long before = test::AllocationCount();
    for (int x = -30; x < 640; x += 7) {
        UpdateDropTarget(state, kRepeatCode, {x, 10, 28, 28});
        UpdateDropTarget(state, kForwardCode, {x, 49, 55, 55});
        UpdateDropTarget(state, kTime1, {x, 120, 56, 56});
    }
    EXPECT_EQ(test::AllocationCount(), before);
}

}  // namespace
}  // namespace kerumina
