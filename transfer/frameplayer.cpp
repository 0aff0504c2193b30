#include "transfer/frameplayer.h"

#include "transfer/timegauge.h"

namespace kerumina {

FramePlayer::FramePlayer(const MenuBytes& encoded, std::int64_t statedPeriodNs, FrameDrops drops)
    : sequencer_(TransmissionBytes(encoded)),
      schedule_(ScreenScheduleOf(RecordSignal(TransmissionBytes(encoded)))),
      statedPeriod_(statedPeriodNs),
      period_(statedPeriodNs),
      drops_(drops),
      expected_(ExpectedFrames(schedule_, statedPeriodNs)) {}

FramePlayer::Frame FramePlayer::frame(std::int64_t timeNs) {
    if (shown_.end != End::Running) return shown_;
    if (!plan_) {
        measured_.push_back(timeNs);
        if (static_cast<int>(measured_.size()) < kMeasuredFrames) return shown_;
        const std::int64_t period = MeasuredFramePeriodNs(measured_);
        period_ = period >= kShortestPeriodNs && period <= kLongestPeriodNs ? period : statedPeriod_;
        plan_.emplace(schedule_, period_, drops_);
        expected_ = ExpectedFrames(schedule_, period_);
        shown_.measuring = false;
        // This frame is the plan's first: it shows the first tick's colours.
        plan_->frame(timeNs);
        if (!pullState()) finish(End::Sent);
        framesOfStates_.push_back(1);
        return shown_;
    }
    const PlannedFrame planned = plan_->frame(timeNs);
    if (planned.broken) {
        finish(End::Late);
        return shown_;
    }
    if (planned.done) {
        while (pullState()) {
        }
        finish(End::Sent);
        return shown_;
    }
    if (planned.changed) {
        state_ = planned.state;
        if (!pullState()) {
            finish(End::Sent);
            return shown_;
        }
        framesOfStates_.push_back(0);
    }
    ++framesOfStates_.back();
    return shown_;
}

// Runs the sequence on to the tick that begins the next look of the
// patches: the bytes' progress, ticks that change nothing and pauses (the
// plan has their time) on the way. False at the end.
bool FramePlayer::pullState() {
    for (;;) {
        const SignalStep step = sequencer_.next(abort_);
        switch (step.kind) {
        case SignalStep::Kind::Progress:
        case SignalStep::Kind::Pause:
            continue;
        case SignalStep::Kind::End:
            return false;
        case SignalStep::Kind::Tick: {
            shown_.clock = step.clock;
            shown_.data = step.data;
            const bool begins = !pulledTick_ || step.clockChanged || step.dataChanged;
            pulledTick_ = true;
            if (begins) return true;
            continue;
        }
        }
    }
}

void FramePlayer::abort() {
    if (shown_.end != End::Running) return;
    abort_ = true;
    // An aborted sequence runs out without waits: nothing of it is shown.
    while (pullState()) {
    }
    finish(End::Aborted);
}

void FramePlayer::finish(End end) {
    if (end != End::Sent) stoppedGauge_ = gauge();
    shown_.end = end;
}

int FramePlayer::gauge() const {
    switch (shown_.end) {
    case End::Running:
        return GaugePercent(expected_.endNs / 1'000'000, timeLeftMs());
    case End::Sent:
        return 100;
    case End::Aborted:
    case End::Late:
        break;
    }
    return stoppedGauge_;
}

std::int64_t FramePlayer::timeLeftNs() const {
    if (shown_.end != End::Running) return 0;
    if (!plan_) return expected_.endNs;
    const auto state = static_cast<std::size_t>(state_);
    return state < expected_.stateStartNs.size() ? expected_.endNs - expected_.stateStartNs[state] : 0;
}

}  // namespace kerumina
