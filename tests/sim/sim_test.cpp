#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <numbers>
#include <sstream>

#include "files/programfile.h"
#include "model/record.h"
#include "sim/robotsim.h"
#include "tests/transfer/programs.h"

namespace kerumina {
namespace {

using testing::SetMarker;
using testing::SetStep;
using namespace robot;

constexpr double kPi = std::numbers::pi;

double Degrees(double radians) { return radians * 180.0 / kPi; }

// Smallest difference of two headings in degrees.
double HeadingDiff(double a, double b) {
    double d = std::fmod(a - b, 360.0);
    if (d > 180.0) d -= 360.0;
    if (d < -180.0) d += 360.0;
    return d;
}

// A white floor with a black vertical band from x0 to x1.
Track VerticalLine(int x0, int x1) {
    Track track(600, 600);
    for (int y = 0; y < track.height(); ++y)
        for (int x = x0; x < x1; ++x) track.setGrey(x, y, 0);
    return track;
}

RobotSim Simulate(const MenuBytes& menus, const Track& track, const Pose& start, int limitSeconds = kDefaultLimitSeconds) {
    RobotSim sim(menus, track, start, limitSeconds);
    sim.run();
    return sim;
}

// The entries at which the car started a step, in order.
std::vector<StepRef> Steps(const RobotSim& sim) {
    std::vector<StepRef> steps;
    for (const TraceEvent& event : sim.trace())
        if (event.step.valid()) steps.push_back(event.step);
    return steps;
}

// --- motion --------------------------------------------------------------

struct ForwardCase {
    double heading;
    double dx;  // unit direction on the picture
    double dy;
};

class ForwardOneSecond : public ::testing::TestWithParam<ForwardCase> {};

TEST_P(ForwardOneSecond, MovesTheDocumentedDistanceAlongTheHeading) {
    const ForwardCase c = GetParam();
    Track floor(1000, 1000);
    MenuBytes menus;
    menus.main = {0x11, 10};  // forward for 1.0 s
    const RobotSim sim = Simulate(menus, floor, {500, 500, c.heading});

    EXPECT_EQ(sim.end(), SimEnd::ProgramEnd);
    EXPECT_EQ(sim.ticks(), 1000 / kTickMs);
    const double distance = kForwardSpeed * 1.0;
    EXPECT_NEAR(sim.pose().x, 500 + distance * c.dx, 1e-6);
    EXPECT_NEAR(sim.pose().y, 500 + distance * c.dy, 1e-6);
    EXPECT_NEAR(HeadingDiff(sim.pose().heading, c.heading), 0.0, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Headings, ForwardOneSecond,
                         ::testing::Values(ForwardCase{0, 1, 0}, ForwardCase{90, 0, -1}, ForwardCase{180, -1, 0},
                                           ForwardCase{270, 0, 1},
                                           ForwardCase{45, std::sqrt(0.5), -std::sqrt(0.5)}));

struct TurnCase {
    std::uint8_t first;
    double sign;  // +1 left (counter-clockwise on the picture), -1 right
};

class TurnOnTheSpot : public ::testing::TestWithParam<TurnCase> {};

TEST_P(TurnOnTheSpot, TurnsAtTheDocumentedRateWithoutMoving) {
    Track floor(1000, 1000);
    MenuBytes menus;
    menus.main = {GetParam().first, 15};  // 1.5 s
    const RobotSim sim = Simulate(menus, floor, {500, 500, 100});
    EXPECT_DOUBLE_EQ(sim.pose().x, 500);
    EXPECT_DOUBLE_EQ(sim.pose().y, 500);
    EXPECT_NEAR(HeadingDiff(sim.pose().heading, 100), GetParam().sign * Degrees(kTurnRate * 1.5), 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Turns, TurnOnTheSpot, ::testing::Values(TurnCase{0x12, -1}, TurnCase{0x13, +1}));

TEST(RobotSim, StopHoldsTheCarAndAStepWithoutConditionLeavesTheWheelsRunning) {
    Track floor(1000, 1000);
    MenuBytes menus;
    // forward without a condition, stop for 1.0 s: the forward step ends at once.
    menus.main = {0x01, 0x00, 0x14, 10};
    const RobotSim stopped = Simulate(menus, floor, {500, 500, 0});
    EXPECT_DOUBLE_EQ(stopped.pose().x, 500);
    EXPECT_EQ(stopped.ticks(), 100);

    // forward without a condition, then a 1.0 s Step that sets nothing: still driving.
    menus.main = {0x01, 0x00, 0x10, 10};
    const RobotSim driving = Simulate(menus, floor, {500, 500, 0});
    EXPECT_NEAR(driving.pose().x, 500 + kForwardSpeed, 1e-6);
}

// --- light sensors ---------------------------------------------------------

TEST(RobotSim, RightTurnUntilTheRightSensorSeesBlackStopsOnTheLine) {
    // Facing up with the line 60 mm to the right: turning right sweeps the right sensor onto it.
    const Track track = VerticalLine(340, 360);
    MenuBytes menus;
    menus.main = {0x20, 0x08, 0x22, 0x07};  // sensor reference; right turn until the right sensor sees black
    RobotSim sim(menus, track, {300, 400, 90});
    // Heading and right sensor after every tick of the turn.
    std::vector<std::pair<double, bool>> turn;
    while (sim.tick())
        if (sim.currentStep() == StepRef{kMenuMain, 1})
            turn.emplace_back(sim.pose().heading, sim.rightReading() < sim.threshold());
    ASSERT_GE(turn.size(), 2u);
    EXPECT_EQ(sim.end(), SimEnd::ProgramEnd);
    EXPECT_EQ(sim.threshold(), 255 / 2);  // taken on white
    EXPECT_LT(sim.rightReading(), sim.threshold());
    EXPECT_LT(HeadingDiff(sim.pose().heading, 90), -10.0) << "it turned right";
    // It stopped on the first tick that saw black: one tick earlier the sensor saw white.
    EXPECT_EQ(turn.back(), std::make_pair(sim.pose().heading, true));
    const auto& previous = turn[turn.size() - 2];
    EXPECT_FALSE(previous.second);
    EXPECT_NEAR(HeadingDiff(sim.pose().heading, previous.first), -Degrees(kTurnRate * kTickMs / 1000.0), 1e-9);
    const FloorPoint sensor = RightSensorAt(sim.pose());
    EXPECT_GE(sensor.x, 340 - 2);
    EXPECT_LE(sensor.x, 360);
}

struct LightCase {
    int value;          // light-sensor item index
    double lineX;       // the line's left edge, 20 mm wide; the car faces up at x = 300
    bool holdsAtStart;  // left sensor at 288, right sensor at 312
};

class LightConditions : public ::testing::TestWithParam<LightCase> {};

// Forward until the condition, for 0.5 s at most (a repeat would wait forever):
// the condition either holds at once (no movement) or not.
TEST_P(LightConditions, ReadsBothSensorsAsWorded) {
    const LightCase c = GetParam();
    const Track track = VerticalLine(static_cast<int>(c.lineX), static_cast<int>(c.lineX) + 20);
    MenuBytes menus;
    menus.main = {0x21, static_cast<std::uint8_t>(c.value)};
    const RobotSim sim = Simulate(menus, track, {300, 400, 90}, 1);
    EXPECT_EQ(sim.end() == SimEnd::ProgramEnd && sim.ticks() == 0, c.holdsAtStart);
}

// Lines under: nothing (x 500), the left sensor (278), the right sensor (302), both (a wide line).
INSTANTIATE_TEST_SUITE_P(
    Wording, LightConditions,
    ::testing::Values(LightCase{0, 500, true}, LightCase{0, 278, false}, LightCase{1, 278, true},
                      LightCase{1, 500, true}, LightCase{2, 278, false}, LightCase{3, 278, true},
                      LightCase{3, 302, true}, LightCase{3, 500, false}, LightCase{4, 302, true},
                      LightCase{4, 278, false}, LightCase{5, 278, true}, LightCase{5, 302, false},
                      LightCase{6, 278, true}, LightCase{6, 302, false}, LightCase{7, 302, true},
                      LightCase{7, 278, false}));

TEST(RobotSim, BothSensorsBlackNeedsBothOnTheLine) {
    Track track(600, 600);
    for (int y = 0; y < 600; ++y)
        for (int x = 280; x < 320; ++x) track.setGrey(x, y, 0);
    MenuBytes menus;
    menus.main = {0x21, 2};
    EXPECT_EQ(Simulate(menus, track, {300, 400, 90}, 1).ticks(), 0);
    menus.main = {0x21, 1};  // one sensor white: neither is
    EXPECT_EQ(Simulate(menus, track, {300, 400, 90}, 1).end(), SimEnd::TimeLimit);
}

TEST(RobotSim, SensorReferenceOnGreySetsAThresholdBelowIt) {
    Track track(600, 600);
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 600; ++x) track.setGrey(x, y, 160);
    MenuBytes menus;
    menus.main = {0x20, 0x08, 0x21, 0x04};  // reference, then forward until the left sensor sees white
    const RobotSim sim = Simulate(menus, track, {300, 300, 0});
    EXPECT_EQ(sim.threshold(), 80);
    EXPECT_EQ(sim.ticks(), kSensorReferenceTicks);  // grey 160 reads white: no movement
    EXPECT_DOUBLE_EQ(sim.pose().x, 300);
}

// --- repeat and calls -------------------------------------------------------

class RepeatStretch : public ::testing::TestWithParam<int> {};

TEST_P(RepeatStretch, RunsRepeatCountTimes) {
    const int count = GetParam();
    // The editor's program: stop 0.5 s; repeat-start, forward 0.5 s; left turn 0.5 s;
    // repeat marker after them; stop 0.5 s.
    EditorState state = MakeStartupState();
    state.repeatLabel.value = count;
    SetStep(state, kMenuMain, 0, {kEmptyCode, kStopCode, TimeItemCode(0), 5});
    SetStep(state, kMenuMain, 1, {kRepeatStartCode, kForwardCode, TimeItemCode(0), 5});
    SetStep(state, kMenuMain, 2, {kEmptyCode, kLeftTurnCode, TimeItemCode(0), 5});
    SetStep(state, kMenuMain, 3, {kRepeatCode, kStopCode, TimeItemCode(0), 5});
    const MenuBytes menus = EncodeMenus(state);
    Track floor(4000, 4000);
    const RobotSim sim = Simulate(menus, floor, {2000, 2000, 0}, 1000);

    // The stretch ends with the repeat entry, which follows Step 3's entry.
    std::vector<StepRef> expected{{kMenuMain, 0}};
    for (int i = 0; i < std::max(count, 1); ++i) {
        expected.push_back({kMenuMain, 1});
        expected.push_back({kMenuMain, 2});
        expected.push_back({kMenuMain, 3});
    }
    EXPECT_EQ(Steps(sim), expected);
    EXPECT_EQ(sim.end(), SimEnd::ProgramEnd);
    EXPECT_EQ(sim.ticks(), static_cast<std::int64_t>(50 + 150 * std::max(count, 1)));
}

INSTANTIATE_TEST_SUITE_P(Counts, RepeatStretch, ::testing::Values(1, 2, 5, 255));

TEST(RobotSim, RepeatWithoutStartMarkerRepeatsFromTheTopAndNestedStretchesRunInFull) {
    MenuBytes menus;
    menus.main = {0x14, 5, 0x05, 3};
    Track floor(100, 100);
    EXPECT_EQ(Steps(Simulate(menus, floor, {50, 50, 0})).size(), 3u);

    // main: A; [start] B, [start] C, repeat 2 (C twice), repeat 3 (B C C thrice).
    menus.main = {0x14, 5, 0x94, 5, 0x94, 5, 0x05, 2, 0x05, 3};
    const RobotSim sim = Simulate(menus, floor, {50, 50, 0});
    // The second repeat goes back to the latest start, C: (C C) three times.
    EXPECT_EQ(Steps(sim).size(), 1u + 1u + 2u * 3u);
}

TEST(RobotSim, SubMenuCallRunsTheSubMenuAndReturns) {
    MenuBytes menus;
    menus.main = {0x14, 5, 0x06, 0x00, 0x14, 5};
    menus.sub1 = {0x13, 10, 0x07, 0x00};
    menus.sub2 = {0x11, 10};
    Track floor(1000, 1000);
    const RobotSim sim = Simulate(menus, floor, {500, 500, 0});
    const std::vector<StepRef> expected{{kMenuMain, 0}, {kMenuMain, 1}, {kMenuSub1, 0}, {kMenuSub1, 1},
                                        {kMenuSub2, 0}, {kMenuMain, 2}};
    EXPECT_EQ(Steps(sim), expected);
    EXPECT_EQ(sim.ticks(), 50 + 100 + 100 + 50);
}

// A program file can hold what the editor never writes: sub menus that call
// themselves and each other. The run skips a call of a sub menu already running.
TEST(RobotSim, SelfAndMutuallyCallingSubMenusFromAFileEnd) {
    EditorState state = MakeStartupState();
    SetStep(state, kMenuMain, 0, {kEmptyCode, kSub1CallCode, kBlockedCode, 0});
    SetStep(state, kMenuMain, 1, {kEmptyCode, kSub1CallCode, kBlockedCode, 0});
    SetStep(state, kMenuSub1, 0, {kEmptyCode, kForwardCode, TimeItemCode(0), 5});
    SetStep(state, kMenuSub1, 1, {kEmptyCode, kSub1CallCode, kBlockedCode, 0});
    SetStep(state, kMenuSub1, 2, {kEmptyCode, kSub2CallCode, kBlockedCode, 0});
    SetStep(state, kMenuSub2, 0, {kEmptyCode, kSub1CallCode, kBlockedCode, 0});
    SetStep(state, kMenuSub2, 1, {kEmptyCode, kSub2CallCode, kBlockedCode, 0});
    // Through a program file's bytes, read as Open reads them.
    std::stringstream file;
    ASSERT_TRUE(WriteProgramFile(state, file));
    EditorState opened = MakeStartupState();
    ProgramRecord record = opened.workingRecord();
    ASSERT_EQ(ReadProgramFile(file, record), ReadResult::Ok);
    ApplyLoadedRecord(opened, record, /*saved=*/false);
    const MenuBytes menus = EncodeMenus(opened);
    ASSERT_EQ(menus.sub1, (Bytes{0x11, 5, 0x06, 0, 0x07, 0}));

    Track floor(1000, 1000);
    const RobotSim sim = Simulate(menus, floor, {500, 500, 0});
    EXPECT_EQ(sim.end(), SimEnd::ProgramEnd);
    const std::vector<StepRef> once{{kMenuMain, 0}, {kMenuSub1, 0}, {kMenuSub1, 1}, {kMenuSub1, 2},
                                    {kMenuSub2, 0}, {kMenuSub2, 1}};
    std::vector<StepRef> expected = once;
    expected.push_back({kMenuMain, 1});
    expected.insert(expected.end(), once.begin() + 1, once.end());
    EXPECT_EQ(Steps(sim), expected);
    EXPECT_EQ(sim.ticks(), 2 * 50);
}

// --- touch, walls, limits ----------------------------------------------------

TEST(RobotSim, TouchSensorStepWaitsForTheBumperAgainstAWall) {
    const Track box = BuiltInTrack("box");
    MenuBytes menus;
    menus.main = {0x01, 0x00, 0x08, 0x00, 0x12, 10};  // forward; touch sensor; right turn 1.0 s
    RobotSim sim(menus, box, {500, 400, 0});
    sim.run();
    EXPECT_EQ(sim.end(), SimEnd::ProgramEnd);
    ASSERT_EQ(sim.trace().size(), 4u);
    // The bumper reached the wall (inner face at x = 980) and the car stopped short of it.
    const Pose touched = sim.trace()[2].pose;
    EXPECT_NEAR(touched.x, 980 - kBumperAhead - kBumperReach, 1.0);
    EXPECT_LT(touched.x + kBumperAhead, 980);
}

TEST(RobotSim, WallsStopTheCarAndTheTouchButtonEndsTheWait) {
    const Track box = BuiltInTrack("box");
    MenuBytes menus;
    menus.main = {0x11, 100};  // forward 10 s: far more than the box is wide
    const RobotSim blocked = Simulate(menus, box, {500, 400, 0});
    EXPECT_LT(blocked.pose().x + kBumperAhead, 980);
    EXPECT_GT(blocked.pose().x + kBumperAhead, 970);

    Track open(1000, 1000);
    menus.main = {0x08, 0x00, 0x14, 5};
    RobotSim waiting(menus, open, {500, 500, 0}, 60);
    for (int i = 0; i < 30; ++i) ASSERT_TRUE(waiting.tick());
    EXPECT_EQ(waiting.currentStep(), (StepRef{kMenuMain, 0}));
    waiting.pressTouch();
    waiting.run();
    EXPECT_EQ(waiting.end(), SimEnd::ProgramEnd);
    EXPECT_EQ(waiting.ticks(), 30 + 50);
}

TEST(RobotSim, TimeLimitEndsARunThatWouldNeverEnd) {
    Track open(1000, 1000);
    MenuBytes menus;
    menus.main = {0x08, 0x00};  // touch sensor on a floor without walls
    const RobotSim waiting = Simulate(menus, open, {500, 500, 0}, 7);
    EXPECT_EQ(waiting.end(), SimEnd::TimeLimit);
    EXPECT_EQ(waiting.ticks(), 7 * 1000 / kTickMs);
    EXPECT_FALSE(waiting.trace().back().step.valid());

    // Zero-time steps looping: only simulated time runs on, up to the limit.
    menus.main = {0x80, 0x00, 0x04, 0x00, 0x05, 255};
    menus.sub1.clear();
    const RobotSim spinning = Simulate(menus, open, {500, 500, 0}, 3);
    // 255 x 2 zero-time steps do not fit in one tick: they spread over a few.
    EXPECT_EQ(spinning.end(), SimEnd::ProgramEnd);
    EXPECT_EQ(spinning.trace().size(), 2u * 255u + 1u);
    EXPECT_GT(spinning.ticks(), 2 * 255 / kMaxStepStartsPerTick - 1);
    EXPECT_LT(spinning.ticks(), 2 * 2 * 255 / kMaxStepStartsPerTick);
}

// --- the editor's line follower on the oval, determinism, the trace --------

// sensor reference; repeat-start, left turn until the right sensor sees black;
// right turn until it sees white; forward 0.5 s; repeat marker; RepeatCount 255.
EditorState LineFollower() {
    EditorState state = MakeStartupState();
    state.repeatLabel.value = 255;
    SetStep(state, kMenuMain, 0, {kBlockedCode, kBlockedCode, kSensorReferenceCode, 0});
    SetStep(state, kMenuMain, 1, {kRepeatStartCode, kLeftTurnCode, SensorItemCode(7), 0});
    SetStep(state, kMenuMain, 2, {kEmptyCode, kRightTurnCode, SensorItemCode(6), 0});
    SetStep(state, kMenuMain, 3, {kEmptyCode, kForwardCode, TimeItemCode(0), 5});
    SetMarker(state, 4, kRepeatCode);
    return state;
}

TEST(RobotSim, LineFollowerBuiltInTheEditorGoesRoundTheOval) {
    const Track oval = BuiltInTrack("oval");
    const MenuBytes menus = EncodeMenus(LineFollower());
    RobotSim sim(menus, oval, oval.startPose);
    double swept = 0.0;
    double worst = 0.0;
    double previous = std::atan2(-(oval.startPose.y - 400), oval.startPose.x - 600);
    while (sim.tick()) {
        const Pose p = sim.pose();
        const double angle = std::atan2(-(p.y - 400), p.x - 600);
        double step = angle - previous;
        if (step > kPi) step -= 2 * kPi;
        if (step < -kPi) step += 2 * kPi;
        swept += step;
        previous = angle;
        // The right sensor never strays far from the tape (450 x 250 mm half axes, 20 mm wide).
        const FloorPoint s = RightSensorAt(p);
        const double dx = s.x - 600, dy = s.y - 400;
        const double f = dx * dx / (450.0 * 450.0) + dy * dy / (250.0 * 250.0) - 1.0;
        const double g = 2.0 * std::sqrt(dx * dx / std::pow(450.0, 4) + dy * dy / std::pow(250.0, 4));
        worst = std::max(worst, std::abs(f / g));
    }
    EXPECT_GT(Degrees(swept), 360.0) << "at least one lap, counter-clockwise";
    EXPECT_LT(worst, 30.0);
}

TEST(RobotSim, SameInputsGiveTheSameTrace) {
    const Track oval = BuiltInTrack("oval");
    const MenuBytes menus = EncodeMenus(LineFollower());
    const RobotSim first = Simulate(menus, oval, oval.startPose, 30);
    const RobotSim second = Simulate(menus, oval, oval.startPose, 30);
    EXPECT_GT(first.trace().size(), 20u);
    EXPECT_EQ(first.trace(), second.trace());
    EXPECT_EQ(first.pose(), second.pose());
    EXPECT_EQ(FormatTrace(first, menus), FormatTrace(second, menus));
}

TEST(FormatTrace, OneLinePerStepChangeThenTheEnd) {
    Track floor(1000, 1000);
    MenuBytes menus;
    menus.main = {0x91, 10, 0x22, 0x05, 0x15, 0x02};
    const RobotSim sim = Simulate(menus, floor, {100, 500, 0}, 5);
    EXPECT_EQ(FormatTrace(sim, menus),
              "time_s x_mm y_mm heading_deg step\n"
              "0.00 100.0 500.0 0.0 main:01 forward for 1.0 s\n"
              "1.00 200.0 500.0 0.0 main:02 right turn until left sensor black\n"
              "5.00 200.0 500.0 130.8 end (time limit)\n");
}

// --- tracks ---------------------------------------------------------------

TEST(Track, BuiltInTracksHaveTheirLinesAndWalls) {
    const Track oval = BuiltInTrack("oval");
    EXPECT_LT(oval.grey(600, 650), 128);  // bottom of the line
    EXPECT_EQ(oval.grey(600, 400), 255);  // the middle is white
    const Track tee = BuiltInTrack("tee");
    EXPECT_LT(tee.grey(500, 400), 128);
    EXPECT_LT(tee.grey(250, 150), 128);
    EXPECT_EQ(tee.grey(250, 400), 255);
    const Track box = BuiltInTrack("box");
    EXPECT_TRUE(box.wall(5, 400));
    EXPECT_FALSE(box.wall(500, 400));
    EXPECT_FALSE(box.wall(-5, 400)) << "beyond the picture there is no wall";
    EXPECT_EQ(BuiltInTrack("nowhere").width(), 0);
}

// The PNG reader and kerumina-cli are native only; the browser's module has neither.
#if !defined(__wasi__)
}  // namespace
}  // namespace kerumina

#include <png.h>

#include "cli/cli.h"
#include "cli/loadfile.h"

namespace kerumina {
namespace {

std::vector<std::uint8_t> EncodePng(int width, int height, const std::vector<std::uint8_t>& rgba) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr);
    std::vector<std::uint8_t> png(size);
    EXPECT_TRUE(png_image_write_to_memory(&image, png.data(), &size, 0, rgba.data(), 0, nullptr));
    png.resize(size);
    return png;
}

TEST(Track, PngPixelsBecomeFloorGreyAndRedBecomesWall) {
    // 3 x 1: white, black, red.
    const std::vector<std::uint8_t> rgba{255, 255, 255, 255, 0, 0, 0, 255, 255, 0, 0, 255};
    const TrackResult result = DecodeTrackPng(EncodePng(3, 1, rgba));
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.track.width(), 3);
    EXPECT_EQ(result.track.grey(0, 0), 255);
    EXPECT_EQ(result.track.grey(1, 0), 0);
    EXPECT_FALSE(result.track.wall(1, 0));
    EXPECT_TRUE(result.track.wall(2, 0));
    EXPECT_DOUBLE_EQ(result.track.startPose.x, 1.5);

