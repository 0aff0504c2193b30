#pragma once
#include <QString>

#include "model/editorstate.h"
class QWidget;
// Open: file dialog, read, refresh. True when the program in `state` changed.
bool Open1Click(QWidget* mainWindow, kerumina::EditorState& state);
// Save As: file dialog, overwrite question, atomic write. True when the file
// was written; the program then counts as saved, and nothing else changes.
bool Close1Click(QWidget* mainWindow, kerumina::EditorState& state);

// The folder both file dialogs start in: the executable's folder, where
// programs are kept beside the editor, every time. An installed editor sits
// in a folder the user cannot write (/usr/bin); then the folder last chosen
// in this session, else the user's documents folder.
QString FileDialogFolder(const QString& executableFolder);

// The two commands after their file dialog, for a chosen name. Every failure
// is shown in a message box and changes nothing. Every open comes through
// OpenProgramFile: the dialog's choice, the command line's file and a file
// dropped on the window. An opened program counts as saved.
bool OpenProgramFile(QWidget* mainWindow, kerumina::EditorState& state, const QString& fileName);
// True when the file was written; false when the user declined or it failed
// (an existing file then keeps its old content).
bool SaveProgramFile(QWidget* mainWindow, const kerumina::EditorState& state, const QString& fileName);
