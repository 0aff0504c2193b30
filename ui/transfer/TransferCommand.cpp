#include "ui/transfer/TransferCommand.h"

#include <thread>

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QPointer>
#include <QSaveFile>
#include <QScreen>
#include <QStandardPaths>
#include <QWidget>

#include "transfer/debugdump.h"
#include "transfer/menubytes.h"
#include "transfer/noticewords.h"
#include "transfer/transferwords.h"
#include "ui/transfer/DisplayPacing.h"
#include "ui/transfer/TransferOverlay.h"

using namespace kerumina;

// Which clock a transfer follows and the frame period it plans with, for the
// end-to-end stages (QT_LOGGING_RULES="kerumina.transfer.info=true").
Q_LOGGING_CATEGORY(lcTransfer, "kerumina.transfer", QtWarningMsg)

namespace {

// The timer is armed this much before the deadline; the rest is polled on the
// monotonic clock, which a millisecond timer alone cannot hit.
constexpr qint64 kPollNs = 1'000'000;

// How long a tick waits on Wayland for the frame that shows its colours
// before it runs anyway (a hidden window gets no frames).
constexpr qint64 kFrameWaitNs = 250'000'000;
// Following the frame plan, a frame callback that has not come within
// kFrameWaitNs is asked for again (a busy compositor, or a callback lost on
// the way); this many in a row are a window no longer drawn, and the
// transfer ends.
constexpr int kMissedFramesBeforeLate = 8;

// Frames with the patches black before the first change: their period is
// what the plan uses (8 gaps, so a dropped frame or two does not matter).
constexpr std::size_t kMeasuredFrames = 9;

// The dump is a diagnostic: a file that cannot be written never stops the transfer.
bool WriteDebugDump(const MenuBytes& transmitted) {
    const QString path = TransferCommand::debugDumpPath();
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    const std::string text = DebugDumpText(transmitted);
    file.write(text.data(), static_cast<qint64>(text.size()));
    return file.commit();
}

// Not modal in a nested loop: the transfer is over when it shows.
void ShowFrameLateMessage(QWidget* window) {
    auto* box = new QMessageBox(QMessageBox::Warning, window->windowTitle(), QString::fromUtf8(kFrameLateMessage),
                                QMessageBox::Ok, window);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

}  // namespace

TransferCommand::TransferCommand(QWidget* clientArea, const EditorState& state, QObject* parent)
    : QObject(parent),
      state_(state),
      pacing_(std::make_unique<DisplayPacing>([this] { frameWasShown(); })),
      overlay_(std::make_unique<TransferOverlay>(clientArea, [this] { setAbortFlag(); })) {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    clock_.start();
    connect(&timer_, &QTimer::timeout, this, [this] { onTimeout(); });
}

TransferCommand::~TransferCommand() { timer_.stop(); }

void TransferCommand::DataSend1Click() {
    if (phase_ != Phase::Idle || !overlay_->exists()) return;
    abort_ = false;
    end_ = End::NotStarted;
    overlay_->show(state_);
    // The transfer goes on from the notice's answer.
    phase_ = Phase::Notice;
    const QString duration = QString::fromStdString(noticewords::DurationText(EncodeMenus(state_)));
    overlay_->askNotice(duration, [this](bool ok) { noticeClosed(ok); });
}

void TransferCommand::noticeClosed(bool ok) {
    if (phase_ != Phase::Notice) return;
    if (!ok || !overlay_->exists()) return finish();

    const MenuBytes encoded = EncodeMenus(state_);
    overlay_->showGauge();
    if (encoded.allEmpty()) return finish();
    const MenuBytes menus = TransmissionBytes(encoded);

    // Both patches black and on the screen before anything else.
    overlay_->showPatches();
    pacing_->sync();
    pacing_->followFramesOf(overlay_->clientArea());
    sequencer_.emplace(menus);
    planFrames(menus);
    WriteDebugDump(menus);
    // The pre-roll: one turn of the event loop lets every pending paint and
    // input event through before the first pattern.
    phase_ = Phase::PreRoll;
    timer_.start(0);
}

void TransferCommand::showTick(const SignalStep& step) {
    overlay_->paintPatches(step);
    if (step.clockChanged || step.dataChanged) pacing_->sync();
    emit tickShown(overlay_->clockColour(), overlay_->dataColour());
}

void TransferCommand::advance() {
    end_ = End::Aborted;  // until the sequence comes to its end
    if (!overlay_->exists()) return finish();
    for (;;) {
        const SignalStep step = sequencer_->next(abort_);
        switch (step.kind) {
        case SignalStep::Kind::Progress:  // the gauge follows the time left
            continue;
        case SignalStep::Kind::Tick:
            showTick(step);
            tickStart_ = now();
            if (abort_) {  // an aborted tick returns at once
                emit tickFinished(0);
                continue;
            }
            phase_ = Phase::Tick;
            deadline_ = tickStart_ + tickNs_;
            if (pacing_->followsFrames() && (step.clockChanged || step.dataChanged)) {
                // Not before the colours have been shown: a compositor that
                // is late with its frame would otherwise never show them.
                deadline_ = tickStart_ + kFrameWaitNs;
                pacing_->awaitFrame();
            }
            updateTimeLeft();
            return arm();
        case SignalStep::Kind::Pause:
            if (step.pauseMs <= 0) continue;
            // A pause is a plain wait: it does not look at the abort flag.
            phase_ = Phase::Pause;
            deadline_ = now() + qint64{step.pauseMs} * 1'000'000;
            updateTimeLeft();
            return arm();
        case SignalStep::Kind::End:
            end_ = abort_ ? End::Aborted : End::Sent;
            if (end_ == End::Sent) overlay_->showTimeLeft(0);
            return finish();
        }
    }
}

void TransferCommand::arm() {
    const qint64 remaining = deadline_ - now();
    timer_.start(remaining > 2 * kPollNs ? static_cast<int>((remaining - kPollNs) / 1'000'000) : 0);
}

void TransferCommand::onTimeout() {
    switch (phase_) {
    case Phase::PreRoll:
        return followFrames_ ? startFrames() : advance();
    case Phase::Frames:
        if (deadline_ - now() > 2 * kPollNs) return arm();
        pacing_->cancelFrame();
        if (++missedFrames_ >= kMissedFramesBeforeLate) return endLate();
        return nextFrame(/*missed=*/true);
    case Phase::Tick:
    case Phase::Pause:
        break;
    default:
        return;
    }
    const auto aborted = [this] { return phase_ == Phase::Tick && abort_; };
    if (!aborted()) {
        if (deadline_ - now() > 2 * kPollNs) return arm();
        // The last stretch: poll the monotonic clock, so the tick is never short.
        while (now() < deadline_) std::this_thread::yield();
    }
    if (phase_ == Phase::Tick) emit tickFinished(now() - tickStart_);
    advance();
}

// The tick runs from the frame that shows its colours, so a colour committed
// late in a frame still shows for a whole tick; should no frame come (a
// hidden window), it ends kFrameWaitNs after the repaint.
void TransferCommand::frameWasShown() {
    if (phase_ == Phase::Frames) return nextFrame();
    if (phase_ != Phase::Tick || abort_) return;
    tickStart_ = now();
    deadline_ = tickStart_ + tickNs_;
    arm();
}

// The frame plan: the patches change on the frames it names, with no tick
// waited out after the frame (that made every tick a frame too long), and a
// state is never left before it has been on the screen for two frames.
void TransferCommand::planFrames(const MenuBytes& menus) {
    plan_.reset();
    frameTimes_.clear();
    followFrames_ = pacing_->followsFrames();
    qCInfo(lcTransfer) << (followFrames_ ? "colours on the frames" : "colours on timed ticks");
    if (!followFrames_) return;
    schedule_ = ScreenScheduleOf(RecordSignal(menus));
    const QScreen* screen = overlay_->clientArea()->screen();
    const double hz = screen && screen->refreshRate() > 1 ? screen->refreshRate() : 60.0;
    expected_ = ExpectedFrames(schedule_, FramePeriodNs(hz));
}

// The period of the first frames, where it is one the screen can have; the
// screen's stated one otherwise.
bool TransferCommand::measureFrames(qint64 time) {
    frameTimes_.push_back(time);
    if (frameTimes_.size() < kMeasuredFrames) return false;
    const QScreen* screen = overlay_->clientArea()->screen();
    const std::int64_t stated = FramePeriodNs(screen && screen->refreshRate() > 1 ? screen->refreshRate() : 60.0);
    const std::int64_t measured = MeasuredFramePeriodNs({frameTimes_.begin(), frameTimes_.end()});
    const std::int64_t period = PlanningPeriodNs(measured, stated);
    // Each paint waits for the frame callback of the one before, so no
    // state can be painted over unseen: a stall only makes it longer.
    plan_.emplace(schedule_, period, FrameDrops::Never);
    lastFrameAt_ = 0;
    lateFrames_ = 0;
    qCInfo(lcTransfer) << "frame period" << period / 1e6 << "ms (measured" << measured / 1e6 << "ms)";
    expected_ = ExpectedFrames(schedule_, period);
    return true;
}

void TransferCommand::startFrames() {
    phase_ = Phase::Frames;
    planState_ = 0;
    missedFrames_ = 0;
    pulledTick_ = false;
    if (!overlay_->exists() || !pullState()) return finish();  // the first tick's colours
    tickStart_ = now();
    // Something committed, so that the window hears of the next frame.
    overlay_->repaintPatches();
    pacing_->awaitFrame();
    deadline_ = tickStart_ + kFrameWaitNs;
    updateTimeLeft();
    arm();
}

void TransferCommand::nextFrame(bool missed) {
    if (!overlay_->exists()) return finish();
    if (missed) {
        // Not taken as a frame: the state painted last may not be on the
        // screen yet, so it is painted again and keeps its place.
        overlay_->repaintPatches();
        pacing_->awaitFrame();
        deadline_ = now() + kFrameWaitNs;
        return arm();
    }
    missedFrames_ = 0;
    const qint64 t = now() - pacing_->frameAgeNs();
    if (!plan_ && !measureFrames(t)) {
        overlay_->repaintPatches();
        pacing_->awaitFrame();
        deadline_ = t + kFrameWaitNs;
        return arm();
    }
    const PlannedFrame frame = plan_->frame(t);
    if (t - lastFrameAt_ > plan_->framePeriodNs() * 3 / 2 && lastFrameAt_ > 0) ++lateFrames_;
    lastFrameAt_ = t;
    if (frame.broken) return endLate();
    if (frame.done || frame.changed) emit tickFinished(t - tickStart_);
    if (frame.done) {
        qCInfo(lcTransfer) << "shown in" << (t - frameTimes_.back()) / 1e6 << "ms, planned" << expected_.endNs / 1e6
                           << "ms;" << lateFrames_ << "frames came late";
        while (pullState()) {
        }
        return finish();
    }
    if (frame.changed) {
        planState_ = frame.state;
        if (!pullState()) return finish();
        tickStart_ = t;
    } else {
        overlay_->repaintPatches();
    }
    pacing_->awaitFrame();
    deadline_ = t + kFrameWaitNs;
    updateTimeLeft();
    arm();
}

// Runs the sequence on to the tick that begins the next state on the screen:
// the gauge, ticks that change nothing and pauses (the plan has their time)
// on the way. False at the end.
bool TransferCommand::pullState() {
    for (;;) {
        const SignalStep step = sequencer_->next(abort_);
        switch (step.kind) {
        case SignalStep::Kind::Progress:  // the gauge follows the time left
            continue;
        case SignalStep::Kind::Pause:
            continue;
        case SignalStep::Kind::End:
            end_ = abort_ ? End::Aborted : End::Sent;
            if (end_ == End::Sent) overlay_->showTimeLeft(0);
            return false;
        case SignalStep::Kind::Tick: {
            showTick(step);
            const bool begins = !pulledTick_ || step.clockChanged || step.dataChanged;
            pulledTick_ = true;
            if (begins) return true;
            continue;
        }
        }
    }
}

// The display dropped the frames meant for a state: the robot may have read
// it wrongly, so the transfer stops and says so.
void TransferCommand::endLate() {
    const QPointer<QWidget> window = overlay_->clientArea() ? overlay_->clientArea()->window() : nullptr;
    finish();
    if (window) ShowFrameLateMessage(window);
}

void TransferCommand::updateTimeLeft() {
    if (phase_ == Phase::Frames) {
        const auto state = static_cast<std::size_t>(planState_);
        if (state < expected_.stateStartNs.size())
            overlay_->showTimeLeft((expected_.endNs - expected_.stateStartNs[state]) / 1'000'000);
        return;
    }
    qint64 ms = sequencer_->pauseMsToCome() + (deadline_ - now()) / 1'000'000;
    if (!abort_) ms += qint64{sequencer_->ticksToCome()} * (tickNs_ / 1'000'000);
    overlay_->showTimeLeft(ms);
}

void TransferCommand::finish() {
    timer_.stop();
    pacing_->cancelFrame();
    sequencer_.reset();
    plan_.reset();
    followFrames_ = false;
    phase_ = Phase::Idle;
    overlay_->hide();
    // Last: a receiver may close the main window.
    emit finished();
}

bool TransferCommand::isRunning() const { return phase_ != Phase::Idle; }

void TransferCommand::setAbortFlag() {
    abort_ = true;
    switch (phase_) {
    case Phase::Frames:
        // The rest goes as an aborted transfer always did: at once.
        pacing_->cancelFrame();
        plan_.reset();
        followFrames_ = false;
        phase_ = Phase::Tick;
        timer_.start(0);
        break;
    case Phase::Tick:
        timer_.start(0);
        break;  // the running tick returns at once
    case Phase::Notice:
        // A close request while the notice is up: answer it as cancelled, from
        // the event loop, so whoever asked sees the transfer still running.
        overlay_->dismissNotice();
        break;
    default:
        break;
    }
}

bool TransferCommand::abortFlag() const { return abort_; }

QString TransferCommand::endWords(End end) {
    switch (end) {
    case End::Sent:
        return QString::fromUtf8(transferwords::kSent);
    case End::Aborted:
        return QString::fromUtf8(transferwords::kAborted);
    case End::NotStarted:
        break;
    }
    return {};
}

QString TransferCommand::debugDumpPath() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/Cmd.txt");
}

void TransferCommand::setTickForTesting(std::chrono::nanoseconds tick) { tickNs_ = tick.count(); }
