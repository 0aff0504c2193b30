/*
 * Turns the recorded signal into a list of colour states with due times, then decides frame by
 * frame which state is on screen. ScreenScheduleOf merges ticks that change nothing, the FramePlan
 * constructor fixes due times and shortest lengths for one frame period, and frame() steps through
 * them as a state machine that ends in done or broken. ExpectedFrames runs the same plan on evenly
 * spaced frames, so forecasts follow the rules of live playback. The remaining functions choose
 * the period and the clock.
 */
#include "transfer/frameplan.h"

#include <algorithm>
#include <cmath>

namespace kerumina {

ScreenSchedule ScreenScheduleOf(const std::vector<SignalStep>& steps) {
    ScreenSchedule schedule;
    std::int64_t t = 0;
    for (const SignalStep& step : steps) {
        if (step.kind == SignalStep::Kind::Pause) {
            t += std::int64_t{step.pauseMs} * 1'000'000;
            schedule.pauseNs += std::int64_t{step.pauseMs} * 1'000'000;
        }
        if (step.kind != SignalStep::Kind::Tick) continue;
        // The first tick opens a state even with no change flagged, so back() below has an
        // element. A pause only moves t on, which lengthens the state already showing.
        if (schedule.states.empty() || step.clockChanged || step.dataChanged)
            schedule.states.push_back({step.clock, step.data, t, 0});
        ++schedule.states.back().ticks;
        ++schedule.ticks;
        t += kTickNs;
    }
    schedule.endNs = t;
    return schedule;
}

FramePlan::FramePlan(const ScreenSchedule& schedule, std::int64_t framePeriodNs, FrameDrops drops)
    : period_(framePeriodNs), drops_(drops) {
    // Where two frames are longer than a tick, every tick takes two.
    const std::int64_t stretch = std::max<std::int64_t>(0, 2 * period_ - kTickNs);
    // At 30 Hz the stretch is about 26.7 ms, so a state due after 3 ticks moves from 120 ms to 200
    // ms, which is 6 frames.
    std::int64_t ticksBefore = 0;
    for (const ScreenState& state : schedule.states) {
        due_.push_back(state.dueNs + ticksBefore * stretch);
        ticksBefore += state.ticks;
    }
    end_ = schedule.endNs + ticksBefore * stretch;
    // The fewest frames a state gets when the plan is behind: as few as on
    // time (its length rounded down to frames), never fewer than two.
    for (std::size_t i = 0; i < due_.size(); ++i) {
        const std::int64_t length = (i + 1 < due_.size() ? due_[i + 1] : end_) - due_[i];
        // The 1/64 period absorbs rounding of the period: at 60 Hz, 5 ticks are 200,000,000 ns but
        // 12 frames are 200,000,004 ns, which would otherwise round down to 11.
        const std::int64_t frames = period_ > 0 ? (length + period_ / 64) / period_ : 2;
        fewestFrames_.push_back(static_cast<int>(std::max<std::int64_t>(2, frames)));
    }
}

// Two frames that count, and its fewest frames' time on the screen (less a
// quarter period for the jitter of the frames' times): frames that come too
// close together are no refreshes of their own.
bool FramePlan::mayLeave(std::int64_t timeNs) const {
    const int fewest = fewestFrames_[static_cast<std::size_t>(last_.state)];
    return counted_ >= 2 && 4 * (timeNs - stateFrom_) >= (4 * fewest - 1) * period_;
}

PlannedFrame FramePlan::frame(std::int64_t timeNs) {
    if (last_.done || last_.broken) return last_;
    if (!started_) {
        started_ = true;
        base_ = lastFrame_ = stateFrom_ = timeNs;
        painted_ = 1;
        // An empty schedule is done at once, so mayLeave never indexes an empty list.
        last_ = {0, false, due_.empty(), false};
        return last_;
    }
    // The frame before counts unless a refresh was dropped after it.
    if (drops_ == FrameDrops::Never || 2 * (timeNs - lastFrame_) <= 3 * period_) ++counted_;
    lastFrame_ = timeNs;
    last_.changed = false;

    if (mayLeave(timeNs)) {
        const int next = last_.state + 1;
        if (next < stateCount()) {
            // At 60 Hz a state due at 40 ms is refused at 33.3 ms (37.5 with the quarter period)
            // and starts at 50 ms; one due at 120 ms starts at 116.7 ms.
            if (timeNs + period_ / 4 >= base_ + due_[next]) {
                last_ = {next, true, false, false};
                stateFrom_ = timeNs;
                painted_ = 1;
                // Whether this frame counts is known only from the gap to the next one.
                counted_ = 0;
                return last_;
            }
        } else if (timeNs + period_ / 4 >= base_ + end_) {
            last_.done = true;
            return last_;
        }
    }
    // Tested after the attempt to leave, and only while fewer than two frames count, so a long
    // state waiting for its due time never breaks the plan.
    if (counted_ < 2 && painted_ >= kFramesBeforeBroken) {
        last_.broken = true;
        return last_;
    }
    ++painted_;
    return last_;
}

ExpectedTimeline ExpectedFrames(const ScreenSchedule& schedule, std::int64_t framePeriodNs) {
    ExpectedTimeline timeline;
    // A period of 0 would hold t at 0 and the loop below might never end.
    if (framePeriodNs <= 0 || schedule.states.empty()) return timeline;
    FramePlan plan(schedule, framePeriodNs);
    timeline.stateStartNs.push_back(0);
    for (std::int64_t k = 0;; ++k) {
        const std::int64_t t = k * framePeriodNs;
        const PlannedFrame f = plan.frame(t);
        if (f.changed) timeline.stateStartNs.push_back(t);
        if (f.done || f.broken) {
            timeline.endNs = t;
            return timeline;
        }
    }
}

std::int64_t FramePeriodNs(double refreshHz) { return refreshHz > 0 ? std::llround(1e9 / refreshHz) : 0; }

std::int64_t MeasuredFramePeriodNs(const std::vector<std::int64_t>& timesNs) {
    if (timesNs.size() < 2) return 0;
    std::vector<std::int64_t> gaps;
    for (std::size_t i = 1; i < timesNs.size(); ++i) gaps.push_back(timesNs[i] - timesNs[i - 1]);
    // With an even number of gaps this is the upper of the two middle ones.
    const auto middle = gaps.begin() + static_cast<std::ptrdiff_t>(gaps.size() / 2);
    std::nth_element(gaps.begin(), middle, gaps.end());
    return *middle;
}

std::int64_t ExpectedDurationNs(const ScreenSchedule& schedule, double refreshHz) {
    return ExpectedFrames(schedule, FramePeriodNs(refreshHz)).endNs;
}

std::int64_t PlanningPeriodNs(std::int64_t measuredNs, std::int64_t statedNs) {
    const auto usable = [](std::int64_t ns) { return ns >= 2'000'000 && ns <= 50'000'000; };
    if (!usable(statedNs)) return usable(measuredNs) ? measuredNs : 0;
    if (!usable(measuredNs)) return statedNs;
    // With 16.67 ms stated, 33.4 ms measured gives multiple 2 and is kept; 21 ms gives multiple 1,
    // is 4.3 ms off, and yields the stated period.
    const std::int64_t multiple = std::max<std::int64_t>(1, (measuredNs + statedNs / 2) / statedNs);
    return 8 * std::abs(measuredNs - multiple * statedNs) <= statedNs ? measuredNs : statedNs;
}

ColourClock ColourClockFor(WindowSystem system, bool compositorRuns) {
    switch (system) {
    case WindowSystem::Wayland:
        return ColourClock::Frames;
    case WindowSystem::X11:
        return compositorRuns ? ColourClock::Frames : ColourClock::Timed;
    case WindowSystem::Other:
        break;  // no frames to hear of (offscreen)
    }
    return ColourClock::Timed;
}

}  // namespace kerumina
