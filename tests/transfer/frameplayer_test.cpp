// A transfer played frame by frame: the looks it paints, their frames, the
// gauge with the time left, an abort and a display that drops every other
// refresh.

#include "transfer/frameplayer.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

#include "tests/transfer/programs.h"
#include "transfer/menubytes.h"
#include "transfer/noticewords.h"
#include "transfer/timegauge.h"
#include "transfer/transferwords.h"

namespace kerumina {
namespace {

struct Played {
    std::vector<std::pair<Colour, Colour>> looks;  // one per change, the measuring black first
    std::vector<int> frames;                       // frames of each look
    FramePlayer::End end = FramePlayer::End::Running;
    int gauge = 0;
    // Each running frame's gauge and time left, as the page shows them.
    std::vector<std::pair<int, std::string>> shown;
};

// Frames every `periodNs`, `gap(i)` periods apart, until the player ends.
template <typename Gap>
Played Play(FramePlayer& player, std::int64_t periodNs, Gap gap) {
    Played p;
    std::int64_t t = 1'000'000'000;
    for (int i = 0; i < 100'000 && player.end() == FramePlayer::End::Running; ++i) {
        const FramePlayer::Frame f = player.frame(t);
        if (f.end != FramePlayer::End::Running) break;
        p.shown.emplace_back(player.gauge(), transferwords::TimeLeftText(player.timeLeftMs()));
        const std::pair look{f.clock, f.data};
        if (p.looks.empty() || p.looks.back() != look) {
            p.looks.push_back(look);
            p.frames.push_back(0);
        }
        ++p.frames.back();
        t += gap(i) * periodNs;
    }
    p.end = player.end();
    p.gauge = player.gauge();
    return p;
}

TEST(FramePlayer, ShowsEveryLookOfTheSignalInTwoFramesOrMoreAtEachRate) {
    const MenuBytes encoded = EncodeMenus(testing::WorkedExample());
    const ScreenSchedule schedule = ScreenScheduleOf(RecordSignal(TransmissionBytes(encoded)));
    for (const double hz : {50.0, 60.0, 75.0, 120.0, 144.0}) {
        SCOPED_TRACE(hz);
        FramePlayer player(encoded, FramePeriodNs(hz));
        const Played p = Play(player, FramePeriodNs(hz), [](int) { return 1; });
        EXPECT_EQ(p.end, FramePlayer::End::Sent);
        EXPECT_EQ(player.periodNs(), FramePeriodNs(hz));
        // The measuring frames are black, as the first state is.
        ASSERT_EQ(p.looks.size(), schedule.states.size());
        for (std::size_t i = 0; i < p.looks.size(); ++i) {
            EXPECT_EQ(p.looks[i], std::pair(schedule.states[i].clock, schedule.states[i].data)) << i;
            EXPECT_GE(p.frames[i], 2) << i;
        }
        // The gauge follows the time: below 100 % while any is left, never
        // going back, full once sent.
        const std::int64_t wholeMs = ExpectedFrames(schedule, FramePeriodNs(hz)).endNs / 1'000'000;
        ASSERT_FALSE(p.shown.empty());
        for (std::size_t i = 0; i < p.shown.size(); ++i) {
            EXPECT_LT(p.shown[i].first, 100) << i << " " << p.shown[i].second;
            EXPECT_NE(p.shown[i].second, "残り 0.0 秒") << i;
            if (i > 0) EXPECT_GE(p.shown[i].first, p.shown[i - 1].first) << i;
        }
        // The last frame shows at most a tenth left and a gauge just short of full.
        EXPECT_EQ(p.shown.back().second, "残り 0.1 秒");
        EXPECT_GE(p.shown.back().first, GaugePercent(wholeMs, 100));
        EXPECT_EQ(p.gauge, 100);
        EXPECT_EQ(transferwords::TimeLeftText(player.timeLeftMs()), "残り 0.0 秒");
    }
}

TEST(GaugePercent, RoundsDownSoOnlyNoTimeLeftIsFull) {
    struct Case {
        std::int64_t whole, left;
        int percent;
    } const cases[] = {
        {10'000, 10'000, 0}, {10'000, 5'000, 50}, {10'000, 1, 99}, {10'000, 0, 100}, {10'000, -3, 100},
        {10'000, 12'000, 0}, {3, 1, 66},          {0, 0, 100},     {0, 5, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(GaugePercent(c.whole, c.left), c.percent) << c.whole << " " << c.left;
}

TEST(FramePlayer, AbortEndsAtOnceAndKeepsTheGaugeWhereItWas) {
    FramePlayer player(EncodeMenus(testing::WorkedExample()), FramePeriodNs(60));
    std::int64_t t = 0;
    // The measuring frames, then well into the fourth byte (the main menu's checksum).
    for (int i = 0; i < FramePlayer::kMeasuredFrames + 4 * 24 * 40 / 17 + 20; ++i) player.frame(t += FramePeriodNs(60));
    const int before = player.gauge();
    EXPECT_GT(before, 0);
    EXPECT_LT(before, 100);
    player.abort();
    EXPECT_EQ(player.end(), FramePlayer::End::Aborted);
    EXPECT_EQ(player.gauge(), before);
    EXPECT_EQ(player.frame(t + FramePeriodNs(60)).end, FramePlayer::End::Aborted);
    EXPECT_EQ(player.timeLeftNs(), 0);
}

TEST(FramePlayer, ADisplayThatDropsEveryOtherRefreshEndsLate) {
    FramePlayer player(EncodeMenus(testing::WorkedExample()), FramePeriodNs(60));
    const Played p = Play(player, FramePeriodNs(60), [](int i) { return i < 100 ? 1 : 2; });
    EXPECT_EQ(p.end, FramePlayer::End::Late);
    EXPECT_LT(p.gauge, 100);
}

TEST(TransferWords, TheNoticesStepsLineByLineAreItsStepsAsOneText) {
    std::string joined = std::string(transferwords::kHowTo) + "。";
    for (const char* line : transferwords::kStepLines) joined += line;
    EXPECT_EQ(joined, noticewords::kSteps);
    EXPECT_EQ(transferwords::TimeLeftText(12'345), "残り 12.4 秒");
    EXPECT_EQ(transferwords::TimeLeftText(1), "残り 0.1 秒");
    EXPECT_EQ(transferwords::TimeLeftText(0), "残り 0.0 秒");
    EXPECT_EQ(transferwords::TimeLeftText(-5), "残り 0.0 秒");
    EXPECT_EQ(transferwords::TimeLeftText(59'960), "残り 60.0 秒");
}

}  // namespace
}  // namespace kerumina
