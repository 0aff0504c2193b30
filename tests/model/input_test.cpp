// The mouse side of a palette drag and the three-digit value wheels.

#include <gtest/gtest.h>

#include <array>

#include "model/digitwheel.h"
#include "model/dragstate.h"

namespace kerumina {
namespace {

// The offsets are counted from the press point, and starts tells whether that one move begins the
// drag.
struct MoveCase {
    int dx;
    int dy;
    bool starts;
};

class DragStart : public ::testing::TestWithParam<MoveCase> {};

// The distance is checked for each axis by itself and not along the diagonal: a move by -10, 10
// covers about 14 pixels and still starts nothing, while 11 along one axis is enough.
TEST_P(DragStart, MoreThanTenPixels) {
    const MoveCase& c = GetParam();
    DragState drag;
    PaletteMouseDown(drag, MouseButton::Left, 20, 30);
    // pendingDrag holds the threshold while a press is armed. It goes back to 0 once the drag
    // runs, so armed and dragging do not overlap.
    EXPECT_EQ(drag.pendingDrag, 10);
    EXPECT_EQ(PaletteMouseMove(drag, 20 + c.dx, 30 + c.dy), c.starts);
    EXPECT_EQ(drag.dragging, c.starts);
    EXPECT_EQ(drag.pendingDrag, c.starts ? 0 : 10);
}

// Both sides of the limit are tried, 10 and 11, in both directions, because a comparison without
// the absolute value would miss moves to the left or upwards.
INSTANTIATE_TEST_SUITE_P(Moves, DragStart,
                         ::testing::Values(MoveCase{0, 0, false}, MoveCase{10, 0, false}, MoveCase{-10, 10, false},
                                           MoveCase{0, -10, false}, MoveCase{11, 0, true}, MoveCase{-11, 0, true},
                                           MoveCase{0, 11, true}, MoveCase{3, -11, true}));

TEST(Drag, OnlyALeftPressArms) {
    for (MouseButton button : {MouseButton::Right, MouseButton::Middle}) {
        DragState drag;
        PaletteMouseDown(drag, button, 0, 0);
        EXPECT_EQ(drag.pendingDrag, 0);
        EXPECT_FALSE(PaletteMouseMove(drag, 50, 50));
    }
}

// The release returns false because no drag was running to be ended, yet it still disarms the
// press, so the later move of 40 pixels starts nothing.
TEST(Drag, ReleaseBeforeTheStartLeavesEverything) {
    DragState drag;
    PaletteMouseDown(drag, MouseButton::Left, 0, 0);
    EXPECT_FALSE(PaletteMouseRelease(drag, MouseButton::Right));
    EXPECT_EQ(drag.pendingDrag, 0) << "any release cancels the pending drag";
    EXPECT_FALSE(PaletteMouseMove(drag, 40, 0));
    EXPECT_FALSE(drag.dragging);
}

// The steps build on each other: the drag has to survive a right release and a second press before
// the left release ends it. The last release returns false, so a caller that drops on true drops
// once.
TEST(Drag, OnlyTheLeftReleaseEndsARunningDrag) {
    DragState drag;
    PaletteMouseDown(drag, MouseButton::Left, 0, 0);
    ASSERT_TRUE(PaletteMouseMove(drag, 12, 0));
    EXPECT_FALSE(PaletteMouseRelease(drag, MouseButton::Right));
    EXPECT_TRUE(drag.dragging);
    PaletteMouseDown(drag, MouseButton::Left, 5, 5);  // a press during a drag arms nothing
    EXPECT_EQ(drag.pendingDrag, 0);
    EXPECT_TRUE(PaletteMouseRelease(drag, MouseButton::Left));
    EXPECT_FALSE(drag.dragging);
    EXPECT_FALSE(PaletteMouseRelease(drag, MouseButton::Left));
}

TEST(Drag, ThePressOfADoubleClickIsIgnoredOnce) {
    for (MouseButton button : {MouseButton::Left, MouseButton::Right}) {
        DragState drag;
        drag.ignoreNextPress = true;
        // Either button uses up the flag. If a right press left it set, the next real left press
        // would be swallowed.
        PaletteMouseDown(drag, button, 0, 0);
        EXPECT_FALSE(drag.ignoreNextPress);
        EXPECT_EQ(drag.pendingDrag, 0);
        EXPECT_FALSE(PaletteMouseMove(drag, 30, 30));
        PaletteMouseDown(drag, MouseButton::Left, 0, 0);
        EXPECT_EQ(drag.pendingDrag, 10) << "the next press behaves normally";
    }
}

// ---- digit wheels ----

struct DigitCase {
    // The lowest value a press may leave; the highest is 255 for both dialogs.
    int minimum;
    int initial;
    int position;  // 0 hundreds, 1 tens, 2 units; -1: no press
    int delta;
    // In the order of the positions above: hundreds, tens, units.
    std::array<int, 3> digits;
};

class DigitWheels : public ::testing::TestWithParam<DigitCase> {};

TEST_P(DigitWheels, ChangeDigit) {
    const DigitCase& c = GetParam();
    DigitWheel wheel;
    wheel.minimum = c.minimum;
    // The start value is taken as it is, even outside the range; the limits apply only when a
    // digit is pressed.
    wheel.setValue(c.initial);
    if (c.position >= 0) wheel.ChangeDigit(c.position, c.delta);
    EXPECT_EQ(wheel.digits, c.digits);
}

// Half a second, in tenths, is the shortest time; a repeat count starts at 1.
constexpr int kTimeMin = 5;
constexpr int kCountMin = 1;

// A digit stops at 0 and 9 without a carry, and then the whole value is brought into the range. So
// 199 with units up stays 199, while 199 with hundreds up would be 299 and becomes 255. From 0,
// units up gives 1, which is raised to 5. 300 & 0xFF is 44, so hundreds up gives 144.
INSTANTIATE_TEST_SUITE_P(
    TimeDialog, DigitWheels,
    ::testing::Values(DigitCase{kTimeMin, 10, -1, 0, {0, 1, 0}}, DigitCase{kTimeMin, 5, 2, -1, {0, 0, 5}},
                      DigitCase{kTimeMin, 5, 1, -1, {0, 0, 5}}, DigitCase{kTimeMin, 5, 2, +1, {0, 0, 6}},
                      DigitCase{kTimeMin, 10, 2, -1, {0, 1, 0}}, DigitCase{kTimeMin, 50, 1, -1, {0, 4, 0}},
                      DigitCase{kTimeMin, 50, 0, +1, {1, 5, 0}}, DigitCase{kTimeMin, 199, 0, +1, {2, 5, 5}},
                      DigitCase{kTimeMin, 199, 2, +1, {1, 9, 9}}, DigitCase{kTimeMin, 255, 0, +1, {2, 5, 5}},
                      DigitCase{kTimeMin, 255, 1, +1, {2, 5, 5}}, DigitCase{kTimeMin, 255, 2, +1, {2, 5, 5}},
                      DigitCase{kTimeMin, 255, 0, -1, {1, 5, 5}}, DigitCase{kTimeMin, 0, -1, 0, {0, 0, 0}},
                      DigitCase{kTimeMin, 0, 2, +1, {0, 0, 5}}, DigitCase{kTimeMin, 300 & 0xFF, -1, 0, {0, 4, 4}},
                      DigitCase{kTimeMin, 300 & 0xFF, 0, +1, {1, 4, 4}}));

// The limits are applied even if the digit itself cannot move: from 0, units down leaves the digit
// at 0 and the value is then raised to 1. A start of 300 stays until a press: units up would give
// 301 and ends at 255, while hundreds down gives 200, which is in range.
INSTANTIATE_TEST_SUITE_P(
    CountDialog, DigitWheels,
    ::testing::Values(DigitCase{kCountMin, 5, -1, 0, {0, 0, 5}}, DigitCase{kCountMin, 5, 2, -1, {0, 0, 4}},
                      DigitCase{kCountMin, 1, 2, -1, {0, 0, 1}}, DigitCase{kCountMin, 1, 1, -1, {0, 0, 1}},
                      DigitCase{kCountMin, 1, 0, -1, {0, 0, 1}}, DigitCase{kCountMin, 250, 1, +1, {2, 5, 5}},
                      DigitCase{kCountMin, 250, 0, +1, {2, 5, 5}}, DigitCase{kCountMin, 300, -1, 0, {3, 0, 0}},
                      DigitCase{kCountMin, 300, 2, +1, {2, 5, 5}}, DigitCase{kCountMin, 300, 0, -1, {2, 0, 0}},
                      DigitCase{kCountMin, 0, -1, 0, {0, 0, 0}}, DigitCase{kCountMin, 0, 2, -1, {0, 0, 1}},
                      DigitCase{kCountMin, 0, 1, +1, {0, 1, 0}}));

TEST(DigitWheel, ValueReadsTheDigits) {
    DigitWheel wheel;
    wheel.setValue(300);
    EXPECT_EQ(wheel.value(), 300) << "an out-of-range start is shown and returned unchanged";
    // A position that does not exist must return before the limits are applied, or 300 would turn
    // into 255 here.
    wheel.ChangeDigit(3, +1);  // no such position
    EXPECT_EQ(wheel.value(), 300);
}

}  // namespace
}  // namespace kerumina
