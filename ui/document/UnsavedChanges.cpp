#include "ui/document/UnsavedChanges.h"

#include <QScopedValueRollback>

#include "ui/windows/AskFrm.h"

bool ConfirmDiscard(QWidget* mainWindow, bool changed, const std::function<bool()>& save) {
    if (!changed) return true;
    // A second request while the question (or its Save As) is open, such as
    // a session end, is refused: the first one decides.
    static bool asking = false;
    if (asking) return false;
    const QScopedValueRollback<bool> guard(asking, true);
    switch (AskSaveChanges(mainWindow)) {
    case TFrmAsk::Answer::Yes:
        return save();
    case TFrmAsk::Answer::No:
        return true;
    case TFrmAsk::Answer::Cancel:
        return false;
    }
    return false;
}

SessionEnd::Outcome SessionEnd::decide(const kerumina::ProgramContent& content, bool mayAsk,
                                       const std::function<bool()>& confirm) {
    if (decided(content)) return outcome_;  // decided already for this very program
    Outcome outcome = Outcome::Keep;
    if (mayAsk) outcome = confirm() ? Outcome::LetGo : Outcome::Cancel;
    if (outcome == Outcome::Cancel)
        decidedFor_.reset();
    else
        decidedFor_ = content;
    outcome_ = outcome;
    return outcome;
}

bool SessionEnd::decided(const kerumina::ProgramContent& content) const {
    return decidedFor_ && *decidedFor_ == content;
}

CloseRequests::Answer CloseRequests::request(bool transferRunning, const kerumina::ProgramContent& content,
                                             const std::function<bool()>& confirm) {
    afterTransfer_ = transferRunning;
    if (transferRunning) return Answer::AfterTransfer;
    // The close a session end sends after its own question (or after none was allowed).
    if (sessionEnd_.decided(content)) return Answer::Decided;
    return confirm() ? Answer::Confirmed : Answer::Stay;
}
