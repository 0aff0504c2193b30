// Clear, delete Step and insert Step from the grid's context menu.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "model/cellops.h"
#include "model/record.h"
#include "model/stepedit.h"
#include "model/tabrules.h"
#include "tests/model/fixtures.h"

namespace kerumina {
namespace {

using test::Place;

// Every Step of the shown menu gets an action and a time condition: Step s
// holds basic action s % 4 and time item s % 9, so neighbours differ.
void FillShownMenu(EditorState& state) {
    // A menu must be shown before this call: ShownMenu gives -1 when there is none, and that is no
    // index into the menus.
    const RobotMenu& menu = state.menus[static_cast<std::size_t>(ShownMenu(state))];
    for (int s = 0; s < menu.stepCount; ++s) {
        // The action goes in before the condition because placing a basic action also gives its
        // Step a time condition, which the next line replaces. The pairs repeat after 36 Steps (4
        // x 9), so on a menu of 24 Steps no two Steps hold the same pair and a Step moved to the
        // wrong place shows up.
        Place(state, BasicItemCode(s % 4), Row::Action, s);
        Place(state, TimeItemCode(s % 9), Row::Condition, s);
    }
}

// A full MenuMain with the repeat-start marker at `start` and the repeat marker at `repeat`.
EditorState FullMain(int start, int repeat) {
    EditorState state = MakeStartupState();
    FillShownMenu(state);
    // A negative position means that the marker is left out, the same convention as -1 in the case
    // tables below.
    if (start >= 0) Place(state, kRepeatStartCode, Row::Marker, start);
    if (repeat >= 0) Place(state, kRepeatCode, Row::Marker, repeat);
    // The history is dropped last, so that the snapshot counts checked later start from zero and
    // hold the tested command alone, not the placements made here.
    test::ForgetHistory(state);
    return state;
}

// The commands take no cell of their own: they act on state.popupTarget, as if the popup had just
// been opened there. The target is set in the menu shown at the time of the call, so a tab must be
// selected before, not after.
void RunOn(EditorState& state, Row row, int index, void (*command)(EditorState&)) {
    state.popupTarget = {ShownMenu(state), row, index};
    command(state);
}

// Step `to` of `after` holds what Step `from` of `before` held: its cells,
// and its ValueLabel's text, value and visibility at the place of Step `to`.
void ExpectStepMoved(const RobotMenu& before, int from, const RobotMenu& after, int to) {
    const auto f = static_cast<std::size_t>(from);
    const auto t = static_cast<std::size_t>(to);
    // Called with from equal to to, these checks say that a Step stayed as it was. That is how the
    // Steps before the one acted on, and the other menus, are compared.
    EXPECT_EQ(test::CellText(after.actions[t]), test::CellText(before.actions[f])) << from << " -> " << to;
    EXPECT_EQ(test::CellText(after.conditions[t]), test::CellText(before.conditions[f])) << from << " -> " << to;
    EXPECT_EQ(after.values[t].value, before.values[f].value) << from << " -> " << to;
    EXPECT_EQ(after.values[t].caption, before.values[f].caption) << from << " -> " << to;
    EXPECT_EQ(after.values[t].visible, before.values[f].visible) << from << " -> " << to;
    // The place is compared with Step `to` of `before`, not Step `from`: text and value travel
    // with the Step, the label's position on the grid does not.
    EXPECT_EQ(after.values[t].place, before.values[t].place) << "a ValueLabel stays over its own Step";
}

// Empty means code 0 and the empty picture in both cells, value 0 and a hidden ValueLabel. The
// label's caption is left out on purpose, since clearing keeps the old text, and the marker above
// the Step has to be checked by the caller.
void ExpectStepEmpty(const RobotMenu& menu, int s) {
    const auto i = static_cast<std::size_t>(s);
    EXPECT_EQ(menu.actions[i].code, 0U) << s;
    EXPECT_EQ(menu.actions[i].picture, Picture::EmptyCell) << s;
    EXPECT_EQ(menu.conditions[i].code, 0U) << s;
    EXPECT_EQ(menu.conditions[i].picture, Picture::EmptyCell) << s;
    EXPECT_EQ(menu.values[i].value, 0) << s;
    EXPECT_FALSE(menu.values[i].visible) << s;
}

// ---- delete and insert ----

// One Step command on a full menu: the Steps before the one acted on stay,
// the later ones move up (delete) or down (insert), the freed Step is empty,
// the markers end where the row says, and the other menus are untouched.
struct ShiftCase {
    const char* name;
    // DeleteStep or InsertStep. The test compares this pointer with DeleteStep to choose which way
    // the later Steps are expected to move.
    void (*command)(EditorState&);
    int menu;                     // the shown menu, every Step of it filled
    int start, repeat;            // MenuMain's markers before (-1: none)
    Row row;                      // the cell the popup was opened on
    int index;                    // its Step or marker position
    int startAfter, repeatAfter;  // where the markers are after (-1: none)
};

class StepShift : public ::testing::TestWithParam<ShiftCase> {};

// The loop passes k from 0 up, so a marker given as -1 matches no position and the cell is
// expected empty. Code and picture are returned together because the commands have to keep the two
// in step.
Cell MarkerCellAt(int k, int start, int repeat) {
    if (k == start) return {kRepeatStartCode, Picture::RepeatStartMarker};
    if (k == repeat) return {kRepeatCode, Picture::RepeatMarker};
    return kEmptyMarkerCell;
}

// The expected menu is worked out from a copy taken before the command: every Step of the shown
// menu is compared with the Step it should have come from, and the marker row with the positions
// in the case.
TEST_P(StepShift, MovesTheLaterStepsAndTheMarkers) {
    const ShiftCase& c = GetParam();
    EditorState state = MakeStartupState();
    // The tab comes first, since FillShownMenu and RunOn both work on whatever menu is shown. At
    // startup all three menu tabs are shown, so a menu's number is also its tab position.
    SelectMenuTab(state, c.menu);
    FillShownMenu(state);
    if (c.start >= 0) Place(state, kRepeatStartCode, Row::Marker, c.start);
    if (c.repeat >= 0) Place(state, kRepeatCode, Row::Marker, c.repeat);
    test::ForgetHistory(state);
    const EditorState before = state;
    const auto m = static_cast<std::size_t>(c.menu);

    RunOn(state, c.row, c.index, c.command);
    const RobotMenu& was = before.menus[m];
    const RobotMenu& now = state.menus[m];
    const bool deleting = c.command == DeleteStep;
    // A delete frees the last Step, because the others close up; an insert frees the Step it was
    // called on. Deleting Step 3 of 24 leaves old Step 4 at 3, old Step 23 at 22, and Step 23
    // empty. Inserting at Step 5 leaves 5 empty, puts old Step 5 at 6 and old Step 22 at 23, and
    // old Step 23 drops out.
    const int freed = deleting ? was.lastStep() : c.index;
    for (int s = 0; s < was.stepCount; ++s) {
        // The freed Step has to be tested first. On deleting the last Step, s + 1 would lie past
        // the end of the menu, and on inserting at Step 0, s - 1 would be -1.
        if (s == freed)
            ExpectStepEmpty(now, s);
        else if (s < c.index)
            ExpectStepMoved(was, s, now, s);
        else
            ExpectStepMoved(was, deleting ? s + 1 : s - 1, now, s);
    }
    // Every marker position is checked, not just the two expected ones, so a marker that was
    // copied instead of moved is found at its old place.
    for (int k = 0; k < was.markerCount; ++k) {
        const Cell want = MarkerCellAt(k, c.startAfter, c.repeatAfter);
        EXPECT_EQ(now.markers[static_cast<std::size_t>(k)].code, want.code) << "marker " << k;
        EXPECT_EQ(now.markers[static_cast<std::size_t>(k)].picture, want.picture) << "marker " << k;
    }
    // Unshown menus must keep their cells, values and markers, as a command is bound to the shown
    // menu.
    for (int other = 0; other < kMenuCount; ++other) {
        if (other == c.menu) continue;
        const RobotMenu& a = before.menus[static_cast<std::size_t>(other)];
        const RobotMenu& b = state.menus[static_cast<std::size_t>(other)];
        for (int s = 0; s < a.stepCount; ++s) ExpectStepMoved(a, s, b, s);
        for (int k = 0; k < a.markerCount; ++k)
            EXPECT_EQ(b.markers[static_cast<std::size_t>(k)].code, a.markers[static_cast<std::size_t>(k)].code)
                << "menu " << other << " marker " << k;
    }
    // However many Steps and markers move, the command counts as one change in the history.
    EXPECT_EQ(state.snapshotCount, 1);
}

// The marker numbers follow from the shift. Deleting Step 3 moves markers 4 and 24 to 3 and 23.
// Inserting at 5 leaves the start at 2, before the new Step, and moves the repeat from 9 to 10.
// Inserting at 23 pushes the repeat marker at 23 off the Steps, so it is lost, while the start at
// 2 stays.
INSTANTIATE_TEST_SUITE_P(
    Cases, StepShift,
    ::testing::Values(
        ShiftCase{"delete_step_3_of_menu_main", DeleteStep, kMenuMain, 4, 24, Row::Condition, 3, 3, 23},
        ShiftCase{"delete_step_2_of_a_full_sub_menu", DeleteStep, kMenuSub2, -1, -1, Row::Action, 2, -1, -1},
        ShiftCase{"delete_the_last_step_of_a_sub_menu", DeleteStep, kMenuSub2, -1, -1, Row::Condition, 7, -1, -1},
        // The repeat-start marker's Step takes the repeat marker with it.
        ShiftCase{"delete_the_repeat_start_step", DeleteStep, kMenuMain, 4, 10, Row::Marker, 4, -1, -1},
        ShiftCase{"insert_at_the_last_step_of_menu_main", InsertStep, kMenuMain, 2, 23, Row::Action, 23, 2, -1},
        ShiftCase{"insert_at_the_last_step_of_a_sub_menu", InsertStep, kMenuSub1, -1, -1, Row::Condition, 7, -1,
                  -1},
        ShiftCase{"insert_shifts_the_later_steps", InsertStep, kMenuMain, 2, 9, Row::Condition, 5, 2, 10}),
    [](const ::testing::TestParamInfo<ShiftCase>& info) { return std::string(info.param.name); });

struct RepeatMarkerCase {
    // The repeat marker's position before the insert; the repeat-start marker is at 1 in each
    // case, ahead of all the insert positions used.
    int repeat;
    int insertAt;
    int expectedAt;  // -1: the repeat marker is lost
};

class InsertWithRepeatMarker : public ::testing::TestWithParam<RepeatMarkerCase> {};

TEST_P(InsertWithRepeatMarker, Marker) {
    const RepeatMarkerCase& c = GetParam();
    EditorState state = FullMain(1, c.repeat);
    RunOn(state, Row::Action, c.insertAt, InsertStep);
    int found = -1;
    // MenuMain has 25 marker positions, one more than its 24 Steps, so the scan must run to 24 to
    // see a marker after the last Step. If no position holds the repeat code, found stays -1,
    // which is what a lost marker is expected to give.
    for (int k = 0; k < 25; ++k)
        if (state.menus[0].markers[static_cast<std::size_t>(k)].code == kRepeatCode) found = k;
    EXPECT_EQ(found, c.expectedAt);
}

// Position 24 belongs to no Step and takes no part in the shift. A repeat marker there stays
// wherever the insert is made, and one at 23 is not pushed into it but lost, even when the insert
// is as far up as Step 5. A marker at 22 still has room and goes to 23.
INSTANTIATE_TEST_SUITE_P(Cases, InsertWithRepeatMarker,
                         ::testing::Values(RepeatMarkerCase{23, 5, -1}, RepeatMarkerCase{23, 22, -1},
                                           RepeatMarkerCase{23, 23, -1}, RepeatMarkerCase{24, 5, 24},
                                           RepeatMarkerCase{24, 23, 24}, RepeatMarkerCase{22, 3, 23}));

// Marker position 24 can be the popup's cell although no Step lies under it, so there is nothing
// to delete or to shift. The snapshot is pushed all the same, and undo becomes available for a
// change that cannot be seen.
TEST(StepCommands, MarkerPosition24ChangesNothingButPushesASnapshot) {
    for (auto command : {DeleteStep, InsertStep}) {
        // Each command gets a state of its own, so that the count of 1 holds for both.
        EditorState state = FullMain(3, 24);
        const EditorState before = state;
        RunOn(state, Row::Marker, 24, command);
        test::ExpectSameProgram(before, state);
        EXPECT_EQ(state.snapshotCount, 1);
        EXPECT_TRUE(state.undoEnabled);
        // This undo uses up the snapshot of the command that changed nothing, so the program must
        // look the same once more.
        Undo(state);
        test::ExpectSameProgram(before, state);
    }
}

TEST(StepCommands, EveryCommandIsUndoneByExactlyOneUndo) {
    struct Command {
        Row row;
        int index;
        void (*run)(EditorState&);
    };
    // Marker 4 holds the repeat start and marker 20 the repeat, so deleting or clearing at 4
    // changes two markers while clearing at 20 changes one. Both kinds must come back with a
    // single undo.
    const Command commands[] = {
        {Row::Condition, 3, DeleteStep}, {Row::Marker, 4, DeleteStep}, {Row::Action, 0, InsertStep},
        {Row::Marker, 23, InsertStep},   {Row::Action, 6, ClearItem},  {Row::Condition, 6, ClearItem},
        {Row::Marker, 4, ClearItem},     {Row::Marker, 20, ClearItem},
    };
    EditorState state = FullMain(4, 20);
    // A sub menu call blocks its ConditionCell, so the shifts and their undo also have to carry a
    // Step without a time condition.
    Place(state, kSub1CallCode, Row::Action, 9);
    for (const Command& c : commands) {
        // The commands run one after another on the same state. The copy is taken anew each time,
        // and the checks after Undo make sure that the next command starts from the full menu
        // again.
        const EditorState before = state;
        RunOn(state, c.row, c.index, c.run);
        EXPECT_EQ(state.snapshotCount, before.snapshotCount + 1);
        Undo(state);
        test::ExpectSameProgram(before, state);
        EXPECT_EQ(state.snapshotCount, before.snapshotCount);
    }
}

// ---- clear ----

struct ClearCase {
    const char* name;
    // Runs on a startup state and may also select another tab; the command and the check then use
    // the menu that is shown afterwards.
    std::function<void(EditorState&)> setup;
    Row row;
    int index;
    // Gets the shown menu after the clear and looks at what must be gone as well as at what must
    // have stayed.
    std::function<void(const RobotMenu&)> check;
};

class ClearItemTable : public ::testing::TestWithParam<ClearCase> {};

TEST_P(ClearItemTable, Clears) {
    const ClearCase& c = GetParam();
    EditorState state = MakeStartupState();
    c.setup(state);
    test::ForgetHistory(state);
    // Cases have to start from a cell that holds an item. The assertion ends the case here if
    // setup left the cell empty or blocked, before a clear without effect could be taken for a
    // result.
    ASSERT_TRUE(CanClear(state, {ShownMenu(state), c.row, c.index}));
    RunOn(state, c.row, c.index, ClearItem);
    EXPECT_EQ(state.snapshotCount, 1);
    c.check(state.menus[static_cast<std::size_t>(ShownMenu(state))]);
}

// The repeat marker sits at 24, the position without a Step, so clearing the start has to reach
// beyond the last Step to find it. The forward action brings a time condition with it, so Step 5
// can be cleared from either row.
void ActionWithRepeatMarkers(EditorState& s) {
    Place(s, kForwardCode, Row::Action, 5);
    Place(s, kRepeatStartCode, Row::Marker, 5);
    Place(s, kRepeatCode, Row::Marker, 24);
}

// Clearing an action or a condition of a Step empties the whole Step, whichever of the two cells
// was pressed, but leaves the markers. Clearing in the marker row does the reverse: markers go and
// the Step stays. The last case is the exception, an item in an ActionCell that is treated like a
// marker.
INSTANTIATE_TEST_SUITE_P(
    ByKind, ClearItemTable,
    ::testing::Values(
        ClearCase{"basic_action",
                  ActionWithRepeatMarkers,
                  Row::Action,
                  5,
                  [](const RobotMenu& m) {
                      ExpectStepEmpty(m, 5);
                      EXPECT_EQ(m.markers[5].code, kRepeatStartCode) << "markers stay";
                  }},
        ClearCase{"time_condition",
                  ActionWithRepeatMarkers,
                  Row::Condition,
                  5,
                  [](const RobotMenu& m) {
                      ExpectStepEmpty(m, 5);
                      EXPECT_EQ(m.markers[24].code, kRepeatCode);
                  }},
        ClearCase{"sensor_condition",
                  [](EditorState& s) {
                      Place(s, kSensorReferenceCode, Row::Condition, 0);
                      Place(s, kLeftTurnCode, Row::Action, 3);
                      Place(s, 0x31, Row::Condition, 3);
                  },
                  Row::Condition,
                  3,
                  [](const RobotMenu& m) {
                      ExpectStepEmpty(m, 3);
                      // Clearing a sensor condition must not take the sensor reference at Step 0
                      // with it.
                      EXPECT_EQ(m.conditions[0].code, kSensorReferenceCode);
                  }},
        ClearCase{"sensor_reference_frees_its_step",
                  [](EditorState& s) { Place(s, kSensorReferenceCode, Row::Condition, 0); },
                  Row::Condition,
                  0,
                  [](const RobotMenu& m) {
                      ExpectStepEmpty(m, 0);
                      // ExpectStepEmpty does not look at the marker row, so the marker cell above
                      // the freed Step is checked here, in code and picture.
                      EXPECT_EQ(m.markers[0].code, 0U);
                      EXPECT_EQ(m.markers[0].picture, Picture::EmptyMarker);
                  }},
        ClearCase{"sub_menu_call_frees_the_condition",
                  [](EditorState& s) { Place(s, kSub2CallCode, Row::Action, 7); },
                  Row::Action,
                  7,
                  [](const RobotMenu& m) { ExpectStepEmpty(m, 7); }},
        ClearCase{"touch",
                  [](EditorState& s) { Place(s, kTouchCode, Row::Action, 0); },
                  Row::Action,
                  0,
                  [](const RobotMenu& m) { ExpectStepEmpty(m, 0); }},
        ClearCase{"repeat_start_takes_the_repeat_marker_at_24",
                  ActionWithRepeatMarkers,
                  Row::Marker,
                  5,
                  [](const RobotMenu& m) {
                      EXPECT_EQ(m.markers[5].code, 0U);
                      EXPECT_EQ(m.markers[5].picture, Picture::EmptyMarker);
                      EXPECT_EQ(m.markers[24].code, 0U);
                      EXPECT_EQ(m.markers[24].picture, Picture::EmptyMarker);
                      EXPECT_EQ(m.actions[5].code, kForwardCode) << "the Step stays";
                  }},
        ClearCase{"repeat_leaves_the_start",
                  ActionWithRepeatMarkers,
                  Row::Marker,
                  24,
                  [](const RobotMenu& m) {
                      EXPECT_EQ(m.markers[24].code, 0U);
                      EXPECT_EQ(m.markers[5].code, kRepeatStartCode);
                  }},
        ClearCase{"sub_menu_basic_action",
                  [](EditorState& s) {
                      // The tab has to be selected before the item is placed. The popup is then
                      // opened on the ConditionCell although just an action was placed, which
                      // relies on the time condition that came with it.
                      SelectMenuTab(s, kMenuSub1);
                      Place(s, kStopCode, Row::Action, 4);
                  },
                  Row::Condition,
                  4,
                  [](const RobotMenu& m) { ExpectStepEmpty(m, 4); }},
        // A repeat item in an ActionCell comes only from a file; clear follows
        // the marker rule and leaves the blocked ConditionCell and the count.
        ClearCase{"repeat_item_in_an_action_cell",
                  [](EditorState& s) {
                      s.menus[0].actions[6] = {kRepeatCode, Picture::Repeat};
                      s.menus[0].conditions[6] = {kBlockedCode, Picture::BlockedCell};
                      // The label keeps its place from the startup state; code, caption and
                      // visibility are written directly because no placement is made here that
                      // would set them.
                      s.menus[0].values[6] = {5, "005", true, s.menus[0].values[6].place};
                  },
                  Row::Action,
                  6,
                  [](const RobotMenu& m) {
                      // Just the ActionCell is emptied, so ExpectStepEmpty would not fit: the
                      // condition stays blocked and the label still shows its count.
                      EXPECT_EQ(m.actions[6].code, 0U);
                      EXPECT_EQ(m.actions[6].picture, Picture::EmptyCell);
                      EXPECT_EQ(m.conditions[6].code, kBlockedCode);
                      EXPECT_EQ(m.values[6].caption, "005");
                      EXPECT_TRUE(m.values[6].visible);
                  }}),
    [](const ::testing::TestParamInfo<ClearCase>& info) { return std::string(info.param.name); });

// Placing the forward action fills the label with its starting time, "1.0". Clearing hides the
// label without touching that text, so code that reads a caption has to look at its visibility
// first.
TEST(ClearItem, EmptiedValueLabelKeepsItsText) {
    EditorState state = MakeStartupState();
    Place(state, kForwardCode, Row::Action, 2);
    RunOn(state, Row::Action, 2, ClearItem);
    EXPECT_EQ(state.menus[0].values[2].caption, "1.0");
    EXPECT_FALSE(state.menus[0].values[2].visible);
}

TEST(CanClear, OnlyCellsHoldingAnItem) {
    EditorState state = MakeStartupState();
    Place(state, kSub1CallCode, Row::Action, 1);
    EXPECT_TRUE(CanClear(state, {0, Row::Action, 1}));
    EXPECT_FALSE(CanClear(state, {0, Row::Condition, 1})) << "blocked";
    EXPECT_FALSE(CanClear(state, {0, Row::Action, 0})) << "empty";
    // This marker cell exists but is empty at startup, whereas ActionCell 24 in the next check
    // lies past the last Step, 23, and menu -1 is no menu. All of them must give false.
    EXPECT_FALSE(CanClear(state, {0, Row::Marker, 24}));
    EXPECT_FALSE(CanClear(state, {0, Row::Action, 24}));
    EXPECT_FALSE(CanClear(state, {-1, Row::Action, 1}));
}

TEST(ValueLabelPopup, OpensTheMenuOfTheTimeConditionOrTheRepeatItem) {
    EditorState state = MakeStartupState();
    Place(state, kForwardCode, Row::Action, 3);
    // Step 5 gets a repeat item and a time condition, written directly, so that both could claim
    // the label. The repeat item wins and the popup belongs to the ActionCell.
    state.menus[0].actions[5] = {kRepeatCode, Picture::Repeat};
    state.menus[0].conditions[5] = {TimeItemCode(1), Picture::Time1};
    EXPECT_EQ(ValueLabelPopupCell(state, 3), (CellRef{0, Row::Condition, 3}));
    EXPECT_EQ(ValueLabelPopupCell(state, 5), (CellRef{0, Row::Action, 5}));
    EXPECT_FALSE(ValueLabelPopupCell(state, 4).has_value());
    // The result is empty because Step 0 is, not because 99 is refused: once Step 0 has an action
    // and its time condition, the same call gives Step 0's ConditionCell.
    EXPECT_FALSE(ValueLabelPopupCell(state, 99).has_value()) << "an unknown label counts as Step 0";
    Place(state, kStopCode, Row::Action, 0);
    EXPECT_EQ(ValueLabelPopupCell(state, 99), (CellRef{0, Row::Condition, 0}));

    // Right press on the value, then clear: condition, action and value go.
    state.popupTarget = *ValueLabelPopupCell(state, 3);
    ClearItem(state);
    ExpectStepEmpty(state.menus[0], 3);
}

// A marker position counts as the Step below it, so marker 23 gives Step 23 and marker 24 gives
// -1. The cell's menu must also be the shown one, and the limit is that menu's own: after the
// switch to MenuSub1, Step 7 is the last.
TEST(FindStep, ByCellOfTheShownMenu) {
    EditorState state = MakeStartupState();
    EXPECT_EQ(FindStep(state, {0, Row::Marker, 0}), 0);
    EXPECT_EQ(FindStep(state, {0, Row::Condition, 23}), 23);
    EXPECT_EQ(FindStep(state, {0, Row::Marker, 23}), 23);
    EXPECT_EQ(FindStep(state, {0, Row::Marker, 24}), -1);
    EXPECT_EQ(FindStep(state, {1, Row::Action, 2}), -1) << "MenuSub1 is not shown";
    SelectMenuTab(state, kMenuSub1);
    EXPECT_EQ(FindStep(state, {1, Row::Action, 7}), 7);
    EXPECT_EQ(FindStep(state, {1, Row::Action, 8}), -1);
}

// The second argument is the code of the item being removed. A repeat code leaves the markers
// alone; a repeat-start code removes the repeat marker at 24 but not the start at 3, which remains
// for the caller to clear.
TEST(ClearRepeatMarkers, OnlyARepeatStartCodeClears) {
    EditorState state = FullMain(3, 24);
    ClearRepeatMarkers(state, kRepeatCode);
    EXPECT_EQ(state.menus[0].markers[24].code, kRepeatCode);
    ClearRepeatMarkers(state, kRepeatStartCode);
    EXPECT_EQ(state.menus[0].markers[24].code, 0U);
    EXPECT_EQ(state.menus[0].markers[3].code, kRepeatStartCode);
}

TEST(StepCommands, WithNoShownMenuChangeNothing) {
    EditorState state = test::StateWithNoShownMenu();
    ASSERT_EQ(ShownMenu(state), -1);
    // MenuSub1 gets an item in the very cell the popup will point at, so a command that trusted
    // the target's menu without asking which one is shown would change something visible.
    state.menus[1].actions[2] = {kForwardCode, Picture::Forward};
    state.menus[1].conditions[2] = {TimeItemCode(0), Picture::Time0};
    const EditorState before = state;
    for (auto command : {ClearItem, DeleteStep, InsertStep}) {
        // -1 and kMenuCount lie just outside the menus on either side, and MenuSub1 is a real menu
        // that is not shown.
        for (int menu : {-1, kMenuSub1, kMenuCount}) {
            state.popupTarget = {menu, Row::Action, 2};
            command(state);
        }
    }
    ClearRepeatMarkers(state, kRepeatStartCode);
    test::ExpectSameProgram(before, state);
    // Three commands on three targets give nine snapshots. ClearRepeatMarkers adds none, since it
    // is a step within a command and not a command itself.
    EXPECT_EQ(state.snapshotCount, 9) << "each command still pushes its snapshot";
    EXPECT_EQ(FindStep(state, {1, Row::Action, 2}), -1);
    EXPECT_FALSE(ValueLabelPopupCell(state, 2).has_value());
}

}  // namespace
}  // namespace kerumina
