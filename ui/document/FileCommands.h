#pragma once
// The file side of Open, Save and Save As: the file dialogs, reading a
// program file with its messages, the durable write with its overwrite
// question. The window's commands put the results into the editing session.

#include <optional>

#include <QString>

#include "files/filestamp.h"
#include "model/editorstate.h"
#include "model/programrecord.h"

class QWidget;

// The file dialogs, starting in `folder`; Save As proposes the name of
// `currentFile`. Both leave the existence check and the overwrite question to
// the commands. Empty when cancelled.
QString ChooseProgramToOpen(QWidget* mainWindow, const QString& folder);
QString ChooseProgramToSave(QWidget* mainWindow, const QString& folder, const QString& currentFile);

// Reads a program file for Open (the dialog's choice, the command line's
// file, a dropped file, the recent list): only a regular file with a valid
// program. Every failure is shown in a message box and gives nothing.
// `stamp`, when given, receives what was read (for the check before a save).
std::optional<kerumina::ProgramRecord> ReadProgramForOpen(QWidget* mainWindow, const QString& fileName,
                                                          const kerumina::ProgramRecord& working,
                                                          kerumina::FileStamp* stamp = nullptr);

// True when the file was written; false when the user declined or it failed
// (an existing file then keeps its old content). Without askOverwrite an
// existing file is replaced without the question (the plain save into the
// program's own file). `stamp`, when given, receives what was written.
bool SaveProgramFile(QWidget* mainWindow, const kerumina::EditorState& state, const QString& fileName,
                     bool askOverwrite = true, kerumina::FileStamp* stamp = nullptr);
// The save failure message, for other files the editor writes (a PDF):
// `error` is the errno of the failed step (0 when unknown), `reason` the
// system's text for the tooltip.
void ShowSaveFailure(QWidget* mainWindow, const QString& fileName, int error, const QString& reason);
