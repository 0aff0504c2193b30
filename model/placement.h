#pragma once
// Which cell may take a dragged palette item, the drop itself with its
// follow-ups in the same Step, and the hit test that finds the one eligible
// cell under the dragged icon.

#include "model/editorstate.h"

namespace kerumina {

// True when an item with this code may go into that cell of the shown menu.
bool CanPlace(const EditorState& state, CellCode code, int menu, Row row, int index);

// No target; the target frame of every menu is hidden.
void ClearDropTarget(EditorState& state);

// The drop of an item (code and the picture the cell will show) on the
// current DropTarget: snapshot, cell, follow-ups. Clears the target. Returns
// false, changing nothing, when there is no target.
bool DropOnTarget(EditorState& state, CellCode code, Picture picture);

// The hit test for one position of the dragged icon. panel is the icon's
// rectangle in the viewport coordinates of the shown scroll box (0,0 is the
// box's visible top-left corner; the visible grid is the box's client area
// above the flat scroll bar). Sets or clears the DropTarget; allocates nothing.
void UpdateDropTarget(EditorState& state, CellCode dragged, const Rect& panel);

// The visible grid area in viewport coordinates.
constexpr Rect VisibleGridArea() { return {0, 0, grid::kBoxWidth, grid::kBoxHeight - grid::kFlatScrollbarHeight}; }

}  // namespace kerumina
