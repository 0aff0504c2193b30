#include "ui/FileCommands.h"
// placeholder: replaced by Open and Save As
bool Open1Click(QWidget*, kerumina::EditorState&) { return false; }
void Close1Click(QWidget*, const kerumina::EditorState&) {}
