#pragma once
// The grid's context menu: clear an item, delete a Step, insert a Step. Each
// command takes a snapshot first, even when it then changes nothing.

#include <optional>

#include "model/editorstate.h"

namespace kerumina {

// Step index of a cell of the shown menu, or -1 (marker position 24 of MenuMain).
int FindStep(const EditorState& state, const CellRef& cell);
// With a repeat-start code, empties every repeat marker of the shown menu.
void ClearRepeatMarkers(EditorState& state, CellCode code);

// "消去" is enabled exactly when the cell holds an item.
bool CanClear(const EditorState& state, const CellRef& cell);
// The cell whose menu a right press on ValueLabel `step` of the shown menu
// opens, if any.
std::optional<CellRef> ValueLabelPopupCell(const EditorState& state, int step);

void ClearItem(EditorState& state);   // on state.popupTarget
void DeleteStep(EditorState& state);  // on state.popupTarget
void InsertStep(EditorState& state);  // on state.popupTarget

}  // namespace kerumina
