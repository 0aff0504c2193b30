#pragma once
// Which state of the signal each frame of the screen shows.
//
// A screen shows a colour from one frame to the next, so a 40 ms tick can
// only last whole frames: 2 or 3 at 60 Hz. The plan puts each change of the
// patches on the first frame at or after the time it is due, the times
// counted from the first frame, so that 2- and 3-frame ticks alternate and
// the mean tick stays 40 ms (a frame a quarter period early counts as on
// time: the times of the frames jitter, the display's refreshes do not);
// never before the state it replaces has been shown in two frames; one state
// per frame, so none is ever skipped. Where two frames are longer than a
// tick (30 Hz and below) every tick takes two frames (a state of n ticks
// 2n) and the transfer takes longer: ExpectedFrames says by how much.
//
// The front end feeds each frame as it learns of it (on Wayland the window's
// frame callback) with its time, and paints the state the plan names for it.
//
// Counting frames. A frame that comes late only keeps the state on the
// screen longer. But a gap of more than 1.5 periods after a frame means the
// display dropped one, and then what was painted for the frame before the
// gap may never have reached the screen (a later paint took its place): that
// frame does not count, and its state is shown again in the frames after.
// Time lost to dropped frames is made up by states as short as they get on
// time (a tick that is 2 or 3 frames gets 2, one of 5 or 6 at 144 Hz gets 5),
// so the ticks stay as even as the frames allow.
//
// Broken: a state could not be shown in two frames that count, although it
// was painted in kFramesBeforeBroken frames (the display keeps dropping the
// frames meant for it, or runs at a rate other than the one planned for).
// The front end then ends the transfer with kFrameLateMessage.

#include <cstdint>
#include <vector>

#include "transfer/signal.h"

namespace kerumina {

inline constexpr const char* kFrameLateMessage =
    "画面の表示が遅れたため、転送を中止しました。もう一度転送してください。";

inline constexpr std::int64_t kTickNs = std::int64_t{kTickMs} * 1'000'000;

// One look of the two patches, from one change to the next.
struct ScreenState {
    Colour clock = Colour::Black;
    Colour data = Colour::Black;
    std::int64_t dueNs = 0;  // from the first tick: 40 ms a tick, a pause its length
    int ticks = 0;           // ticks it lasts (a pause inside it not counted)
};

struct ScreenSchedule {
    std::vector<ScreenState> states;  // the first one is the first tick's
    std::int64_t endNs = 0;           // when the last tick is over
    int ticks = 0;
    std::int64_t pauseNs = 0;  // all pauses together
};

// The signal's states in the order the screen shows them: a tick that changes
// neither patch continues the state before it.
ScreenSchedule ScreenScheduleOf(const std::vector<SignalStep>& steps);

struct PlannedFrame {
    int state = 0;         // index into the schedule's states
    bool changed = false;  // a state other than the frame before's
    bool done = false;     // the last state has had its time: the signal is over
    bool broken = false;   // see above; no frame after this one is planned
};

// Whether a painted frame can fail to reach the screen. On Wayland the next
// paint waits for the compositor's frame callback of the one before, so a
// stall only keeps a state longer; a browser's animation frames can be
// dropped.
enum class FrameDrops { Possible, Never };

class FramePlan {
public:
    // 8 frames of one state without two that count are 8 dropped refreshes
    // in a row or nearly so: no display that is still showing the window.
    static constexpr int kFramesBeforeBroken = 8;

    FramePlan(const ScreenSchedule& schedule, std::int64_t framePeriodNs, FrameDrops drops = FrameDrops::Possible);

    // The next frame, at `timeNs` (any origin, never earlier than the frame
    // before). After `done` or `broken` it repeats that answer.
    PlannedFrame frame(std::int64_t timeNs);

    bool broken() const { return last_.broken; }
    bool done() const { return last_.done; }
    int stateCount() const { return static_cast<int>(due_.size()); }
    std::int64_t framePeriodNs() const { return period_; }

private:
    bool mayLeave(std::int64_t timeNs) const;

    std::vector<std::int64_t> due_;
    std::vector<int> fewestFrames_;
    std::int64_t end_ = 0;
    std::int64_t period_ = 0;
    FrameDrops drops_ = FrameDrops::Possible;
    bool started_ = false;
    std::int64_t base_ = 0;       // the time of the first frame
    std::int64_t lastFrame_ = 0;  // time of the frame before
    std::int64_t stateFrom_ = 0;  // time of the current state's first frame
    int painted_ = 0;             // frames the current state was painted in
    int counted_ = 0;             // of them, those that count (the last one is not known yet)
    PlannedFrame last_;
};

// When each state starts and the signal ends (from the first frame) on a
// display that shows every frame at `framePeriodNs`.
struct ExpectedTimeline {
    std::vector<std::int64_t> stateStartNs;
    std::int64_t endNs = 0;
};
ExpectedTimeline ExpectedFrames(const ScreenSchedule& schedule, std::int64_t framePeriodNs);
// How long the signal takes at `refreshHz` (what the notice can show).
std::int64_t ExpectedDurationNs(const ScreenSchedule& schedule, double refreshHz);
std::int64_t FramePeriodNs(double refreshHz);
// The period of frames seen at `timesNs` (in order): the median gap, which a
// dropped frame or a stall among them does not move; 0 with fewer than two.
// A front end measures it before it plans, as a screen's stated refresh rate
// can be wrong for the window (or the compositor may throttle it).
std::int64_t MeasuredFramePeriodNs(const std::vector<std::int64_t>& timesNs);
// The period to plan with, from the measured one and the screen's stated
// one (0: unknown): the measured period where it is the stated one or a
// whole multiple of it (a compositor's throttle), give or take an eighth;
// the stated one otherwise, for a measurement that mixed late frames in
// would stretch every tick of the transfer. A period no display has (under
// 2 ms or over 50 ms) is never used; 0 when neither is usable.
std::int64_t PlanningPeriodNs(std::int64_t measuredNs, std::int64_t statedNs);

// What the colours change on. Where a compositor draws the screen, a colour
// shows at its next frame, not when the window system has drawn the paint,
// so only a plain X11 screen keeps the timed ticks.
enum class WindowSystem { X11, Wayland, Other };
enum class ColourClock { Timed, Frames };
ColourClock ColourClockFor(WindowSystem system, bool compositorRuns);

}  // namespace kerumina
