#pragma once
// The nine time presets and the repeat count, carried into the grid's
// ValueLabels, and the two resets. No CellCode ever changes here.

#include "model/editorstate.h"

namespace kerumina {

void ApplyTimePreset(EditorState& state, int j, int value);
void ApplyRepeatCount(EditorState& state, int value);
// Time label j takes the value and its caption, then ApplyTimePreset.
void SetTimePreset(EditorState& state, int j, int value);
// The repeat label takes the value and its caption, then ApplyRepeatCount.
void SetRepeatCount(EditorState& state, int value);

// The value dialog of a time or repeat item opens: a snapshot first, so Undo
// takes back what its OK changes; answers the value the dialog starts from.
int BeginValueEdit(EditorState& state, CellCode item);

void ResetMenus(EditorState& state);  // "メニュー初期化": snapshot, every cell empty
void ResetTimes(EditorState& state);  // "時間初期化": snapshot, presets 1.0 … 9.0

// Caption of the time dialog for preset j: "①時間設定" … "⑨時間設定".
const char* TimeDialogCaption(int j);

}  // namespace kerumina
