// Where the keyboard's focus goes on the palette and in the grid, how far the
// grid scrolls to show the focused cell, and the aim of a carried item.

#include "model/keyboard.h"

#include <gtest/gtest.h>
#include <string>

#include "model/placement.h"
#include "model/tabrules.h"
#include "tests/model/fixtures.h"

namespace kerumina {
namespace {

// The combinations of menu tab and palette page that the cases need. A sub menu has no advanced
// page, so there is no fourth one.
enum class Shown { MainBasic, MainAdvanced, Sub1 };

// MainBasic is the startup state itself and needs no selection. The others go through the real tab
// functions, so that hidden tabs and items follow the same rules as in the editor.
EditorState StateShowing(Shown shown) {
    EditorState state = MakeStartupState();
    if (shown == Shown::MainAdvanced) SelectPaletteTab(state, 1);
    if (shown == Shown::Sub1) SelectMenuTab(state, 1);
    return state;
}

// Items by their control names' numbers, FlatImage1 .. FlatImage27.
constexpr int Img(int number) { return number - 1; }

// One key press on the palette; from and to are indexes into kPaletteItems, which Img makes from
// the control numbers.
struct PaletteCase {
    const char* name;
    Shown shown;
    int from;
    NavKey key;
    int to;
};

class PaletteFocus : public testing::TestWithParam<PaletteCase> {};

// The second check catches a wrong expectation as well: a case may not name an item that the page
// in question does not show.
TEST_P(PaletteFocus, MovesToTheExpectedItem) {
    const PaletteCase& c = GetParam();
    const EditorState state = StateShowing(c.shown);
    EXPECT_EQ(MovePaletteFocus(state, c.from, c.key), c.to);
    EXPECT_TRUE(PaletteItemShown(state, c.to));
}

// Moves follow the places of the items and not their numbers: on the advanced page Right runs 24,
// 23, 26, 25. With nothing in the key's direction the focus stays. The sensor reference, item 22,
// is not shown in a sub menu, so Down and End stop at item 21 there.
INSTANTIATE_TEST_SUITE_P(
    Keys, PaletteFocus,
    testing::Values(PaletteCase{"ForwardRightIsLeftTurn", Shown::MainBasic, Img(1), NavKey::Right, Img(2)},
                    PaletteCase{"FirstLeftStays", Shown::MainBasic, Img(1), NavKey::Left, Img(1)},
                    PaletteCase{"ForwardDownIsStopNotADiagonal", Shown::MainBasic, Img(1), NavKey::Down, Img(4)},
                    PaletteCase{"RightTurnDownIsStopNotTheTimeBeside", Shown::MainBasic, Img(3), NavKey::Down, Img(4)},
                    PaletteCase{"LeftTurnUpIsForward", Shown::MainBasic, Img(2), NavKey::Up, Img(1)},
                    PaletteCase{"StopRightIsTimeOne", Shown::MainBasic, Img(4), NavKey::Right, Img(5)},
                    PaletteCase{"TimeOneDownIsTimeFour", Shown::MainBasic, Img(5), NavKey::Down, Img(8)},
                    PaletteCase{"TimeNineRightIsFirstSensor", Shown::MainBasic, Img(13), NavKey::Right, Img(14)},
                    PaletteCase{"BottomRowDownStays", Shown::MainBasic, Img(12), NavKey::Down, Img(12)},
                    PaletteCase{"SensorDownReachesTheReference", Shown::MainBasic, Img(19), NavKey::Down, Img(22)},
                    PaletteCase{"HiddenReferenceIsSkippedDown", Shown::Sub1, Img(19), NavKey::Down, Img(21)},
                    PaletteCase{"EndIsTheReference", Shown::MainBasic, Img(1), NavKey::End, Img(22)},
                    PaletteCase{"EndWithoutReference", Shown::Sub1, Img(1), NavKey::End, Img(21)},
                    PaletteCase{"HomeIsForward", Shown::MainBasic, Img(17), NavKey::Home, Img(1)},
                    PaletteCase{"RepeatStartRightIsRepeat", Shown::MainAdvanced, Img(24), NavKey::Right, Img(23)},
                    PaletteCase{"RepeatRightIsSubMenuOneCall", Shown::MainAdvanced, Img(23), NavKey::Right, Img(26)},
                    PaletteCase{"SubOneRightIsSubTwo", Shown::MainAdvanced, Img(26), NavKey::Right, Img(25)},
                    PaletteCase{"AdvancedHomeIsRepeatStart", Shown::MainAdvanced, Img(27), NavKey::Home, Img(24)},
                    PaletteCase{"AdvancedEndIsTouch", Shown::MainAdvanced, Img(24), NavKey::End, Img(27)},
                    PaletteCase{"OneRowUpStays", Shown::MainAdvanced, Img(25), NavKey::Up, Img(25)},
                    PaletteCase{"AnItemOfAHiddenPageGoesToTheFirst", Shown::MainAdvanced, Img(3), NavKey::Right,
                                Img(24)}),
    [](const testing::TestParamInfo<PaletteCase>& info) { return std::string(info.param.name); });

// The first item is found by its place too, which is why the advanced page gives 24 and not 23.
// With no page shown the result is -1, which must not be used as an index.
TEST(PaletteFocus, FirstItemOfEachPage) {
    EXPECT_EQ(FirstPaletteItem(StateShowing(Shown::MainBasic)), Img(1));
    EXPECT_EQ(FirstPaletteItem(StateShowing(Shown::MainAdvanced)), Img(24));
    EditorState none = StateShowing(Shown::Sub1);
    SelectPaletteTab(none, 1);  // past the one shown tab: no page
    EXPECT_EQ(FirstPaletteItem(none), -1);
}

// One key press in the grid. The carrying flag matters because a carried item limits the rows and
// opens one more marker place.
struct GridCase {
    const char* name;
    Shown shown;
    CellRef from;
    NavKey key;
    bool carrying;
    CellRef to;
};

class GridFocus : public testing::TestWithParam<GridCase> {};

// The carried item itself is not passed, only the fact that there is one, so its row is taken from
// the cell the move starts at.
TEST_P(GridFocus, MovesToTheExpectedCell) {
    const GridCase& c = GetParam();
    EXPECT_EQ(MoveGridFocus(StateShowing(c.shown), c.from, c.key, c.carrying), c.to);
}

// Step indexes count from 0, so index 23 is Step 24.
constexpr CellRef Main(Row row, int i) { return {kMenuMain, row, i}; }
constexpr CellRef Sub1(Row row, int i) { return {kMenuSub1, row, i}; }

// The main menu has Steps 0 to 23. Marker 24 lies behind the last Step and can be reached only
// while carrying, by Right or by End. A carried item keeps its row, so Down from an action cell
// stays. A sub menu has 8 Steps and no marker row: End stops at index 7 and Up from an action cell
// stays.
INSTANTIATE_TEST_SUITE_P(Keys, GridFocus,
                         testing::Values(GridCase{"MarkerDownIsAction", Shown::MainBasic, Main(Row::Marker, 3),
                                                  NavKey::Down, false, Main(Row::Action, 3)},
                                         GridCase{"ActionDownIsCondition", Shown::MainBasic, Main(Row::Action, 3),
                                                  NavKey::Down, false, Main(Row::Condition, 3)},
                                         GridCase{"ConditionDownStays", Shown::MainBasic, Main(Row::Condition, 3),
                                                  NavKey::Down, false, Main(Row::Condition, 3)},
                                         GridCase{"MarkerUpStays", Shown::MainBasic, Main(Row::Marker, 0), NavKey::Up,
                                                  false, Main(Row::Marker, 0)},
                                         GridCase{"LastStepRightStays", Shown::MainBasic, Main(Row::Action, 23),
                                                  NavKey::Right, false, Main(Row::Action, 23)},
                                         GridCase{"HiddenMarker24NotReached", Shown::MainBasic, Main(Row::Marker, 23),
                                                  NavKey::Right, false, Main(Row::Marker, 23)},
                                         GridCase{"CarriedMarkerReaches24", Shown::MainBasic, Main(Row::Marker, 23),
                                                  NavKey::Right, true, Main(Row::Marker, 24)},
                                         GridCase{"CarriedMarkerEndIs24", Shown::MainBasic, Main(Row::Marker, 2),
                                                  NavKey::End, true, Main(Row::Marker, 24)},
                                         GridCase{"CarriedStaysInItsRow", Shown::MainBasic, Main(Row::Action, 4),
                                                  NavKey::Down, true, Main(Row::Action, 4)},
                                         GridCase{"FirstStepLeftStays", Shown::MainBasic, Main(Row::Condition, 0),
                                                  NavKey::Left, false, Main(Row::Condition, 0)},
                                         GridCase{"SubMenuHasNoMarkerRow", Shown::Sub1, Sub1(Row::Action, 5),
                                                  NavKey::Up, false, Sub1(Row::Action, 5)},
                                         GridCase{"SubMenuEndIsStep8", Shown::Sub1, Sub1(Row::Condition, 1),
                                                  NavKey::End, false, Sub1(Row::Condition, 7)}),
                         [](const testing::TestParamInfo<GridCase>& info) { return std::string(info.param.name); });

TEST(GridFocus, ComesBackToTheLastCellOfTheMenuShown) {
    EXPECT_EQ(GridFocusCell(StateShowing(Shown::MainBasic), Main(Row::Marker, 20)), Main(Row::Marker, 20));
    // The remembered cell does not fit the sub menu in two ways: there is no marker row, so the
    // action row is taken, and there is no Step 20, so the last index, 7, is taken.
    EXPECT_EQ(GridFocusCell(StateShowing(Shown::Sub1), Main(Row::Marker, 20)), Sub1(Row::Action, 7));
    // Marker 24 is open to a carried item only, so without one the focus comes back to the marker
    // before it.
    EXPECT_EQ(GridFocusCell(StateShowing(Shown::MainBasic), Main(Row::Marker, 24)), Main(Row::Marker, 23));
}

// Each cell of the 24 Steps is tried from several scroll positions, so that cells cut off at the
// left, cut off at the right and far outside the box all occur.
TEST(ScrollToShow, TheFocusedCellIsWhollyInView) {
    EditorState state = MakeStartupState();
    for (const int pos : {0, 37, 300, 700, 1121}) {
        SyncGridScrollbar(state, kMenuMain);
        ScrollGrid(state, pos);
        for (int s = 0; s < 24; ++s) {
            for (const Row row : {Row::Marker, Row::Action, Row::Condition}) {
                const int wanted = ScrollToShow(state, Main(row, s));
                // The result is handed on as a scroll position, so it has to lie within the
                // scrollbar's range even for the first and the last cell.
                ASSERT_GE(wanted, 0);
                ASSERT_LE(wanted, ScrollLimit(kMenuMain));
                // The rows have rectangles of their own, so a position that shows an action cell
                // need not show the marker or the condition of the same Step.
                const Rect cell = row == Row::Marker   ? grid::MarkerCellRect(s)
                                  : row == Row::Action ? grid::ActionCellRect(s)
                                                       : grid::ConditionCellRect(s);
                // Cell rectangles are in grid coordinates; taking off the scroll position gives
                // the place in the visible box, from 0 to kBoxWidth.
                EXPECT_GE(cell.left - wanted, 0) << pos << " step " << s;
                EXPECT_LE(cell.right() - wanted, grid::kBoxWidth) << pos << " step " << s;
                // Scrolling a cell that is already whole in the box would make the grid jump at
                // each key press, so here the position must come back unchanged.
                const bool inView = cell.left >= pos && cell.right() <= pos + grid::kBoxWidth;
                if (inView) EXPECT_EQ(wanted, pos) << "a cell in view scrolls nothing";
            }
        }
    }
    ScrollGrid(state, 1174);  // the bar's last positions all show the right end
    // The last cells are in view at 1174 already, so the position is kept and not pulled back to a
    // smaller one that shows the same end.
    EXPECT_EQ(ScrollToShow(state, Main(Row::Action, 23)), 1174);
    EXPECT_EQ(ScrollToShow(state, Main(Row::Marker, 24)), 1174);
}

// The same state is used for all the aims, and the first one is valid. The later ones therefore
// also show that a refused aim clears the target before it, so a drop cannot land in a cell aimed
// at earlier.
TEST(AimAt, TheTargetIsTheCellOnlyWhereTheItemMayGo) {
    EditorState state = MakeStartupState();
    AimAt(state, 0x10, Main(Row::Action, 2));
    EXPECT_TRUE(state.dropTarget.valid());
    EXPECT_EQ(state.dropTarget.step, 2);
    EXPECT_EQ(state.dropTarget.row, Row::Action);
    // The aim before this one set only the target and placed nothing, so the action cell at this
    // index is still empty and a time has nothing to belong to.
    AimAt(state, TimeItemCode(1), Main(Row::Condition, 2));  // no action in Step 2 yet
    EXPECT_FALSE(state.dropTarget.valid());
    AimAt(state, 0x10, Main(Row::Condition, 2));  // an action in a condition cell
    EXPECT_FALSE(state.dropTarget.valid());
    AimAt(state, 0x10, Sub1(Row::Action, 2));  // a menu not shown
    EXPECT_FALSE(state.dropTarget.valid());
}

// The palette page does not tell the row: on the advanced page items 23 and 24 go to the marker
// row, but 26 and 27 to the action row. The keyboard has to agree with the mouse here, or a
// carried item would be aimed at a row that refuses it.
TEST(ItemRow, EachItemGoesWhereTheMouseHitTestLooks) {
    EXPECT_EQ(ItemRow(kPaletteItems[Img(1)].code), Row::Action);
    EXPECT_EQ(ItemRow(kPaletteItems[Img(5)].code), Row::Condition);
    EXPECT_EQ(ItemRow(kPaletteItems[Img(22)].code), Row::Condition);
    EXPECT_EQ(ItemRow(kPaletteItems[Img(23)].code), Row::Marker);
    EXPECT_EQ(ItemRow(kPaletteItems[Img(24)].code), Row::Marker);
    EXPECT_EQ(ItemRow(kPaletteItems[Img(26)].code), Row::Action);
    EXPECT_EQ(ItemRow(kPaletteItems[Img(27)].code), Row::Action);
}

// The function returns the index of the next tab and selects nothing itself: both first calls
// start from tab 0, one step forward giving 1 and one step back wrapping to 2. When no other tab
// is shown the result is -1, and the caller must not select it.
TEST(StepTabSelection, WrapsOverTheShownTabsOnly) {
    EditorState state = MakeStartupState();
    EXPECT_EQ(StepTabSelection(state.menuTabs, 1), 1);
    EXPECT_EQ(StepTabSelection(state.menuTabs, -1), 2);
    SelectMenuTab(state, 2);
    EXPECT_EQ(StepTabSelection(state.menuTabs, 1), 0);
    EXPECT_EQ(StepTabSelection(state.paletteTabs, 1), -1);  // a sub menu shows the basic page only
    // The main menu has to come back first, because the advanced page is not among the shown tabs
    // while a sub menu is selected.
    SelectMenuTab(state, 0);
    SelectPaletteTab(state, 1);
    EXPECT_EQ(StepTabSelection(state.menuTabs, 1), -1);  // the advanced page shows MenuMain only
    // With two pages shown, a step forward from page 1 wraps to page 0.
    EXPECT_EQ(StepTabSelection(state.paletteTabs, 1), 0);
}

}  // namespace
}  // namespace kerumina
