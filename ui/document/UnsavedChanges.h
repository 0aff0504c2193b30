#pragma once
#include <optional>

#include "model/editorstate.h"
#include "model/programcontent.h"

class DocumentFile;
class QWidget;

// Asked before the program is closed or replaced. Unchanged: true at once.
// Changed: the question "確認"; はい saves (into the current file of
// `document`, else through Save As) and is true only when the file was
// written, いいえ is true, キャンセル (or closing the question) is false.
bool ConfirmDiscard(QWidget* mainWindow, kerumina::EditorState& state, DocumentFile* document = nullptr);

// A session's end, decided once. With no question allowed, the program is
// kept (by the recovery copy) and nothing is asked; otherwise "確認" is asked
// once. The close the session manager sends next is not asked again, as long
// as the program has not changed since.
class SessionEnd {
public:
    enum class Outcome {
        Keep,    // no question allowed: the recovery copy keeps the program
        LetGo,   // saved, unchanged or declined by the user
        Cancel,  // the user wants to go on: the session end is refused
    };
    Outcome decide(QWidget* mainWindow, kerumina::EditorState& state, bool mayAsk, DocumentFile* document = nullptr);
    // True when the window may close without a question.
    bool decided(const kerumina::EditorState& state) const;

private:
    std::optional<kerumina::ProgramContent> decidedFor_;
    Outcome outcome_ = Outcome::Cancel;
};
