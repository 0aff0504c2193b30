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
// The program it replaces goes onto the redo list.
void Undo(EditorState& state);
// Puts back what the last Undo took away; the program it replaces goes onto
// the history again. Does nothing when no Undo is left to take back.
void Redo(EditorState& state);
// A program from elsewhere (a file) replaces the live one: nothing is left to redo.
void ForgetRedo(EditorState& state);
// Enables Undo and Redo exactly when each has something to restore.
void UpdateUndoMenu(EditorState& state);
// Rebuilds cells, pictures, ValueLabels, presets, count and tabs from slot 0.
void RefreshFromRecord(EditorState& state, bool fromUndo);

}  // namespace kerumina

namespace kerumina {

// A program read from a file becomes the live one: the working record takes
// it and the program is rebuilt from it. No snapshot: Undo still goes back
// past it, and nothing is left to redo. `saved` says whether the program
// counts as saved afterwards (an opened file) or stays changed (a restored
// recovery copy, never saved).
void ApplyLoadedRecord(EditorState& state, const ProgramRecord& record, bool saved);

}  // namespace kerumina
