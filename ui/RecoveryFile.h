#pragma once
// This editor's recovery file: while the program is changed, its content is
// kept in <folder>/<id>.dat (the program file format), so that a crash or a
// power cut does not lose it. Each running editor has its own id and holds
// <id>.lock for as long as it runs; a .dat whose lock is free was left by an
// editor that ended without removing it.
//
// The window thread only compares contents and copies 739 bytes; the atomic
// write (or the removal) runs on a writer thread of its own, in order.

#include <cstdint>
#include <optional>
#include <vector>

#include <QLockFile>
#include <QObject>
#include <QString>
#include <QThreadPool>
#include <QTimer>

#include "model/editorstate.h"
#include "model/programcontent.h"

class RecoveryFile : public QObject {
    Q_OBJECT
public:
    // How long a change may wait, so a burst of changes costs one write.
    static constexpr int kWriteDelayMs = 500;

    // <per-user application data>/recovery
    static QString defaultFolder();
    // Takes a new id and its lock in `folder` (created when missing). When
    // the lock cannot be taken, isActive() is false and nothing is written.
    explicit RecoveryFile(const QString& folder, QObject* parent = nullptr);
    // Whatever is still pending is written, so the file matches the program
    // that was last seen, unless discard() came last.
    ~RecoveryFile() override;

    bool isActive() const { return active_; }
    QString folder() const { return folder_; }
    QString fileName() const;

    // After every command. When the content or whether it is changed moved
    // since the last call, the file follows within kWriteDelayMs: written
    // while changed, removed once unchanged.
    void noteChange(const kerumina::EditorState& state);
    // Hands what is pending to the writer without waiting for it.
    void writePending();
    // Writes what is pending and waits until the file is on disk.
    void flush();
    // The user let the program go (saved it, or declined to): the file goes.
    void discard();
    // A program restored from `orphan`, the file of an editor that ended, is
    // now this editor's: its own file is written first, then `orphan` goes.
    void adopt(const QString& orphan, const kerumina::EditorState& state);

private:
    struct Job {
        bool remove = false;
        std::vector<std::uint8_t> bytes;
    };

    QString folder_;
    QString id_;
    QLockFile lock_;
    bool active_ = false;
    QTimer timer_;
    QThreadPool writer_;
    std::optional<Job> pending_;
    kerumina::ProgramContent lastContent_;
    bool lastChanged_ = false;
};
