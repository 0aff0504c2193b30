#include "transfer/frameplan.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

#include "tests/transfer/programs.h"

namespace kerumina {
namespace {

// The patches' looks in order, straight from the ticks (the prepared patches
// are both black).
std::vector<std::pair<Colour, Colour>> LooksOf(const std::vector<SignalStep>& steps) {
    std::vector<std::pair<Colour, Colour>> looks{{Colour::Black, Colour::Black}};
    for (const SignalStep& s : steps)
        if (s.kind == SignalStep::Kind::Tick && std::pair(s.clock, s.data) != looks.back())
            looks.emplace_back(s.clock, s.data);
    return looks;
}

// Which refreshes of the display never reach the front end.
using Dropped = std::function<bool(long refresh, double ms)>;

struct Display {
    const char* name;
    Dropped dropped;
    bool breaks;  // some state cannot get two refreshes that count
};

const Display kDisplays[] = {
    {"jitter only", [](long, double) { return false; }, false},
    {"every 7th dropped", [](long r, double) { return r % 7 == 6; }, false},
    {"every 20th dropped", [](long r, double) { return r % 20 == 19; }, false},
    {"burst of three", [](long r, double) { return r >= 120 && r < 123; }, false},
    {"stall of 200 ms", [](long, double ms) { return ms >= 1000 && ms < 1200; }, false},
    {"every other from 2 s", [](long r, double ms) { return ms >= 2000 && r % 2 == 1; }, true},
};

struct Replay {
    std::vector<int> stateOfFrame;
    std::vector<long> refreshOfFrame;
    std::vector<std::int64_t> timeOfFrame;
    PlannedFrame last;  // the frame that was done or broke
    long lastRefresh = 0;
    std::int64_t lastTime = 0;
};

// Refreshes every period with deterministic jitter of up to a tenth of a
// period either way; the kept ones are fed to the plan until it is over.
Replay Play(const ScreenSchedule& schedule, std::int64_t period, const Dropped& dropped) {
    FramePlan plan(schedule, period);
    Replay replay;
    unsigned seed = 12345;
    for (long r = 0; r < 1'000'000; ++r) {
        seed = seed * 1103515245u + 12345u;
        const std::int64_t jitter = static_cast<std::int64_t>((seed >> 8) % 2001) - 1000;
        const std::int64_t t = r * period + jitter * period / 10'000;
        if (dropped(r, static_cast<double>(r * period) / 1e6)) continue;
        replay.last = plan.frame(t);
        replay.lastRefresh = r;
        replay.lastTime = t;
        if (replay.last.done || replay.last.broken) break;
        replay.stateOfFrame.push_back(replay.last.state);
        replay.refreshOfFrame.push_back(r);
        replay.timeOfFrame.push_back(t);
    }
    return replay;
}

TEST(FramePlan, FramesPerStateMeanTickAndBreaksOverRefreshRates) {
    const std::vector<SignalStep> steps = RecordSignal(TransmissionBytes(testing::WorkedExample()));
    const ScreenSchedule schedule = ScreenScheduleOf(steps);
    const auto looks = LooksOf(steps);
    ASSERT_EQ(schedule.states.size(), looks.size());
    ASSERT_GT(schedule.pauseNs, 0);  // the pauses are in the plan too

    for (const double hz : {25.0, 30.0, 50.0, 60.0, 75.0, 90.0, 120.0, 144.0}) {
        const std::int64_t period = FramePeriodNs(hz);
        const double periodMs = 1e3 / hz;
        // Where two frames are longer than a tick, a tick takes two.
        const bool slow = 2 * periodMs > 40.0;
        for (const Display& display : kDisplays) {
            SCOPED_TRACE(std::to_string(hz) + " Hz, " + display.name);
            const Replay replay = Play(schedule, period, display.dropped);
            const std::size_t frames = replay.stateOfFrame.size();
            ASSERT_GT(frames, 0u);

            // States one after another from the first, looking as the ticks do.
            std::vector<std::pair<Colour, Colour>> shown;
            for (std::size_t k = 0; k < frames; ++k) {
                const int s = replay.stateOfFrame[k];
                if (k == 0 || s != replay.stateOfFrame[k - 1]) {
                    ASSERT_EQ(s, static_cast<int>(shown.size()));
                    shown.emplace_back(schedule.states[s].clock, schedule.states[s].data);
                }
            }
            ASSERT_TRUE(std::equal(shown.begin(), shown.end(), looks.begin()));

            // A frame reaches the screen for sure only when the refresh after it was kept.
            std::vector<int> sure(shown.size(), 0);
            for (std::size_t k = 0; k < frames; ++k) {
                const long next = k + 1 < frames ? replay.refreshOfFrame[k + 1] : replay.lastRefresh;
                if (next == replay.refreshOfFrame[k] + 1) ++sure[static_cast<std::size_t>(replay.stateOfFrame[k])];
            }
            const int last = static_cast<int>(shown.size()) - 1;
            const int fewest = *std::min_element(sure.begin(), sure.begin() + (display.breaks ? last : last + 1));
            EXPECT_GE(fewest, 2);
            ASSERT_EQ(replay.last.broken, display.breaks);
            if (display.breaks) {
                // Where the frames stopped counting, and not a state earlier.
                EXPECT_LT(sure[static_cast<std::size_t>(last)], 2);
                EXPECT_GE(replay.timeOfFrame.back(), 2'000'000'000 - period);
                std::printf("%6.1f Hz  %-20s  fewest sure frames %d, then broken at state %d (%.0f ms)\n", hz,
                            display.name, fewest, last, replay.lastTime / 1e6);
                continue;
            }
            EXPECT_EQ(shown.size(), looks.size());

            // The mean tick over the states with no pause in them.
            std::int64_t onScreen = 0;
            int ticks = 0;
            bool oneTickInTwoFrames = true;
            long shortestOneTick = 1'000'000;  // frames, by the times
            std::vector<std::int64_t> start;
            for (std::size_t k = 0; k < frames; ++k)
                if (k == 0 || replay.stateOfFrame[k] != replay.stateOfFrame[k - 1])
                    start.push_back(replay.timeOfFrame[k]);
            for (std::size_t i = 0; i < start.size(); ++i) {
                const ScreenState& s = schedule.states[i];
                const std::int64_t due = i + 1 < start.size() ? schedule.states[i + 1].dueNs : schedule.endNs;
                if (due - s.dueNs != s.ticks * kTickNs) continue;
                const std::int64_t shownFor = (i + 1 < start.size() ? start[i + 1] : replay.lastTime) - start[i];
                onScreen += shownFor;
                ticks += s.ticks;
                const long framesShown = std::lround(static_cast<double>(shownFor) / period);
                if (s.ticks == 1) {
                    shortestOneTick = std::min(shortestOneTick, framesShown);
                    if (framesShown != 2) oneTickInTwoFrames = false;
                }
            }
            const double meanTickMs = static_cast<double>(onScreen) / ticks / 1e6;
            const bool everyFrame = std::string(display.name) == "jitter only";
            // 2 and 3 frames alternate to 40 ms at 60 Hz; where two frames are
            // longer than a tick, every tick takes two. Never faster than
            // that, and time lost to a dropped frame is made up where the
            // frames allow it.
            const double tickMs = slow ? 2 * periodMs : 40.0;
            EXPECT_GE(meanTickMs, tickMs - 0.25);
            EXPECT_LE(meanTickMs, tickMs + (everyFrame ? 0.25 : periodMs));
            // Making up lost time never takes a tick below what it gets on
            // time: 2 of 2.4 frames at 60 Hz, 5 of 5.76 at 144 Hz.
            EXPECT_EQ(shortestOneTick, std::max(2L, static_cast<long>(tickMs / periodMs + 1.0 / 64)));
            if (slow && everyFrame) {
                EXPECT_TRUE(oneTickInTwoFrames);
            }

            // With every frame shown, the transfer takes what the notice
            // expects: every tick its 40 ms or two frames, the pauses theirs.
            if (everyFrame) {
                const std::int64_t expected = ExpectedDurationNs(schedule, hz);
                EXPECT_NEAR(static_cast<double>(expected), schedule.ticks * tickMs * 1e6 + schedule.pauseNs,
                            2.0 * period);
                EXPECT_NEAR(static_cast<double>(replay.lastTime - replay.timeOfFrame.front()),
                            static_cast<double>(expected), 2.0 * period);
            }
            std::printf(
                "%6.1f Hz  %-20s  fewest sure frames %d  shortest one-tick state %ld frames  mean tick %5.2f ms\n", hz,
                display.name, fewest, shortestOneTick, meanTickMs);
        }
    }
}

// Frame callbacks: a paint waits for the callback of the one before, so
// stalls (as a busy compositor makes them, a quarter second and more) only
// keep states longer: the plan never breaks, and every state still gets two
// frames, in order.
TEST(FramePlan, CallbackFramesSurviveCompositorStalls) {
    const std::vector<SignalStep> steps = RecordSignal(TransmissionBytes(testing::WorkedExample()));
    const ScreenSchedule schedule = ScreenScheduleOf(steps);
    const std::int64_t period = FramePeriodNs(60.0);
    FramePlan plan(schedule, period, FrameDrops::Never);
    std::vector<int> framesOf(schedule.states.size(), 0);
    std::int64_t t = 0;
    int last = 0;
    for (long k = 0; k < 1'000'000; ++k) {
        // Every 13th callback after a stall of 30 to 270 ms.
        t += k % 13 == 12 ? (30 + (k / 13 % 9) * 30) * 1'000'000 : period;
        const PlannedFrame f = plan.frame(t);
        ASSERT_FALSE(f.broken) << "at frame " << k;
        if (f.done) break;
        ASSERT_TRUE(f.state == last || f.state == last + 1);
        last = f.state;
        ++framesOf[static_cast<std::size_t>(f.state)];
    }
    EXPECT_EQ(last + 1, static_cast<int>(schedule.states.size()));
    EXPECT_GE(*std::min_element(framesOf.begin(), framesOf.end()), 2);
}

TEST(FramePlan, MeasuredPeriodIgnoresADroppedFrameAndAStall) {
    // 60 Hz with jitter, a dropped frame after the third and a stall of 100 ms.
    const std::vector<std::int64_t> times = {0,           16'900'000,  33'100'000,  66'800'000, 83'200'000,
                                             100'100'000, 200'000'000, 216'500'000, 233'400'000};
    EXPECT_NEAR(static_cast<double>(MeasuredFramePeriodNs(times)), 16'666'667.0, 400'000.0);
    EXPECT_EQ(MeasuredFramePeriodNs({5}), 0);
}

TEST(FramePlan, PlanningPeriodTakesTheMeasuredOneOnlyWhereADisplayCouldHaveIt) {
    constexpr std::int64_t k60 = 16'666'667;
    struct Case {
        std::int64_t measured, stated, want;
    };
    for (const Case& c : {
             Case{16'200'000, k60, 16'200'000},  // a headless output's own clock, a little fast
             Case{17'100'000, k60, 17'100'000},
             Case{20'600'000, k60, k60},  // late first frames mixed in: no stretched ticks
             Case{25'000'000, k60, k60},
             Case{33'300'000, k60, 33'300'000},  // throttled to every second refresh
             Case{1'000'000, k60, k60},          // frames that come too fast to be refreshes
             Case{90'000'000, k60, k60},
             Case{20'600'000, 0, 20'600'000},  // no stated rate: the measurement is all there is
             Case{90'000'000, 0, 0},
         })
        EXPECT_EQ(PlanningPeriodNs(c.measured, c.stated), c.want) << c.measured << " against " << c.stated;
    // Planned with the mixed-in period, every tick of the worked example is
    // over a millisecond long (the mean tick drifts past 41 ms); planned with
    // the one taken instead, the signal keeps its length to within a frame.
    const ScreenSchedule schedule = ScreenScheduleOf(RecordSignal(TransmissionBytes(testing::WorkedExample())));
    EXPECT_GT(ExpectedFrames(schedule, 20'600'000).endNs - schedule.endNs, std::int64_t{schedule.ticks} * 1'000'000);
    EXPECT_LE(std::abs(ExpectedFrames(schedule, PlanningPeriodNs(20'600'000, k60)).endNs - schedule.endNs), k60);
}

TEST(ColourClock, OnlyAPlainX11ScreenKeepsTheTimedTicks) {
    struct Case {
        WindowSystem system;
        bool compositor;
        ColourClock want;
    };
    for (const Case& c :
         {Case{WindowSystem::X11, false, ColourClock::Timed}, Case{WindowSystem::X11, true, ColourClock::Frames},
          Case{WindowSystem::Wayland, false, ColourClock::Frames},
          Case{WindowSystem::Wayland, true, ColourClock::Frames}, Case{WindowSystem::Other, false, ColourClock::Timed},
          Case{WindowSystem::Other, true, ColourClock::Timed}})
        EXPECT_EQ(ColourClockFor(c.system, c.compositor), c.want)
            << "system " << static_cast<int>(c.system) << ", compositor " << c.compositor;
}

}  // namespace
}  // namespace kerumina
