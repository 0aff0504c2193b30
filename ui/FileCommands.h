#pragma once
#include <QString>

#include "model/editorstate.h"
class QWidget;
// Open: file dialog, read, refresh. True when the program in `state` changed.
bool Open1Click(QWidget* mainWindow, kerumina::EditorState& state);
// Save As: file dialog, overwrite question, atomic write. True when the file
// was written; the program then counts as saved, and nothing else changes.
bool Close1Click(QWidget* mainWindow, kerumina::EditorState& state);

// The two commands after their file dialog, for a chosen name. Every failure
// is shown in a message box and changes nothing. An opened program counts as saved.
bool OpenProgramFile(QWidget* mainWindow, kerumina::EditorState& state, const QString& fileName);
// True when the file was written; false when the user declined or it failed
// (an existing file then keeps its old content).
bool SaveProgramFile(QWidget* mainWindow, const kerumina::EditorState& state, const QString& fileName);
