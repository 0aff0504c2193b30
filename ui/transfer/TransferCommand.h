#pragma once
// "メニュー転送": the overlay over the main window's client area, the notice,
// the encoding and the flashing patches, driven without a nested event loop.

#include <QColor>
#include <QObject>
#include <QString>
#include <chrono>

#include "model/editorstate.h"

class QWidget;

class TransferCommand : public QObject {
    Q_OBJECT
public:
    // Builds the overlay (FlatPanel4 and its children, hidden) on `clientArea`.
    TransferCommand(QWidget* clientArea, const kerumina::EditorState& state, QObject* parent = nullptr);
    ~TransferCommand() override;

    void DataSend1Click();   // starts a transfer unless one is running
    bool isRunning() const;  // from the overlay's showing until it hides again
    void setAbortFlag();     // the abort button and every close request
    bool abortFlag() const;

    // Where every transfer writes its debug dump: Cmd.txt in the application's
    // data folder (a fixed file at a drive root is not writable for most users).
    static QString debugDumpPath();

    // Tests only: a shorter tick. The editor always runs 40 ms ticks.
    void setTickForTesting(std::chrono::nanoseconds tick);

signals:
    void finished();  // the overlay has closed again
    // A tick's colours are painted (and, on X11, drawn by the server).
    void tickShown(QColor clock, QColor data);
    // A tick's wait is over, `nanoseconds` after the tick began (0 once aborted).
    void tickFinished(qint64 nanoseconds);

private:
    struct Impl;
    Impl* d;
};
