// The reader's words both front ends show: cells after drops, items with
// their values, the carry's description and the tab controls.
#include "transfer/readerwords.h"

#include <gtest/gtest.h>
#include <string>

#include "model/placement.h"
#include "model/presets.h"
#include "tests/model/fixtures.h"

namespace kerumina {
namespace {

// Steps are counted from 0 in the code and from 1 in the words, so index 0 reads as ステップ 1 and
// index 3 as ステップ 4.
TEST(ReaderWords, CellsSayTheirStepAndContent) {
    EditorState state = MakeStartupState();
    test::Place(state, kForwardCode, Row::Action, 0);
    test::Place(state, TimeItemCode(0), Row::Condition, 0);
    test::Place(state, kRepeatStartCode, Row::Marker, 1);
    // The marker row has one position more than there are steps. Marker i is worded as in front of
    // step i + 1, but position last + 1 has no step behind it, so it is worded as after the final
    // step, whose spoken number is also last + 1.
    const int last = state.menus[kMenuMain].lastStep();
    const struct {
        CellRef cell;
        std::string words;
    } cases[] = {
        {{kMenuMain, Row::Action, 0}, "メニュー ステップ 1 動作: 前進"},
        {{kMenuMain, Row::Condition, 0}, "メニュー ステップ 1 条件: 時間① 1.0 秒"},
        {{kMenuMain, Row::Action, 1}, "メニュー ステップ 2 動作: 空き"},
        {{kMenuMain, Row::Marker, 1}, "メニュー ステップ 2 の前: リピート開始点"},
        {{kMenuMain, Row::Marker, last + 1}, "メニュー ステップ " + std::to_string(last + 1) + " の後: 空き"},
        {{kMenuSub1, Row::Action, 3}, "サブメニュー 1 ステップ 4 動作: 空き"},
    };
    for (const auto& c : cases) EXPECT_EQ(readerwords::Cell(state, c.cell), c.words);
    // The value label repeats the 1.0 秒 that the dropped time item gave the condition cell.
    EXPECT_EQ(readerwords::ValueLabel(state, kMenuMain, 0), "メニュー ステップ 1 値: 1.0 秒");
}

TEST(ReaderWords, ItemsFollowTheirValues) {
    EditorState state = MakeStartupState();
    EXPECT_EQ(readerwords::PaletteItem(state, 0), "前進");
    EXPECT_EQ(readerwords::PaletteItem(state, kSensorReferenceItem), "センサー基準の設定");
    // Presets count tenths of a second, so 15 reads as 1.5 秒.
    SetTimePreset(state, 0, 15);
    EXPECT_EQ(readerwords::TimeLabel(state, 0), "時間① 1.5 秒");
    // The count is padded to three digits: 7 reads as 007.
    SetRepeatCount(state, 7);
    EXPECT_EQ(readerwords::RepeatLabel(state), "リピート 007 回");
    EXPECT_EQ(readerwords::Placed(state, 0), "前進を置きました");
    EXPECT_EQ(readerwords::PickedUp(state, 0), "前進: 置くところを選んでください");
}

TEST(ReaderWords, CarryDescribesOnlyTheFocusedCell) {
    const EditorState state = MakeStartupState();
    KeyboardState keys;
    EXPECT_EQ(readerwords::Carry(state, keys, keys.gridCell), "");  // nothing carried
    keys.carried = 0;                                               // 前進
    keys.gridCell = {kMenuMain, Row::Action, 0};
    EXPECT_EQ(readerwords::Carry(state, keys, keys.gridCell), "前進を置けます");
    // The carried item would suit this action cell too, but the focus is on step index 0, so the
    // text stays empty.
    EXPECT_EQ(readerwords::Carry(state, keys, {kMenuMain, Row::Action, 1}), "");
    keys.gridCell = {kMenuMain, Row::Condition, 0};
    // A refusal says the rule that refuses.
    EXPECT_EQ(readerwords::Carry(state, keys, keys.gridCell),
              std::string("前進はここには置けません。") + PlaceRefusalText(PlaceRefusal::ActionRowOnly));
}

TEST(ReaderWords, TabsNameTheSelectedAndListTheShown) {
    TabStrip strip({"メニュー", "サブメニュー 1", "サブメニュー２"});
    // Hiding the middle tab takes it out of the list and leaves the first one selected.
    strip.hideTab(1);
    EXPECT_EQ(readerwords::SelectedTab(strip), "メニュー");
    EXPECT_EQ(readerwords::TabsDescription(strip, readerwords::kMenuTabs), "メニューのタブ: メニュー、サブメニュー２");
}

}  // namespace
}  // namespace kerumina
