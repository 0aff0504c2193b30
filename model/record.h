#pragma once
// Undo history: snapshots of the live program in the record area, and the
// rebuild of the program from the working record (after Undo and Open).

#include "model/editorstate.h"

namespace kerumina {

// The live program as a record. packAllPlaces packs the ValueLabels' places
// into the ValueWords of all three menus (the file writer); otherwise only the
// sub menus' words carry them (a snapshot).
ProgramRecord CaptureRecord(const EditorState& state, bool packAllPlaces);

// Pushes the live program onto the history (the oldest of ten is dropped).
void TakeSnapshot(EditorState& state);
// Puts the newest snapshot back; does nothing when the history is empty.
void Undo1Click(EditorState& state);
void UpdateUndoMenu(EditorState& state);
// Rebuilds cells, pictures, ValueLabels, presets, count and tabs from slot 0.
void RefreshFromRecord(EditorState& state, bool fromUndo);

}  // namespace kerumina

namespace kerumina {

// A program read from a file becomes the live one: the working record takes
// it and the program is rebuilt from it. No snapshot: Undo still goes back
// past it. `saved` says whether the program counts as saved afterwards (an
// opened file) or stays changed (a restored recovery copy, never saved).
void ApplyLoadedRecord(EditorState& state, const ProgramRecord& record, bool saved);

}  // namespace kerumina
