#include <algorithm>
#include <sstream>

#include <gtest/gtest.h>

#include "tests/transfer/programs.h"
#include "transfer/signal.h"

namespace kerumina {
namespace {

using Kind = SignalStep::Kind;

// A receiver written from the description of the signal alone: a rising clock
// edge samples the DataPatch; a DataPatch change while the clock is white is a
// frame mark (white to black opens a frame, black to white closes it).
struct Received {
    std::vector<Bytes> frames;  // closed frames, whole bytes only
    int risingEdges = 0;
};

Received Receive(const std::vector<SignalStep>& steps) {
    Received r;
    Colour clock = Colour::Black, data = Colour::Black;  // the prepared patches
    bool open = false;
    Bytes bytes;
    int bits = 0, value = 0;
    for (const SignalStep& step : steps) {
        if (step.kind != Kind::Tick) continue;
        const bool rising = clock == Colour::Black && step.clock == Colour::White;
        const bool dataMoved = data != step.data;
        if (rising) {
            ++r.risingEdges;
            value = value << 1 | (step.data == Colour::White ? 1 : 0);
            if (++bits == 8) {
                bytes.push_back(static_cast<std::uint8_t>(value));
                bits = value = 0;
            }
        } else if (dataMoved && clock == Colour::White && step.clock == Colour::White) {
            if (step.data == Colour::Black) {  // start mark
                open = true;
            } else if (open) {  // separator mark
                r.frames.push_back(bytes);
                open = false;
            }
            bytes.clear();
            bits = value = 0;
        }
        clock = step.clock;
        data = step.data;
    }
    return r;
}

Bytes Concat(const std::vector<Bytes>& frames) {
    Bytes out;
    for (const Bytes& f : frames) out.insert(out.end(), f.begin(), f.end());
    return out;
}

int Count(const std::vector<SignalStep>& steps, Kind kind) {
    return static_cast<int>(std::count_if(steps.begin(), steps.end(), [kind](const SignalStep& s) { return s.kind == kind; }));
}

std::vector<int> Pauses(const std::vector<SignalStep>& steps) {
    std::vector<int> out;
    for (const SignalStep& s : steps)
        if (s.kind == Kind::Pause) out.push_back(s.pauseMs);
    return out;
}

std::vector<SignalStep> Ticks(const std::vector<SignalStep>& steps) {
    std::vector<SignalStep> out;
    for (const SignalStep& s : steps)
        if (s.kind == Kind::Tick) out.push_back(s);
    return out;
}

struct Program {
    const char* name;
    MenuBytes transmitted;
};

std::vector<Program> Programs() {
    EditorState sub1Only = MakeStartupState();
    testing::SetStep(sub1Only, kMenuSub1, 0, {0, kForwardCode, TimeItemCode(8), 255});
    EditorState oneStep = MakeStartupState();
    testing::SetStep(oneStep, kMenuMain, 0, {0, kForwardCode, TimeItemCode(0), 10});
    return {
        {"WorkedExample", TransmissionBytes(testing::WorkedExample())},
        {"OneForwardStep", TransmissionBytes(oneStep)},
        {"Sub1Only", TransmissionBytes(sub1Only)},
        {"FullProgram", TransmissionBytes(testing::FullProgram())},
        {"EveryByteValue", MenuBytes{{0x00, 0xFF, 0x80, 0x01, 0x7F, 0xFE, 0x55, 0xAA, 0xA5}, {0x5A}, {0xC3, 0x3C}}},
    };
}

class SignalProgram : public ::testing::TestWithParam<Program> {};

TEST_P(SignalProgram, ReceiverRecoversTheWireBytes) {
    const MenuBytes& t = GetParam().transmitted;
    const std::vector<SignalStep> steps = RecordSignal(t);
    const Received r = Receive(steps);
    ASSERT_EQ(r.frames.size(), 3u);
    EXPECT_EQ(r.frames[0].front(), 0x03);
    EXPECT_EQ(r.frames[1].front(), 0x02);
    EXPECT_EQ(r.frames[2].front(), 0x01);
    EXPECT_EQ(Concat(r.frames), WireBytes(t));
}

TEST_P(SignalProgram, TickCountPausesAndProgress) {
    const MenuBytes& t = GetParam().transmitted;
    const std::vector<SignalStep> steps = RecordSignal(t);
    EXPECT_EQ(Count(steps, Kind::Tick), 102 + 24 * static_cast<int>(t.totalSize()));
    EXPECT_EQ(Count(steps, Kind::Tick), SignalTickCount(t));
    EXPECT_EQ(Pauses(steps), (std::vector<int>{(20 - static_cast<int>(t.sub2.size())) * 4,
                                               (20 - static_cast<int>(t.sub1.size())) * 4}));
    EXPECT_EQ(Count(steps, Kind::Progress), static_cast<int>(WireBytes(t).size()));
    EXPECT_EQ(steps.back().kind, Kind::End);
}

TEST_P(SignalProgram, DataHoldsStillWhileClockIsWhiteInsideBytes) {
    // Only the frame marks move the data under a white clock: two per menu
    // (start and separator), one for the first separator, one for the closing.
    const std::vector<SignalStep> ticks = Ticks(RecordSignal(GetParam().transmitted));
    int marks = 0;
    for (std::size_t i = 1; i < ticks.size(); ++i)
        if (ticks[i].dataChanged && ticks[i - 1].clock == Colour::White && ticks[i].clock == Colour::White) ++marks;
    EXPECT_EQ(marks, 8);
}

TEST_P(SignalProgram, TimeToComeCountsDown) {
    const MenuBytes& t = GetParam().transmitted;
    SignalSequencer seq(t);
    int ticks = seq.ticksToCome();
    int pause = seq.pauseMsToCome();
    EXPECT_EQ(ticks, SignalTickCount(t));
    EXPECT_EQ(pause, PauseAfter(t.sub2) + PauseAfter(t.sub1));
    for (SignalStep s = seq.next(false); s.kind != Kind::End; s = seq.next(false)) {
        if (s.kind == Kind::Tick) --ticks;
        if (s.kind == Kind::Pause) pause -= s.pauseMs;
        ASSERT_EQ(seq.ticksToCome(), ticks);
        ASSERT_EQ(seq.pauseMsToCome(), pause);
    }
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(pause, 0);
    EXPECT_TRUE(seq.finished());
}

INSTANTIATE_TEST_SUITE_P(Programs, SignalProgram, ::testing::ValuesIn(Programs()),
                         [](const auto& info) { return std::string(info.param.name); });

// Ticks before the first byte of MenuMain's string: separator, then for each
// sub menu start, header, (empty string), separator, then start and header 0x01.
constexpr int kFirstMainByteTick = 4 + 2 * (4 + 24 + 4) + 4 + 24;

TEST(Signal, ByteA5IsSentMostSignificantBitFirst) {
    const std::vector<SignalStep> ticks = Ticks(RecordSignal(MenuBytes{{0xA5}, {}, {}}));
    const Colour W = Colour::White, B = Colour::Black;
    const Colour expected[8] = {W, B, W, B, B, W, B, W};
    for (int bit = 0; bit < 8; ++bit) {
        const int at = kFirstMainByteTick + 3 * bit;
        for (int k = 0; k < 3; ++k) EXPECT_EQ(ticks[at + k].data, expected[bit]) << "bit " << bit << " tick " << k;
        EXPECT_EQ(ticks[at].clock, B);
        EXPECT_EQ(ticks[at + 1].clock, W) << "one white clock pulse per bit";
        EXPECT_TRUE(ticks[at + 1].clockChanged);
        EXPECT_EQ(ticks[at + 2].clock, B);
        EXPECT_FALSE(ticks[at + 1].dataChanged);
        EXPECT_FALSE(ticks[at + 2].dataChanged);
    }
}

TEST(Signal, PatternsOfTheEmptyTransfer) {
    // The timeline the command-line tool prints, for three empty strings,
    // written out from the patterns' tables.
    const auto byte = [](int value) {
        std::string out;
        for (int bit = 7; bit >= 0; --bit) {
            const char d = (value >> bit) & 1 ? 'W' : 'B';
            out += std::string("B") + d + "\nW" + d + "\nB" + d + "\n";
        }
        return out;
    };
    const std::string start = "BW\nWW\nWB\nBB\n";
    const std::string separatorAfterOne = "BW\nBB\nWB\nWW\n";  // 0x03 and 0x01 end in a 1 bit
    const std::string expected = "BB\nBB\nWB\nWW\n" + start + byte(0x03) + separatorAfterOne + "P 80\n" + start +
                                 byte(0x02) + "BB\nBB\nWB\nWW\n" + "P 80\n" + start + byte(0x01) +
                                 separatorAfterOne + "WW\nWB\n";
    EXPECT_EQ(RenderTimeline(RecordSignal(MenuBytes{})), expected);
}

TEST(Signal, AbortInTheSecondBitRunsOutWithoutFurtherBytes) {
    const MenuBytes t{{0x11, 0x22}, {0x81}, {0xFF, 0x00}};
    const int firstSub2Byte = 4 + 4 + 24;
    // The flag is set during the white clock tick of the second bit.
    const std::vector<SignalStep> steps = RecordSignal(t, firstSub2Byte + 3 + 2);
    const std::vector<SignalStep> ticks = Ticks(steps);

    // The running bit completes its three colour steps; nothing after it.
    ASSERT_EQ(ticks.size(), static_cast<std::size_t>(firstSub2Byte + 6 + 4 + 4 + 4 + 4 + 4 + 2));
    EXPECT_EQ(ticks[firstSub2Byte + 5].clock, Colour::Black);
    // header 0x03 and the interrupted byte count on the gauge, no more.
    EXPECT_EQ(Count(steps, Kind::Progress), 2);
    // Both pauses still happen.
    EXPECT_EQ(Pauses(steps), (std::vector<int>{72, 76}));
    // The remaining patterns are still shown: three more frames open and close,
    // empty because no header is sent any more.
    const Received r = Receive(steps);
    ASSERT_EQ(r.frames.size(), 3u);
    EXPECT_EQ(r.frames[0], (Bytes{0x03}));
    EXPECT_TRUE(r.frames[1].empty());
    EXPECT_TRUE(r.frames[2].empty());
    // One per pattern (the closing pattern starts on a white clock), eight for
    // the header, two for the interrupted byte.
    EXPECT_EQ(r.risingEdges, 1 + 3 * 2 + 8 + 2);
}

TEST(Signal, AbortBeforeTheFirstByteSendsOnlyPatterns) {
    const MenuBytes t{{0x11}, {}, {}};
    const std::vector<SignalStep> steps = RecordSignal(t, 0);
    EXPECT_EQ(Count(steps, Kind::Tick), 4 + 3 * 8 + 2);
    EXPECT_EQ(Count(steps, Kind::Progress), 0);
    EXPECT_EQ(Pauses(steps), (std::vector<int>{80, 80}));
}

TEST(PauseAfter, ClampedAtZero) {
    const struct {
        std::size_t length;
        int ms;
    } cases[] = {{0, 80}, {2, 72}, {17, 12}, {20, 0}, {21, 0}, {200, 0}};
    for (const auto& c : cases) EXPECT_EQ(PauseAfter(Bytes(c.length, 0x11)), c.ms) << c.length;

    const std::vector<SignalStep> steps = RecordSignal(MenuBytes{{}, Bytes(40, 0x11), Bytes(20, 0x22)});
    EXPECT_EQ(Pauses(steps), (std::vector<int>{0, 0}));
}

TEST(GaugeMaximum, FinalProgressForOneTwoThreeMenus) {
    // Progress: every header, checksum and MenuBytes byte; the gauge clamps it.
    const struct {
        MenuBytes menuBytes;
        int maximum;
        int shown;
    } cases[] = {
        {{{0x11, 0x0A, 0x12, 0x0A, 0x13, 0x0A, 0x14, 0x0A, 0x11, 0x0A}, {}, {}}, 15, 14},
        {{{0x11, 0x0A}, {0x12, 0x14}, {}}, 9, 9},
        {{{0x11, 0x0A}, {0x12, 0x14}, {0x13, 0x1E}}, 11, 11},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GaugeMaximum(c.menuBytes), c.maximum);
        const int progress = Count(RecordSignal(TransmissionBytes(c.menuBytes)), Kind::Progress);
        EXPECT_EQ(std::min(progress, c.maximum), c.shown);
    }
}

}  // namespace
}  // namespace kerumina
