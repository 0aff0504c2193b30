#pragma once
// What a screen reader reads for the palette items, the grid's cells and
// ValueLabels and the two tab controls: Japanese names and descriptions that
// say what a sighted user sees, in the listing's words. The window applies
// them after every change, so they follow drops, undo, presets, open and reset.

#include <QString>

#include "model/editorstate.h"
#include "model/keyboard.h"

class FlatTab;
class GridView;
struct PalettePages;

// "前進", "時間① 1.0 秒", "左側のセンサーが黒色を検出するまで", "リピート 005 回".
QString PaletteItemAccessibleName(const kerumina::EditorState& state, int item);
// "メニュー ステップ 3 動作: 右折", "サブメニュー 1 ステップ 2 条件: 空き",
// "メニュー ステップ 1 の前: リピート開始点"; a blocked cell reads "使用不可".
QString CellAccessibleName(const kerumina::EditorState& state, kerumina::CellRef cell);
// "メニュー ステップ 3 値: 1.0 秒".
QString ValueLabelAccessibleName(const kerumina::EditorState& state, int menu, int step);

// While the keys carry an item, the focused cell's description: "前進を置けます"
// or "前進はここには置けません"; empty while nothing is carried.
QString CarryDescription(const kerumina::EditorState& state, const kerumina::KeyboardState& keys,
                         kerumina::CellRef cell);

// Sets every name and description that differs from the state (Qt announces
// each change to assistive tools); a cell the keys carry an item over is
// described by CarryDescription.
void SyncAccessibleNames(const kerumina::EditorState& state, const PalettePages& palette, const GridView& grid,
                         FlatTab* paletteTabs, FlatTab* menuTabs, const kerumina::KeyboardState& keys = {});
// Only the grid cells' descriptions, before the focus moves onto a cell.
void SyncCellDescriptions(const kerumina::EditorState& state, const GridView& grid,
                          const kerumina::KeyboardState& keys);
