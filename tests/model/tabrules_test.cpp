// The two tab controls, the grid scroll bar and the transfer position.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "model/placement.h"
#include "model/stepedit.h"
#include "model/tabrules.h"
#include "tests/model/fixtures.h"

namespace kerumina {
namespace {

// A click on a shown tab that is not selected; clicks elsewhere do nothing.
void ClickPaletteTab(EditorState& state, int tab) {
    // The Select functions take a position among the shown tabs, not a tab number, so the tab is
    // converted first. A hidden tab has a negative position and its click is dropped.
    const int position = state.paletteTabs.shownPosition(tab);
    if (position >= 0 && position != state.paletteTabs.selection()) SelectPaletteTab(state, position);
}
// On the advanced page MenuMain's tab is the one left, so clicks on the sub menu tabs have no
// effect until the basic page is back.
void ClickMenuTab(EditorState& state, int tab) {
    const int position = state.menuTabs.shownPosition(tab);
    if (position >= 0 && position != state.menuTabs.selection()) SelectMenuTab(state, position);
}

// The rules that hold after any click: one menu box is visible, one palette page is visible, and
// the two tab controls limit each other. The advanced page goes with MenuMain as the single menu
// tab, and a sub menu goes with the basic page and a hidden advanced tab.
void ExpectConsistentView(const EditorState& state, const std::string& where) {
    const int m = ShownMenu(state);
    // A failed assertion leaves this helper but not the test that called it, so the caller has to
    // look for failures itself.
    ASSERT_GE(m, 0) << where;
    for (int i = 0; i < kMenuCount; ++i) EXPECT_EQ(state.view.menuBoxVisible[static_cast<std::size_t>(i)], i == m) << where;
    EXPECT_EQ(state.view.sensorReferenceItemVisible, m == kMenuMain) << where;
    EXPECT_EQ(state.view.gridScrollbarVisible, m == kMenuMain) << where;
    EXPECT_NE(state.view.basicPageVisible, state.view.advancedPageVisible) << where;
    if (state.view.advancedPageVisible) {
        EXPECT_EQ(m, kMenuMain) << where;
        EXPECT_EQ(state.menuTabs.shownCount(), 1) << where;
    } else {
        EXPECT_EQ(state.menuTabs.shownCount(), 3) << where;
    }
    if (m != kMenuMain) {
        EXPECT_TRUE(state.paletteTabs.isHidden(1)) << where;
        EXPECT_TRUE(state.view.basicPageVisible) << where;
        EXPECT_EQ(state.view.actionRowTitle, Picture::RowTitleSubAction) << where;
        EXPECT_EQ(state.view.markerRowTitle, m == kMenuSub1 ? Picture::RowTitleSub1Marker : Picture::RowTitleSub2Marker)
            << where;
    } else {
        EXPECT_FALSE(state.paletteTabs.isHidden(1)) << where;
        EXPECT_EQ(state.view.markerRowTitle, Picture::RowTitleMainMarker) << where;
        EXPECT_EQ(state.view.actionRowTitle, Picture::RowTitleMainAction) << where;
    }
}

TEST(Tabs, ClickSequencesKeepTheTabsConsistent) {
    // Every sequence of five clicks over the five tabs (3125 sequences).
    for (int code = 0; code < 3125; ++code) {
        // The number is read as five base-5 digits, lowest first: 0 and 1 are the palette tabs, 2
        // to 4 the menu tabs. Code 38 has the digits 3, 2, 1, 0, 0 and so clicks M1, M0, P1, P0,
        // P0.
        EditorState state = MakeStartupState();
        std::string where;
        int rest = code;
        for (int click = 0; click < 5; ++click, rest /= 5) {
            const int tab = rest % 5;
            if (tab < 2) ClickPaletteTab(state, tab);
            else ClickMenuTab(state, tab - 2);
            where += (tab < 2 ? "P" : "M") + std::to_string(tab < 2 ? tab : tab - 2) + " ";
            ExpectConsistentView(state, where);
            // Stops at the first broken sequence; `where` then lists the clicks that led to it.
            if (::testing::Test::HasFailure()) return;
        }
    }
}

TEST(Tabs, AdvancedPageLeavesOnlyMenuMain) {
    EditorState state = MakeStartupState();
    SelectPaletteTab(state, 1);
    EXPECT_TRUE(state.view.advancedPageVisible);
    EXPECT_EQ(state.menuTabs.shownCount(), 1);
    EXPECT_TRUE(state.menuTabs.isHidden(1));
    SelectMenuTab(state, 0);  // selecting a menu always returns to the basic page
    EXPECT_TRUE(state.view.basicPageVisible);
    EXPECT_EQ(state.menuTabs.shownCount(), 3);
}

TEST(Tabs, SelectionPastTheShownTabs) {
    EditorState state = MakeStartupState();
    SelectMenuTab(state, kMenuSub1);
    SelectPaletteTab(state, 1);  // the advanced tab is hidden while a sub menu is shown
    // Position 1 is past the one shown palette tab, so the index comes out as 2, one beyond the
    // two real tabs, and neither page is shown. The menu tabs end up at 3 in the same way, which
    // ShownMenu reports as -1.
    EXPECT_EQ(state.paletteTabs.absoluteTabIndex(), 2);
    EXPECT_FALSE(state.view.basicPageVisible);
    EXPECT_FALSE(state.view.advancedPageVisible);
    EXPECT_EQ(state.menuTabs.absoluteTabIndex(), 3);
    EXPECT_EQ(ShownMenu(state), -1);

    // Nothing may use the missing menu.
    EXPECT_FALSE(CanPlace(state, kForwardCode, kMenuSub1, Row::Action, 0));
    // The target is made valid first, so that the check after UpdateDropTarget proves it was reset
    // and not merely never set.
    state.dropTarget = {1, 0, Row::Action};
    UpdateDropTarget(state, kForwardCode, {31, 49, 55, 55});
    EXPECT_FALSE(state.dropTarget.valid());
    const ScrollRange bar = state.view.gridScrollbar;
    // Both ways of naming the missing menu are tried, -1 from ShownMenu and 3 from the tab index,
    // and each must leave the scroll bar's range as it was.
    SyncGridScrollbar(state, ShownMenu(state));
    SyncGridScrollbar(state, state.menuTabs.absoluteTabIndex());
    EXPECT_EQ(state.view.gridScrollbar.maximum, bar.maximum);
    ScrollGrid(state, 500);
    for (const RobotMenu& menu : state.menus) EXPECT_EQ(menu.scrollPos, 0);
    EXPECT_EQ(ScrollLimit(-1), 0);
    EXPECT_EQ(ScrollLimit(3), 0);

    // Selecting a menu through its tabs puts everything right.
    SelectMenuTab(state, 0);
    EXPECT_EQ(ShownMenu(state), kMenuMain);
    EXPECT_TRUE(state.view.basicPageVisible);
    EXPECT_TRUE(state.view.menuBoxVisible[0]);
}

TEST(Tabs, MenuHandlerSeeingNoMenuIndexesNothing) {
    EditorState state = MakeStartupState();
    SelectPaletteTab(state, 1);  // hides the sub menu tabs
    SelectMenuTab(state, 2);     // clamps to 2, past the one shown tab
    // The position selects no menu, so no box, no sensor reference item and no scroll bar are
    // shown, yet the palette still returns to the basic page.
    EXPECT_EQ(state.view.menuBoxVisible, (std::array<bool, kMenuCount>{false, false, false}));
    EXPECT_FALSE(state.view.sensorReferenceItemVisible);
    EXPECT_FALSE(state.view.gridScrollbarVisible);
    EXPECT_TRUE(state.view.basicPageVisible);
}

// ---- scrolling ----

TEST(GridScroll, RangeAndBoxLimit) {
    EditorState state = MakeStartupState();
    SyncGridScrollbar(state, kMenuMain);
    EXPECT_EQ(state.view.gridScrollbar.minimum, 0);
    EXPECT_EQ(state.view.gridScrollbar.maximum, 1174);
    EXPECT_EQ(ScrollLimit(kMenuMain), 1121);
    EXPECT_EQ(ScrollLimit(kMenuSub1), 0);
    EXPECT_EQ(ScrollLimit(kMenuSub2), 0);

    // Each pair is the bar's position and the menu's resulting scrollPos. The bar may run on to
    // 1174 while the menu stops at 1121, so 1150 leaves the bar at 1150 and the menu at 1121.
    const int positions[][2] = {{0, 0}, {30, 30}, {1120, 1120}, {1121, 1121}, {1150, 1121}, {1174, 1121}};
    for (const auto& p : positions) {
        ScrollGrid(state, p[0]);
        EXPECT_EQ(state.menus[0].scrollPos, p[1]) << p[0];
        EXPECT_EQ(state.view.gridScrollbar.position, p[0]);
    }

    SyncGridScrollbar(state, kMenuSub1);
    EXPECT_EQ(state.view.gridScrollbar.maximum, 15);
    EXPECT_EQ(state.view.gridScrollbar.position, 0);
}

TEST(GridScroll, EachMenuKeepsItsOwnPosition) {
    EditorState state = MakeStartupState();
    SyncGridScrollbar(state, kMenuMain);
    ScrollGrid(state, 300);
    SelectMenuTab(state, kMenuSub2);
    EXPECT_EQ(state.view.gridScrollbar.maximum, 15);
    EXPECT_EQ(state.view.gridScrollbar.position, 0);
    // 12 is within the sub menu bar's range of 15, but the menu's own limit is 0, so the bar moves
    // and the grid does not.
    ScrollGrid(state, 12);
    EXPECT_EQ(state.menus[2].scrollPos, 0) << "a sub menu fits its box";
    EXPECT_EQ(state.menus[0].scrollPos, 300);
    // Selecting the tab sets the bar's range and position again from the menu, which is how
    // MenuMain's 300 comes back.
    SelectMenuTab(state, kMenuMain);
    EXPECT_EQ(state.view.gridScrollbar.maximum, 1174);
    EXPECT_EQ(state.view.gridScrollbar.position, 300);
}

// ---- transfer position ----

TEST(TransferPosition, ImageTops) {
    // Columns are position, clock top and data top. The position is held to 0 to 100, then the
    // clock image moves up and the data image down by it: 90 gives 120 - 90 = 30 and 220 + 90 =
    // 310. -5 counts as 0 and 150 as 100.
    const int cases[][3] = {{0, 120, 220}, {90, 30, 310}, {100, 20, 320}, {-5, 120, 220}, {150, 20, 320}};
    EditorState state = MakeStartupState();
    EXPECT_EQ(ClockImageTop(state), 120);
    EXPECT_EQ(DataImageTop(state), 220);
    for (const auto& c : cases) {
        SetTransferPosition(state, c[0]);
        EXPECT_EQ(ClockImageTop(state), c[1]) << c[0];
        EXPECT_EQ(DataImageTop(state), c[2]) << c[0];
    }
}

}  // namespace
}  // namespace kerumina

namespace kerumina {
namespace {

// Readers hear a vertical caption as a word; other captions keep their spaces.
TEST(Tabs, SpokenCaptionsJoinStackedCharactersOnly) {
    // Spaces go when they separate single characters. One longer part, as in "Step 1", keeps the
    // caption unchanged, and so does a lone character with spaces around it.
    const std::pair<const char*, const char*> cases[] = {
        {"基 本 動 作", "基本動作"}, {"応 用 動 作", "応用動作"}, {"サブメニュー 1", "サブメニュー 1"},
        {"サブメニュー２", "サブメニュー２"}, {"Step 1", "Step 1"}, {" 基 ", " 基 "}, {"", ""},
    };
    for (const auto& [caption, spoken] : cases) EXPECT_EQ(SpokenCaption(caption), spoken) << caption;
    EXPECT_EQ(MakeStartupState().paletteTabs.spokenCaption(1), "応用動作");
}

}  // namespace
}  // namespace kerumina
