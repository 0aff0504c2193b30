#pragma once
// Composing with the keyboard: where the focus goes on the palette and in the
// grid, how far the grid scrolls to show
// the focused cell, and the aim of a carried item. The drop itself is the
// mouse's own (DropOnTarget), so keys compose nothing the mouse could not.

#include "model/editorstate.h"

namespace kerumina {

enum class NavKey { Left, Right, Up, Down, Home, End };

// What the keyboard carries and where the focus was last on the palette and
// in the grid.
struct KeyboardState {
    int carried = -1;     // index into kPaletteItems while an item is carried
    int paletteItem = 0;  // index into kPaletteItems
    CellRef gridCell{kMenuMain, Row::Action, 0};
};

// Whether palette item `item` is on the shown page and itself shown.
bool PaletteItemShown(const EditorState& state, int item);
// The first shown item of the shown page, or -1 when no page is shown.
int FirstPaletteItem(const EditorState& state);
// Left/Right: previous/next in the item tables' order; Up/Down: the nearest
// item above/below; Home/End: first/last. Stays put when there is none.
int MovePaletteFocus(const EditorState& state, int item, NavKey key);

// The cell of the shown menu where the grid's focus goes back to, from the
// last one (a row the menu lacks becomes its action row; the Step is kept in range).
CellRef GridFocusCell(const EditorState& state, const CellRef& last);
// Arrows and Home/End over the cells of the shown menu. While an item is
// carried the focus stays in its row and the marker row reaches position 24.
CellRef MoveGridFocus(const EditorState& state, const CellRef& from, NavKey key, bool carrying);

// The flat bar position that shows `cell` wholly, or the bar's own position
// when it already does.
int ScrollToShow(const EditorState& state, const CellRef& cell);

// The DropTarget becomes `cell` when CanPlace accepts the item there, else none.
void AimAt(EditorState& state, CellCode code, const CellRef& cell);

// The selection of a tab control one shown tab further (wrapping), or -1 when
// there is no other shown tab.
int StepTabSelection(const TabStrip& strip, int delta);

}  // namespace kerumina
