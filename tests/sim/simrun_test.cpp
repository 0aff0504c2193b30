#include "sim/simrun.h"

#include <cmath>
#include <gtest/gtest.h>

#include "tests/transfer/programs.h"

#if !defined(__wasi__)
#include <png.h>
#endif

namespace kerumina {
namespace {

// A built-in track as a track picture would hold it: its greys, walls pure red.
std::vector<std::uint8_t> PictureOf(const Track& track) {
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < track.height(); ++y)
        for (int x = 0; x < track.width(); ++x) {
            const std::uint8_t g = track.grey(x, y);
            if (track.wall(x, y))
                rgba.insert(rgba.end(), {255, 0, 0, 255});
            else
                rgba.insert(rgba.end(), {g, g, g, 255});
        }
    return rgba;
}

class TrackPicture : public ::testing::TestWithParam<std::string> {};

// The browser hands the core the pixels it decoded; they give the floor the
// picture shows, and natively the same Track as the PNG reader.
TEST_P(TrackPicture, PixelsGiveTheSameTrackAsThePngReader) {
    const Track builtIn = BuiltInTrack(GetParam());
    const std::vector<std::uint8_t> rgba = PictureOf(builtIn);
    const Track fromPixels =
        TrackFromRgba(builtIn.width(), builtIn.height(), rgba.data(), static_cast<std::size_t>(builtIn.width()) * 4);
    Track expected = builtIn;
    expected.startPose = {builtIn.width() / 2.0, builtIn.height() / 2.0, 0.0};  // a picture's car starts in the middle
    EXPECT_TRUE(fromPixels == expected);
#if !defined(__wasi__)
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(builtIn.width());
    image.height = static_cast<png_uint_32>(builtIn.height());
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    ASSERT_TRUE(png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr));
    std::vector<std::uint8_t> png(size);
    ASSERT_TRUE(png_image_write_to_memory(&image, png.data(), &size, 0, rgba.data(), 0, nullptr));
    png.resize(size);
    const TrackResult read = DecodeTrackPng(png);
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_TRUE(read.track == fromPixels);
#endif
}

INSTANTIATE_TEST_SUITE_P(BuiltIn, TrackPicture, ::testing::ValuesIn(BuiltInTrackNames()));

// A browser's canvas keeps no colour under a transparent pixel, libpng keeps
// the file's: laid on white, both read the same floor.
TEST(TrackFromRgba, TransparentPixelsAreWhiteFloorWhateverColourTheyKeep) {
    const std::vector<std::uint8_t> rgba{
        255, 255, 255, 0,   0,   0,  0,  0,    // transparent as a file keeps it, and as a canvas gives it back
        255, 0,   0,   0,   255, 0,  0,  255,  // transparent red is floor; opaque red a wall
        0,   0,   0,   128, 40,  40, 40, 255,  // half-transparent black is mid grey
    };
    const Track track = TrackFromRgba(6, 1, rgba.data(), rgba.size());
    EXPECT_EQ(track.grey(0, 0), 255);
    EXPECT_EQ(track.grey(1, 0), 255);
    EXPECT_FALSE(track.wall(2, 0));
    EXPECT_EQ(track.grey(2, 0), 255);
    EXPECT_TRUE(track.wall(3, 0));
    EXPECT_EQ(track.grey(4, 0), 127);
    EXPECT_EQ(track.grey(5, 0), 40);
}

TEST(FloorPicture, ShowsEachPixelsGreyAndTheWalls) {
    const Track box = BuiltInTrack("box");
    const std::vector<std::uint8_t> rgba = FloorPicture(box);
    ASSERT_EQ(rgba.size(), static_cast<std::size_t>(box.width() * box.height() * 4));
    const auto pixel = [&](int x, int y) {
        const std::size_t at = (static_cast<std::size_t>(y) * box.width() + x) * 4;
        return std::vector<int>(rgba.begin() + at, rgba.begin() + at + 4);
    };
    EXPECT_EQ(pixel(5, 400), (std::vector<int>{200, 40, 40, 255}));
    EXPECT_EQ(pixel(500, 400), (std::vector<int>{255, 255, 255, 255}));
    const Track oval = BuiltInTrack("oval");
    EXPECT_EQ(FloorPicture(oval)[(650 * 1200 + 600) * 4], oval.grey(600, 650));
}

