#pragma once
#include "model/editorstate.h"
class QWidget;
// Open: file dialog, read, refresh. True when the program in `state` changed.
bool Open1Click(QWidget* mainWindow, kerumina::EditorState& state);
// Save As: file dialog, overwrite question, atomic write. Changes nothing in `state`.
void Close1Click(QWidget* mainWindow, const kerumina::EditorState& state);
