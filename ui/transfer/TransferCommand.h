#pragma once
// "メニュー転送": the notice, the encoding and the flashing patches on the
// main window, played tick by tick from a single-shot timer, without a nested
// event loop. The widgets are TransferOverlay's; when a colour is on the
// screen is DisplayPacing's. Where the window hears of its frames (Wayland)
// the colours change on the frames a FramePlan names instead.

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include <QColor>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

#include "model/editorstate.h"
#include "transfer/frameplan.h"
#include "transfer/signal.h"

class DisplayPacing;
class QWidget;
class TransferOverlay;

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

    // How the last transfer ended: never started (the notice was cancelled,
    // or there was nothing to send), sent to its end, or aborted part way.
    enum class End { NotStarted, Sent, Aborted };
    End lastEnd() const { return end_; }
    // The sentence the window says at that end; empty when nothing was sent.
    static QString endWords(End end);

    // Where every transfer writes its debug dump: Cmd.txt in the application's
    // data folder (a fixed file at a drive root is not writable for most users).
    static QString debugDumpPath();

    // Tests only: a shorter tick. The editor always runs 40 ms ticks.
    void setTickForTesting(std::chrono::nanoseconds tick);

signals:
    void finished();  // the overlay has closed again
    // A tick's colours are painted (and, on X11, drawn by the server).
    void tickShown(QColor clock, QColor data);
    // A tick's wait is over, `nanoseconds` after the tick began (0 once aborted);
    // following the frames, a state's time, at the frame that ends it.
    void tickFinished(qint64 nanoseconds);

private:
    enum class Phase { Idle, Notice, PreRoll, Tick, Pause, Frames };

    qint64 now() const { return clock_.nsecsElapsed(); }
    void noticeClosed(bool ok);
    void advance();
    void showTick(const kerumina::SignalStep& step);
    void arm();
    void onTimeout();
    void frameWasShown();
    void planFrames(const kerumina::MenuBytes& menus);
    void startFrames();
    // A frame callback came, or (missed) waiting for it took too long.
    void nextFrame(bool missed = false);
    bool measureFrames(qint64 time);
    bool pullState();
    void endLate();
    void updateTimeLeft();
    void finish();

    const kerumina::EditorState& state_;
    QTimer timer_;
    QElapsedTimer clock_;
    Phase phase_ = Phase::Idle;
    bool abort_ = false;
    End end_ = End::NotStarted;
    int missedFrames_ = 0;  // frame waits in a row that ran out
    std::optional<kerumina::SignalSequencer> sequencer_;
    bool followFrames_ = false;  // Wayland, until an abort
    kerumina::ScreenSchedule schedule_;
    std::vector<qint64> frameTimes_;           // the first frames, for their period
    std::optional<kerumina::FramePlan> plan_;  // once the period is known
    kerumina::ExpectedTimeline expected_;
    int planState_ = 0;
    qint64 lastFrameAt_ = 0;  // for the log: frames over 1.5 periods apart
    int lateFrames_ = 0;
    bool pulledTick_ = false;
    qint64 tickStart_ = 0;
    qint64 deadline_ = 0;
    qint64 tickNs_ = std::chrono::nanoseconds(std::chrono::milliseconds(kerumina::kTickMs)).count();
    std::unique_ptr<DisplayPacing> pacing_;
    std::unique_ptr<TransferOverlay> overlay_;  // last: its notice goes first
};
