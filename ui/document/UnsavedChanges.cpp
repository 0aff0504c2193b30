#include "ui/document/UnsavedChanges.h"

#include <QScopedValueRollback>

#include "model/programcontent.h"
#include "ui/windows/AskFrm.h"
#include "ui/document/FileCommands.h"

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

SessionEnd::Outcome SessionEnd::decide(QWidget* mainWindow, kerumina::EditorState& state, bool mayAsk,
                                       DocumentFile* document) {
    if (decided(state)) return outcome_;  // decided already for this very program
    Outcome outcome = Outcome::Keep;
    if (mayAsk) outcome = ConfirmDiscard(mainWindow, state, document) ? Outcome::LetGo : Outcome::Cancel;
    if (outcome == Outcome::Cancel)
        decidedFor_.reset();
    else
        decidedFor_ = kerumina::ContentOf(state);
    outcome_ = outcome;
    return outcome;
}

bool SessionEnd::decided(const kerumina::EditorState& state) const {
    return decidedFor_ && *decidedFor_ == kerumina::ContentOf(state);
}
