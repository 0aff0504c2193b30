#pragma once
// A transfer played frame by frame, for a front end that learns of every
// frame of the display (a browser's animation frames): the first frames show
// both patches black and give the period the plan is made for; every frame
// after that shows the state the FramePlan names, the gauge and the time
// left going with it, the gauge in the share of the time as the desktop's.

#include <cstdint>
#include <optional>
#include <vector>

#include "transfer/frameplan.h"
#include "transfer/signal.h"

namespace kerumina {

class FramePlayer {
public:
    // Frames with the patches black before the first change: 8 gaps, so a
    // dropped frame or two does not move their median.
    static constexpr int kMeasuredFrames = 9;
    // A measured period outside this is no display's: the stated one is used.
    static constexpr std::int64_t kShortestPeriodNs = 2'000'000;
    static constexpr std::int64_t kLongestPeriodNs = 50'000'000;

    enum class End : std::uint8_t { Running, Sent, Aborted, Late };

    struct Frame {
        Colour clock = Colour::Black;
        Colour data = Colour::Black;
        bool measuring = true;  // the black frames before the signal
        End end = End::Running;
    };

    // `encoded`: EncodeMenus' strings (sent with their checksums), not all
    // empty; `statedPeriodNs`: what the display says of itself, used should
    // the frames measure nonsense.
    FramePlayer(const MenuBytes& encoded, std::int64_t statedPeriodNs, FrameDrops drops = FrameDrops::Possible);

    // The frame at `timeNs` (any origin, in order): what it shows.
    Frame frame(std::int64_t timeNs);
    // The abort button: the rest of the signal is dropped, as the sender
    // drops it once its flag is set.
    void abort();

    End end() const { return shown_.end; }
    // The share of the time gone in percent (GaugePercent): 100 once sent,
    // where it stopped once aborted or late.
    int gauge() const;
    std::int64_t periodNs() const { return period_; }
    // Of the signal, as the plan expects it on this display; the whole of it
    // while measuring.
    std::int64_t timeLeftNs() const;
    // The same in whole ms, as the page shows it (TimeLeftText) and the gauge
    // counts it.
    std::int64_t timeLeftMs() const { return timeLeftNs() / 1'000'000; }
    // One look on the screen per entry: how many frames each state was
    // painted in (the first while measuring excluded), in order.
    const std::vector<int>& framesOfStates() const { return framesOfStates_; }

private:
    bool pullState();
    void finish(End end);

    SignalSequencer sequencer_;
    ScreenSchedule schedule_;
    std::int64_t statedPeriod_ = 0;
    std::int64_t period_ = 0;
    FrameDrops drops_;
    std::vector<std::int64_t> measured_;
    std::optional<FramePlan> plan_;
    ExpectedTimeline expected_;
    int state_ = 0;
    bool pulledTick_ = false;
    bool abort_ = false;
    int stoppedGauge_ = 0;
    std::vector<int> framesOfStates_;
    Frame shown_;
};

}  // namespace kerumina
