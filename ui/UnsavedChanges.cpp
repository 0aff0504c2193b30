#include "ui/UnsavedChanges.h"

#include "model/programcontent.h"
#include "ui/AskFrm.h"
#include "ui/FileCommands.h"

bool ConfirmDiscard(QWidget* mainWindow, kerumina::EditorState& state) {
    if (!kerumina::IsChanged(state)) return true;
    switch (AskSaveChanges(mainWindow)) {
    case TFrmAsk::Answer::Yes: return Close1Click(mainWindow, state);
    case TFrmAsk::Answer::No: return true;
    case TFrmAsk::Answer::Cancel: return false;
    }
    return false;
}