    const TrackResult broken = DecodeTrackPng({0x89, 'P', 'N', 'G', 1, 2, 3});
    EXPECT_FALSE(broken.ok);
    EXPECT_FALSE(broken.error.empty());
    EXPECT_FALSE(LoadTrackPng("/nonexistent/track.png").ok);
}

// --- kerumina-cli simulate ---------------------------------------------------

class SimulateCommand : public ::testing::Test {
protected:
    void SetUp() override {
        path_ = ::testing::TempDir() + "sim_test_program.dat";
        std::ofstream file(path_, std::ios::binary);
        ASSERT_TRUE(WriteProgramFile(LineFollower(), file));
    }
    int Cli(const std::vector<std::string>& args) {
        out_.str({});
        err_.str({});
        return RunCli(args, out_, err_);
    }
    std::string path_;
    std::ostringstream out_;
    std::ostringstream err_;
};

TEST_F(SimulateCommand, PrintsTheSameTraceAsTheCore) {
    ASSERT_EQ(Cli({"simulate", path_, "--track", "oval", "--seconds", "20"}), kExitOk) << err_.str();
    const Track oval = BuiltInTrack("oval");
    const MenuBytes menus = EncodeMenus(LineFollower());
    const RobotSim sim = Simulate(menus, oval, oval.startPose, 20);
    EXPECT_EQ(out_.str(), FormatTrace(sim, menus));
}

