// The zoom's steps, one up and down, and the step that fits a screen.
#include "model/zoom.h"

#include <gtest/gtest.h>

#include "model/editsession.h"

namespace kerumina {
namespace {

TEST(Zoom, StepsUpAndDownStopAtTheEnds) {
    const struct {
        int from, next, previous;
    } cases[] = {
        {100, 125, 100}, {125, 150, 100}, {150, 175, 125}, {175, 200, 150},
        {200, 250, 175}, {250, 300, 200}, {300, 300, 250}, {110, 125, 100},  // between steps: the next step either way
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NextZoom({c.from}).percent, c.next) << c.from;
        EXPECT_EQ(PreviousZoom({c.from}).percent, c.previous) << c.from;
    }
}

TEST(Zoom, NearestStepOfAnyValue) {
    const struct {
        int percent, nearest;
    } cases[] = {{0, 100}, {-40, 100}, {100, 100}, {112, 100}, {113, 125}, {240, 250}, {1000, 300}};
    for (const auto& c : cases) EXPECT_EQ(NearestZoom(c.percent).percent, c.nearest) << c.percent;
}

// The editor's window is 901 x 528 design pixels with its frame's menu bar and status bar.
TEST(Zoom, FitIsTheLargestStepThatFits) {
    const struct {
        int availableWidth, availableHeight, fit;
    } cases[] = {
        {1024, 768, 100},                                       // 125 % would be 1126 wide
        {1126, 768, 125},                                       // exactly the width
        {1125, 768, 100},                                       // a pixel short
        {1920, 1040, 175},                                      // 200 % would be 1056 high
        {1920, 1056, 200}, {3840, 2160, 300}, {800, 600, 100},  // smaller than the design: the design size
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

}  // namespace
}  // namespace kerumina
