// The session's history keeps only real changes, Undo keeps the view, and a
// refused drop says which rule refused it.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "model/editsession.h"
#include "model/geometry.h"
#include "model/palette.h"

namespace kerumina {
namespace {

// These are positions in the palette, as pickUp and beginValueEdit take them. They are not the
// codes that end up in the cells.
constexpr int kForwardItem = 0;
constexpr int kTimeItem = 4;  // time ①
constexpr int kSensorItem = 13;
constexpr int kRepeatStartItem = 23;

// The carry has to be started before a cell is focused, and the drop names that same cell. A
// failed ASSERT ends only this helper; the calling test goes on.
void DropWithKeys(EditSession& s, int item, CellRef cell) {
    ASSERT_TRUE(s.pickUp(item).done());
    ASSERT_TRUE(s.focusCell(cell).done());
    ASSERT_TRUE(s.dropCarried(cell).done());
}

// Forward in Step 1 of MenuMain: one snapshot.
EditSession WithForward() {
    EditSession s;
    DropWithKeys(s, kForwardItem, {kMenuMain, Row::Action, 0});
    // A fatal assertion works only in a function that returns void, so this one records a failure
    // and still returns the session.
    EXPECT_EQ(s.state().snapshotCount, 1);
    return s;
}

// A command that leaves the program as it was must give up its snapshot and also put back the redo
// list. Checking only the snapshot count would miss a redo list lost on the way.
TEST(History, NothingChangedLeavesNoUndoStep) {
    struct Case {
        const char* name;
        void (*command)(EditSession&);
    };
    const Case cases[] = {
        {"dialog cancelled",
         [](EditSession& s) {
             s.beginValueEdit(kTimeItem, false);
             // No value stands for a cancelled dialog.
             s.endValueEdit(kTimeItem, std::nullopt);
         }},
        {"dialog OK with the same value",
         [](EditSession& s) {
             // The dialog's own start value is handed back, so OK is pressed with nothing altered.
             const int value = s.beginValueEdit(kTimeItem, false);
             s.endValueEdit(kTimeItem, value);
         }},
        {"same item on the same cell", [](EditSession& s) { DropWithKeys(s, kForwardItem, {kMenuMain, Row::Action, 0}); }},
        {"time ① where time ① is",
         [](EditSession& s) { DropWithKeys(s, kTimeItem, {kMenuMain, Row::Condition, 0}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditSession s = WithForward();
        // Something undone first: what can be redone must stay too.
        DropWithKeys(s, kForwardItem, {kMenuMain, Row::Action, 1});
        // Leaves one step on each side, the forward in Step 1 to undo and the one in Step 2 to
        // redo. That is the state each command must keep.
        ASSERT_TRUE(s.undo().done());
        ASSERT_EQ(s.state().redoCount, 1);
        c.command(s);
        EXPECT_EQ(s.state().snapshotCount, 1);
        EXPECT_EQ(s.state().redoCount, 1);
        EXPECT_TRUE(s.state().undoEnabled);
        // The next Undo takes back the forward, the change before.
        ASSERT_TRUE(s.undo().done());
        EXPECT_EQ(s.state().menus[kMenuMain].actions[0].code, kEmptyCode);
    }
}

// The counterpart of the test above: preset ① goes from 10 to 35, so the step stays and redo is
// emptied. The Undo brings the count back to 1, and replacing the forward by another item makes it
// 2 again, since a filled cell with a new code is a real change.
TEST(History, ARealChangeStillTakesItsStep) {
    EditSession s = WithForward();
    s.beginValueEdit(kTimeItem, false);
    s.endValueEdit(kTimeItem, 35);
    EXPECT_EQ(s.state().snapshotCount, 2);
    EXPECT_EQ(s.state().redoCount, 0);
    ASSERT_TRUE(s.undo().done());
    EXPECT_EQ(s.state().timeLabels[0].value, 10);
    DropWithKeys(s, 1, {kMenuMain, Row::Action, 0});  // left turn over forward
    EXPECT_EQ(s.state().snapshotCount, 2);
}

// Unlike the bare Undo on an EditorState, which shows the tabs of an older snapshot, the session
// stays on the page and menu in use as long as the change lies in the shown menu or in none.
TEST(History, UndoAndRedoKeepThePaletteAndTheMenuShown) {
    EditSession s;
    ASSERT_TRUE(s.selectPaletteTab(1).done());
    DropWithKeys(s, kRepeatStartItem, {kMenuMain, Row::Marker, 2});
    ASSERT_TRUE(s.undo().done());
    EXPECT_EQ(s.state().paletteTabs.absoluteTabIndex(), 1);
    EXPECT_EQ(s.state().menuTabs.absoluteTabIndex(), kMenuMain);
    ASSERT_TRUE(s.redo().done());
    EXPECT_EQ(s.state().paletteTabs.absoluteTabIndex(), 1);
    EXPECT_EQ(s.state().menus[kMenuMain].markers[2].code, kRepeatStartCode);

    // A preset changes no menu: the sub menu looked at stays.
    ASSERT_TRUE(s.selectPaletteTab(0).done());
    ASSERT_TRUE(s.selectMenuTab(kMenuSub2).done());
    s.beginValueEdit(kTimeItem, false);
    s.endValueEdit(kTimeItem, 42);
    ASSERT_TRUE(s.undo().done());
    EXPECT_EQ(s.state().menuTabs.absoluteTabIndex(), kMenuSub2);
}

// Here the change lies outside the shown menu. Staying on MenuSub1 would make the Undo invisible,
// so the session switches to the menu where the cell was emptied.
TEST(History, UndoOfAChangeInAnotherMenuShowsThatMenu) {
    EditSession s = WithForward();
    ASSERT_TRUE(s.selectMenuTab(kMenuSub1).done());
    ASSERT_TRUE(s.undo().done());
    EXPECT_EQ(s.state().menuTabs.absoluteTabIndex(), kMenuMain);
    EXPECT_EQ(s.state().menus[kMenuMain].actions[0].code, kEmptyCode);
}

TEST(Refusal, TheKeyboardDropNamesTheRule) {
    EditSession s = WithForward();
    ASSERT_TRUE(s.pickUp(kSensorItem).done());
    const CellRef cell{kMenuMain, Row::Condition, 0};
    ASSERT_TRUE(s.focusCell(cell).done());
    // The outcome has three parts: the general refusal, the placing rule behind it and the cell
    // concerned. The sentence is made from them, so cell index 0 appears in it as Step 1.
    const Outcome refused = s.dropCarried(cell);
    EXPECT_EQ(refused.refusal, Refusal::NotHere);
    EXPECT_EQ(refused.why, PlaceRefusal::NeedsSensorReference);
    EXPECT_EQ(refused.refusedCell, cell);
    EXPECT_STREQ(refused.text(), "光センサーは、ステップ 1 に基準を置いてから使えます");
    EXPECT_EQ(s.keys().carried, kSensorItem);  // the carry goes on
}

// A refused mouse drop reports NoTarget where the keyboard reports NotHere, but the rule and the
// cell are named in the same way.
TEST(Refusal, TheMouseDropNamesTheRuleAndTheCell) {
    struct Case {
        int item;
        Rect panel;
        PlaceRefusal why;
        CellRef cell;
    };
    // When the panel lies over two cells there is a reason but no single cell to name, so the cell
    // stays at its default. Off the grid there is neither.
    const Case cases[] = {
        {kSensorItem, grid::ConditionCellRect(0), PlaceRefusal::NeedsSensorReference, {kMenuMain, Row::Condition, 0}},
        {kSensorItem, grid::ActionCellRect(3), PlaceRefusal::ConditionRowOnly, {kMenuMain, Row::Action, 3}},
        {kTimeItem, grid::ConditionCellRect(2), PlaceRefusal::NeedsAction, {kMenuMain, Row::Condition, 2}},
        {kForwardItem, {71, 49, 55, 54}, PlaceRefusal::TwoCells, {}},  // between Steps 1 and 2
        {kForwardItem, {2000, 0, 55, 55}, PlaceRefusal::None, {}},    // off the grid: nothing to say
    };
    for (const Case& c : cases) {
        EditSession s = WithForward();
        ASSERT_TRUE(s.pressItem(MouseButton::Left, 0, 0).done());
        // The press alone starts no drag. The move of 30 pixels does, and the next line makes sure
        // of it before the panel is aimed.
        ASSERT_TRUE(s.moveItem(c.item, 30, 0).done());
        ASSERT_EQ(s.draggedItem(), c.item);
        s.aimDrag(c.panel);
        const Outcome refused = s.releaseItem(MouseButton::Left);
        EXPECT_EQ(refused.refusal, Refusal::NoTarget);
        EXPECT_EQ(refused.why, c.why);
        EXPECT_EQ(refused.refusedCell, c.cell);
        // A refused drop must not leave a step behind; the one snapshot is that of the forward.
        EXPECT_EQ(s.state().snapshotCount, 1);
    }
}

TEST(Refusal, EveryReasonHasItsOwnSentence) {
    std::set<std::string> seen;
    // Starts at 1 to pass over None and ends with TwoCells. A reason added after TwoCells would
    // not be reached, so the bound has to move with it.
    for (int r = 1; r <= static_cast<int>(PlaceRefusal::TwoCells); ++r) {
        const std::string text = PlaceRefusalText(static_cast<PlaceRefusal>(r));
        EXPECT_FALSE(text.empty()) << r;
        // The insertion fails for a sentence already in the set, which shows two reasons sharing
        // one text.
        EXPECT_TRUE(seen.insert(text).second) << text;
    }
}

}  // namespace
}  // namespace kerumina
