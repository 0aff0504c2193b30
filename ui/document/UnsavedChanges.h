#pragma once
// The question before a changed program is closed or replaced, and the
// decision at a session's end.

#include <functional>
#include <optional>

#include "model/programcontent.h"

class QWidget;

// Unchanged: true at once. Changed: the question "確認"; はい runs `save`
// (into the current file, else through Save As) and is true only when the
// file was written, いいえ is true, キャンセル (or closing the question) is false.
bool ConfirmDiscard(QWidget* mainWindow, bool changed, const std::function<bool()>& save);

// A session's end, decided once. With no question allowed, the program is
// kept (by the recovery copy) and nothing is asked; otherwise `confirm` asks
// "確認" once. The close the session manager sends next is not asked again,
// as long as the program has not changed since.
class SessionEnd {
public:
    enum class Outcome {
        Keep,    // no question allowed: the recovery copy keeps the program
        LetGo,   // saved, unchanged or declined by the user
        Cancel,  // the user wants to go on: the session end is refused
    };
    Outcome decide(const kerumina::ProgramContent& content, bool mayAsk, const std::function<bool()>& confirm);
    // True when the window may close without a question.
    bool decided(const kerumina::ProgramContent& content) const;

private:
    std::optional<kerumina::ProgramContent> decidedFor_;
    Outcome outcome_ = Outcome::Cancel;
};
