#pragma once
#include "model/editorstate.h"

class DocumentFile;
class QWidget;

// Asked before the program is closed or replaced. Unchanged: true at once.
// Changed: the question "確認"; はい saves (into the current file of
// `document`, else through Save As) and is true only when the file was
// written, いいえ is true, キャンセル (or closing the question) is false.
bool ConfirmDiscard(QWidget* mainWindow, kerumina::EditorState& state, DocumentFile* document = nullptr);
