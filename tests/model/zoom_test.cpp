// The zoom's steps, one up and down, and the step that fits a screen.
#include "model/zoom.h"

#include <gtest/gtest.h>

#include "model/editsession.h"
#include "model/tabrules.h"

namespace kerumina {
namespace {

TEST(Zoom, StepsUpAndDownStopAtTheEnds) {
    const struct {
        int from, next, previous;
    } cases[] = {
        {100, 125, 100}, {125, 150, 100}, {150, 175, 125}, {175, 200, 150},
        {200, 250, 175}, {250, 300, 200}, {300, 300, 250}, {110, 125, 100},  // between steps: the next step either way
        {75, 100, 75},  // a fit below the design size: up to it, not further down
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NextZoom({c.from}).percent, c.next) << c.from;
        EXPECT_EQ(PreviousZoom({c.from}).percent, c.previous) << c.from;
    }
}

TEST(Zoom, NearestStepOfAnyValue) {
    const struct {
        int percent, nearest;
    } cases[] = {{0, 50},    {-40, 50},  {40, 50},   {88, 88},  // below the design size: a fit, kept
                 {100, 100}, {112, 100}, {113, 125}, {240, 250}, {1000, 300}};
    for (const auto& c : cases) EXPECT_EQ(NearestZoom(c.percent).percent, c.nearest) << c.percent;
}

// The editor's window is 901 x 528 design pixels with its frame's menu bar and status bar.
TEST(Zoom, FitIsTheLargestStepThatFits) {
    const struct {
        int availableWidth, availableHeight, fit;
    } cases[] = {
        {1024, 768, 100},   // 125 % would be 1126 wide
        {1126, 768, 125},   // exactly the width
        {1125, 768, 100},   // a pixel short
        {1920, 1040, 175},  // 200 % would be 1056 high
        {1920, 1056, 200}, {3840, 2160, 300},
        {800, 600, 88},  // smaller than the design: below 100 %, 793 wide (89 % would be 802)
        {683, 512, 75},  // a 1024 x 768 projector at a text scale of 1.5
        {300, 200, 50},  // never below half size, fitting or not
    };
    for (const auto& c : cases)
        EXPECT_EQ(FitZoom(901, 528, c.availableWidth, c.availableHeight).percent, c.fit)
            << c.availableWidth << " x " << c.availableHeight;
}

TEST(Zoom, ASavedZoomIsReducedOnlyWhenItDoesNotFit) {
    EXPECT_EQ(ZoomThatFits({250}, 901, 528, 1600, 900).percent, 150);
    EXPECT_EQ(ZoomThatFits({250}, 901, 528, 1024, 768).percent, 100);
    EXPECT_EQ(ZoomThatFits({150}, 901, 528, 1920, 1080).percent, 150);
    EXPECT_EQ(ZoomThatFits({130}, 901, 528, 1920, 1080).percent, 125);
    EXPECT_EQ(ZoomThatFits({100}, 901, 528, 683, 512).percent, 75);
    EXPECT_EQ(ZoomThatFits({250}, 901, 528, 683, 512).percent, 75);
}

TEST(Zoom, DesignLengthsRoundToTheNearestPixel) {
    EXPECT_EQ(Zoomed(57, {100}), 57);
    EXPECT_EQ(Zoomed(57, {125}), 71);   // 71.25
    EXPECT_EQ(Zoomed(71, {150}), 107);  // 106.5 rounds up
    EXPECT_EQ(Zoomed(901, {175}), 1577);
    EXPECT_EQ(Zoomed(-3, {150}), -5);
}

TEST(Zoom, TheSessionKeepsAStepAndTellsAViewChange) {
    EditSession session;
    const Outcome zoomed = session.setZoom({190});
    EXPECT_EQ(session.state().view.zoom.percent, 200);
    EXPECT_TRUE(zoomed.changes.view);
    EXPECT_FALSE(zoomed.changes.program);
    EXPECT_FALSE(session.setZoom({200}).changes.view);
}

// The robot's sensors keep their size: the pictures and their spacing do not
// grow with the zoom, the pair stays centred in the zoomed panel.
TEST(Zoom, TransferPatchesKeepTheirDesignSize) {
    EditSession session;
    session.setTransferPosition(30);
    const TransferPatchPlaces design = TransferPatchesAt(session.state(), {100});
    EXPECT_EQ(design.clock, kTransferImageRect.translated(0, 90));
    EXPECT_EQ(design.data, kTransferImageRect.translated(0, 250));
    for (const int percent : kZoomSteps) {
        const TransferPatchPlaces zoomed = TransferPatchesAt(session.state(), {percent});
        EXPECT_EQ(zoomed.clock.width, 110) << percent;
        EXPECT_EQ(zoomed.clock.height, 109) << percent;
        EXPECT_EQ(zoomed.data.top - zoomed.clock.top, 160) << percent;
        EXPECT_EQ(zoomed.data.left, zoomed.clock.left) << percent;
        // Centred where the zoomed design's centre (103, 224.5) lies.
        EXPECT_NEAR(zoomed.clock.left + 55, 103.0 * percent / 100, 1.0) << percent;
        EXPECT_NEAR((zoomed.clock.top + zoomed.data.bottom()) / 2.0, 224.5 * percent / 100, 1.0) << percent;
    }
}

}  // namespace
}  // namespace kerumina
