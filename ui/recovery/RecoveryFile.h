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
// The folder is used only when it is a real folder (not a link) of this
// user that no one else may write in; it is made with mode 0700.

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <QObject>
#include <QString>

#include "files/durablewrite.h"
#include "model/editorstate.h"
#include "model/programcontent.h"

class RecoveryFile : public QObject {
    Q_OBJECT
public:
    // <per-user application data>/recovery
    static QString defaultFolder();
    // Takes a new id and its lock in `folder` (made when missing). When the
    // folder is not safe or the lock cannot be taken, isActive() is false,
    // nothing is written and problem() says why.
    explicit RecoveryFile(const QString& folder, QObject* parent = nullptr);
    // Whatever is still pending is written, so the file matches the program
    // that was last seen, unless discard() came last; the lock goes.
    ~RecoveryFile() override;

    bool isActive() const { return active_; }
    // Whether the folder may be read: a real folder of this user, even when
    // it cannot be written.
    bool folderIsSafe() const { return safe_; }
    QString problem() const { return problem_; }
    QString folder() const { return folder_; }
    QString id() const { return id_; }
    QString fileName() const;

    // After every command. When the content or whether it is changed moved
    // since the last call, the writer makes the file follow at once: written
    // while changed, removed once unchanged.
    void noteChange(const kerumina::EditorState& state);
    // Waits until everything handed to the writer is on disk.
    void flush();
    // The user let the program go (saved it, or declined to): the file goes.
    void discard();
    // A program restored from `orphan`, the file of an editor that ended, is
    // now this editor's: its own file is written first, then `orphan` goes.
    // True when the orphan was removed.
    bool adopt(const QString& orphan, const kerumina::EditorState& state);

    // For tests: the write call the writer thread uses.
    void setWriteCallForTesting(kerumina::WriteCall call);

signals:
    // The copy could not be written. Sent once; again only after a copy
    // has been written in between.
    void copyFailed(const QString& reason);
    // The offers of this start are over (sent by StartRecovery's scan).
    void offersDone();

private:
    struct Job {
        bool remove = false;
        std::vector<std::uint8_t> bytes;
    };

    void runWriter();
    void report(bool ok, const QString& reason);
    void hand(Job job);

    QString folder_;
    QString id_;
    int lockFd_ = -1;
    bool safe_ = false;
    bool active_ = false;
    QString problem_;
    kerumina::ProgramContent lastContent_;
    bool lastChanged_ = false;
    bool failureSaid_ = false;

    // Shared with the writer thread.
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::optional<Job> pending_;
    bool busy_ = false;
    bool stop_ = false;
    kerumina::WriteCall writeCall_;
    std::thread writer_;
};
