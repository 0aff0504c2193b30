#pragma once
// "新規作成": the editor starts over with an empty program.

#include "model/editorstate.h"

namespace kerumina {

// Snapshot first (one Undo brings the old program back), then every cell of
// the three menus empty, the presets and the count at their start values,
// the tabs and scroll positions as at start. The new program counts as
// unchanged; the transfer position is the user's and stays.
void NewProgram(EditorState& state);

}  // namespace kerumina
