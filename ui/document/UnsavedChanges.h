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

// The main window's close requests: a running transfer is stopped first and
// the close waits for its end; a close a session end already decided is not
// asked again; any other is asked ("確認") through `confirm`.
class CloseRequests {
public:
    enum class Answer {
        AfterTransfer,  // wait: the transfer winds down first
        Decided,        // close: a session end decided it already
        Confirmed,      // close: unchanged, saved or declined just now
        Stay,
    };
    Answer request(bool transferRunning, const kerumina::ProgramContent& content,
                   const std::function<bool()>& confirm);
    // A close waits for the transfer that is winding down.
    bool waitsForTransfer() const { return afterTransfer_; }
    SessionEnd::Outcome sessionEnds(const kerumina::ProgramContent& content, bool mayAsk,
                                    const std::function<bool()>& confirm) {
        return sessionEnd_.decide(content, mayAsk, confirm);
    }

private:
    bool afterTransfer_ = false;
    SessionEnd sessionEnd_;  // a session end asks once, and its close not again
};