TEST_F(SimulateCommand, ReadsATrackFromAPng) {
    // A 400 x 300 floor, white with a red wall column at x = 350.
    std::vector<std::uint8_t> rgba(400 * 300 * 4, 255);
    for (int y = 0; y < 300; ++y) {
        std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * 400 + 350) * 4];
        p[1] = p[2] = 0;
    }
    const std::vector<std::uint8_t> png = EncodePng(400, 300, rgba);
    const std::string trackPath = ::testing::TempDir() + "sim_test_track.png";
    std::ofstream(trackPath, std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                     static_cast<std::streamsize>(png.size()));
    ASSERT_EQ(Cli({"simulate", path_, "--track", trackPath, "--seconds", "5"}), kExitOk) << err_.str();
    const TrackResult track = LoadTrackPng(trackPath);
    ASSERT_TRUE(track.ok);
    EXPECT_TRUE(track.track.wall(350, 10));
    const MenuBytes menus = EncodeMenus(LineFollower());
    const RobotSim sim = Simulate(menus, track.track, track.track.startPose, 5);
    EXPECT_EQ(out_.str(), FormatTrace(sim, menus));
}

TEST_F(SimulateCommand, RefusesBadArguments) {
    const std::vector<std::vector<std::string>> bad{
        {"simulate"},
        {"simulate", path_, "--track"},
        {"simulate", path_, "--track", "/nonexistent.png"},
        {"simulate", path_, "--seconds", "ten"},
        {"simulate", path_, "--seconds", "-1"},
        {"simulate", path_, "--speed", "4"},
        {"simulate", "/nonexistent.dat"},
    };
    for (const auto& args : bad) {
        EXPECT_EQ(Cli(args), kExitBadInput) << args.back();
        EXPECT_TRUE(out_.str().empty()) << args.back();
        EXPECT_FALSE(err_.str().empty()) << args.back();
    }
}

#endif  // !__wasi__

}  // namespace
}  // namespace kerumina
