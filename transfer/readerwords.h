#pragma once
// What a screen reader says for the palette items, the grid's cells and
// ValueLabels and the tab controls, in the listing's words (UTF-8). Both
// front ends read them: the desktop as accessible names and descriptions,
// the browser as aria labels.

#include <string>

#include "model/editorstate.h"
#include "model/keyboard.h"

namespace kerumina::readerwords {

// "前進", "時間① 1.0 秒", "左側のセンサーが黒色を検出するまで", "リピート 005 回".
std::string PaletteItem(const EditorState& state, int item);
// "パレット 基本": the page an item lies on.
std::string PaletteItemDescription(const EditorState& state, int item);
// A palette time label reads like its item: "時間① 1.0 秒".
std::string TimeLabel(const EditorState& state, int preset);
// The palette's repeat label: "リピート 005 回".
std::string RepeatLabel(const EditorState& state);

// "メニュー ステップ 3 動作: 右折", "サブメニュー 1 ステップ 2 条件: 空き",
// "メニュー ステップ 1 の前: リピート開始点"; a blocked cell reads "使用不可".
std::string Cell(const EditorState& state, CellRef cell);
// What a cell is for: "リピートの目印の欄", "動作の欄", "条件の欄".
std::string CellDescription(Row row);
// A row of a menu's cells, as a whole: "目印", "動作", "条件".
std::string RowName(Row row);
// "メニュー ステップ 3 値: 1.0 秒".
std::string ValueLabel(const EditorState& state, int menu, int step);

// While the keys carry an item, the focused cell's description: "前進を置けます"
// or "前進はここには置けません"; empty while nothing is carried or elsewhere.
std::string Carry(const EditorState& state, const KeyboardState& keys, CellRef cell);

// The selected tab's caption, and every shown tab after `what`:
// "メニューのタブ: メニュー、サブメニュー 1".
std::string SelectedTab(const TabStrip& strip);
std::string TabsDescription(const TabStrip& strip, const std::string& what);
inline constexpr const char* kPaletteTabs = "パレットのタブ";
inline constexpr const char* kMenuTabs = "メニューのタブ";
inline constexpr const char* kTimeLabelDescription = "時間の表示";
inline constexpr const char* kRepeatLabelDescription = "リピート回数の表示";

// What is said when an item is taken up to be placed, and once it is placed:
// "前進: 置くところを選んでください", "前進を置きました".
std::string PickedUp(const EditorState& state, int item);
std::string Placed(const EditorState& state, int item);

}  // namespace kerumina::readerwords
