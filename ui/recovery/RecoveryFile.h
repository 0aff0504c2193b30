#pragma once
// This editor's recovery file: while the program is changed, its content is
// kept in <folder>/<id>.dat (the program file format), so that a crash or a
// power cut does not lose it. Each running editor has its own id and holds a
// lock on <id>.lock for as long as it runs (the system lets go of it when
// the process ends, however it ends); a .dat whose lock nobody holds was left
// by an editor that ended without removing it.
//
// The window thread only compares contents and copies 739 bytes; the durable
// write (or the removal) runs on a writer thread of its own, in order, at
// once: a change waits only while the write before it is still going on.
//
// A copy that cannot be written (a full disk, a folder made read-only or
// removed, a lock that cannot be taken) is tried again at the next change,
// but not before a pause after the failed try, so a disk that stays full is
// not hammered; a change during the pause is written at once when a cheap
// look at the folder shows the cause gone (files/copyretry.h). The folder
// and the lock are made again as needed. An end
// waits for the writer at most kEndWait: a disk that hangs keeps the last
// durable copy, not the editor.
//
// The folder is used only when it is a real folder (not a link) of this
// user that no one else may write in; it is made with mode 0700.

#include <chrono>
#include <memory>
#include <optional>

#include <QObject>
#include <QString>

#include "files/durablewrite.h"
#include "model/editorstate.h"
#include "model/programcontent.h"

class RecoveryFile : public QObject {
    Q_OBJECT
public:
    // How long an end (closing the window, a signal, the destructor) waits
    // for a copy still being written.
    static constexpr std::chrono::milliseconds kEndWait{2000};
    // The least time between a failed try and the next, unless the folder
    // shows the cause gone.
    static constexpr std::chrono::milliseconds kRetryPause{3000};

    // <per-user application data>/recovery
    static QString defaultFolder();
    // Takes a new id and its lock in `folder` (made when missing). When the
    // folder is not safe or the lock cannot be taken, isActive() is false
    // and problem() says why; the writer tries again at the next change.
    explicit RecoveryFile(const QString& folder, QObject* parent = nullptr);
    // Whatever is still pending is written, so the file matches the program
    // that was last seen, unless discard() came last; the lock goes. A
    // writer still busy after kEndWait is left to finish on its own.
    ~RecoveryFile() override;

    // Whether the lock is held now.
    bool isActive() const;
    // Whether the folder may be read: a real folder of this user, even when
    // it cannot be written (as found at the start).
    bool folderIsSafe() const { return safe_; }
    QString problem() const { return problem_; }
    QString folder() const { return folder_; }
    QString id() const { return id_; }
    QString fileName() const;

    // After every command. When the content or whether it is changed moved
    // since the last call, the writer makes the file follow: written while
    // changed, removed once unchanged.
    void noteChange(const kerumina::EditorState& state);
    // Waits until everything handed to the writer has been tried, a waiting
    // retry at once.
    void flush();
    // The same at an end (a signal, a session end, the window closed): for
    // at most kEndWait, counted once for the steps of one end; false when
    // the writer is still busy.
    bool flushForEnd();
    // The user let the program go (saved it, or declined to): the file goes.
    // Waits as flushForEnd.
    void discard();
    // A program restored from `orphan`, the file of an editor that ended, is
    // now this editor's: its own file is written first, then `orphan` goes.
    // True when the orphan was removed.
    bool adopt(const QString& orphan, const kerumina::EditorState& state);

    // For tests: the write call the writer thread uses, and the pause.
    void setWriteCallForTesting(kerumina::WriteCall call);
    void setRetryPauseForTesting(std::chrono::milliseconds pause);

signals:
    // The copy could not be written. Sent once; again only after a copy
    // has been written in between.
    void copyFailed(const QString& reason);
    // After copyFailed, the first copy written again.
    void copyWritten();
    // The offers of this start are over (sent by StartRecovery's scan).
    void offersDone();

private:
    struct Job;
    struct Shared;

    static void runWriter(const std::shared_ptr<Shared>& shared, RecoveryFile* owner);
    static QString holdLock(Shared& shared);
    static QString attempt(Shared& shared, const Job& job, const kerumina::WriteCall& call);
    void report(bool ok, const QString& reason);
    void hand(Job job);

    QString folder_;
    QString id_;
    bool safe_ = false;
    QString problem_;
    kerumina::ProgramContent lastContent_;
    bool lastChanged_ = false;
    std::optional<std::chrono::steady_clock::time_point> endBy_;
    // Owned with the writer thread, which may outlive this object by kEndWait.
    std::shared_ptr<Shared> shared_;
};
