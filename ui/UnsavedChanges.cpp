#include "ui/UnsavedChanges.h"

#include <QScopedValueRollback>

#include "model/programcontent.h"
#include "ui/AskFrm.h"
#include "ui/FileCommands.h"

bool ConfirmDiscard(QWidget* mainWindow, kerumina::EditorState& state, DocumentFile* document) {
    if (!kerumina::IsChanged(state)) return true;
    // A second request while the question (or its Save As) is open, such as
    // a session end, is refused: the first one decides.
    static bool asking = false;
    if (asking) return false;
    const QScopedValueRollback<bool> guard(asking, true);
    switch (AskSaveChanges(mainWindow)) {
    case TFrmAsk::Answer::Yes:
        return Save1Click(mainWindow, state, document);
    case TFrmAsk::Answer::No:
        return true;
    case TFrmAsk::Answer::Cancel:
        return false;
    }
    return false;
}