// --- the window's run ----------------------------------------------------------

MenuBytes Worked() { return EncodeMenus(testing::WorkedExample()); }

// Frames of the display owe their real time times the speed; the run takes
// whole ticks of it and keeps the rest for the next frame.
TEST(SimRun, FramesAdvanceByTheRealTimeTheyOwe) {
    for (const int speed : {1, 4}) {
        SimRun run(Worked());
        run.setSpeed(speed);
        EXPECT_EQ(run.frame(100.0), 0) << "paused: nothing is owed";
        ASSERT_TRUE(run.start());
        EXPECT_FALSE(run.start()) << "already running";
        int ticks = 0;
        for (int frame = 0; frame < 10; ++frame) ticks += run.frame(16.7);
        EXPECT_EQ(ticks, static_cast<int>(167.0 * speed / robot::kTickMs)) << speed;
        EXPECT_EQ(run.sim().ticks(), ticks);
        // 0.35 of a tick more: one tick only with what the frames before left over.
        EXPECT_EQ(run.frame(3.5 / speed), 1) << "the fraction of a tick left over is kept";
    }
}

TEST(SimRun, ARunOfFramesEndsAsTheHeadlessRun) {
    const Track oval = BuiltInTrack("oval");
    RobotSim headless(Worked(), oval, oval.startPose);
    headless.run();

    SimRun run(Worked());
    ASSERT_TRUE(run.start());
    while (run.running()) run.frame(16.0);
    EXPECT_TRUE(run.sim().finished());
    EXPECT_EQ(run.sim().trace(), headless.trace());
    EXPECT_FALSE(run.shownStep().valid()) << "nothing runs once the run is over";
    EXPECT_FALSE(run.start()) << "nothing left to run";
    EXPECT_GT(run.trail().size(), 10u);
    for (std::size_t i = 1; i < run.trail().size(); ++i)
        EXPECT_GE(std::hypot(run.trail()[i].x - run.trail()[i - 1].x, run.trail()[i].y - run.trail()[i - 1].y),
                  SimRun::kTrailStepMm);
}

TEST(SimRun, StepRunsToTheNextStepAndTheCarIsPlacedOnlyBeforeTheRun) {
    SimRun run(Worked());
    const Pose moved{300, 200, 45};
    ASSERT_TRUE(run.placeCar(moved));
    EXPECT_EQ(run.sim().pose(), moved);
    EXPECT_EQ(run.status(), "停止中  0.00 秒  x 300.0  y 200.0  向き 45.0°");
    run.stepToNextStep();
    EXPECT_EQ(run.shownStep(), (StepRef{kMenuMain, 0}));
    run.stepToNextStep();
    EXPECT_EQ(run.shownStep(), (StepRef{kMenuMain, 1}));
    EXPECT_EQ(run.sim().ticks(), robot::kSensorReferenceTicks);
    EXPECT_FALSE(run.placeCar({500, 500, 0}));
    run.restart();
    EXPECT_EQ(run.sim().pose(), moved) << "a reset keeps the placed start";
    run.useTrack(BuiltInTrack("tee"));
    EXPECT_EQ(run.sim().pose(), BuiltInTrack("tee").startPose);
}

TEST(SimListRows, HeadingsAndTheListingsLines) {
    const std::vector<SimListRow> rows = SimListRows(Worked());
    ASSERT_EQ(rows.size(), 3u + 5u);
    EXPECT_TRUE(rows[0].heading);
    EXPECT_EQ(rows[0].text, "メニュー");
    EXPECT_EQ(rows[2].step, (StepRef{kMenuMain, 1}));
    EXPECT_EQ(rows[2].text.find('\t'), std::string::npos);
    EXPECT_NE(rows[2].text.find("前進"), std::string::npos);
    EXPECT_EQ(rows[6].text, "サブメニュー 1");
    EXPECT_EQ(rows[7].text, "サブメニュー２");
}

}  // namespace
}  // namespace kerumina
