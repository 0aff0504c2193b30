#pragma once
#include <QString>

#include "model/editorstate.h"
class DocumentFile;
class QWidget;
// The file dialogs start where `document` says (FileDialogFolder); a file
// opened or saved becomes its current file. Without a document they start in
// the documents folder and nothing is remembered.
// Open: file dialog, read, refresh. True when the program in `state` changed.
bool Open1Click(QWidget* mainWindow, kerumina::EditorState& state, DocumentFile* document = nullptr);
// Save As: file dialog (proposing the current file's name), overwrite
// question, atomic write. True when the file was written; the program then
// counts as saved, and nothing else changes.
bool Close1Click(QWidget* mainWindow, kerumina::EditorState& state, DocumentFile* document = nullptr);
// Plain save: the same atomic write into the current file at once, with no
// dialog and no question; without a current file it is Save As. A failed
// write shows the failure and the program stays changed.
bool Save1Click(QWidget* mainWindow, kerumina::EditorState& state, DocumentFile* document);

// The two commands after their file dialog, for a chosen name. Every failure
// is shown in a message box and changes nothing. Every open comes through
// OpenProgramFile: the dialog's choice, the command line's file and a file
// dropped on the window. An opened program counts as saved.
bool OpenProgramFile(QWidget* mainWindow, kerumina::EditorState& state, const QString& fileName);
// True when the file was written; false when the user declined or it failed
// (an existing file then keeps its old content).
// Without askOverwrite an existing file is replaced without the question
// (the plain save into the program's own file).
bool SaveProgramFile(QWidget* mainWindow, const kerumina::EditorState& state, const QString& fileName,
                     bool askOverwrite = true);
// The save failure message, for other files the editor writes (a PDF).
void ShowSaveFailure(QWidget* mainWindow, const QString& fileName, const QString& reason);
