/*
 * Runs a decoded program on a simulated car tick by tick and turns the run into text. tick() lets
 * settle() end and start steps until one has to wait, then checks the time limit, then moves the
 * car. advance() walks the entries on a stack of frames, one for each menu being run, and sets the
 * motion that move() applies. Started steps, calls and the end go to the trace, which
 * FormatTrace() prints. The track is held by pointer, so it must outlive the simulation.
 */
#include "sim/robotsim.h"

#include <cmath>
#include <cstdio>
#include <numbers>

#include "model/captions.h"
#include "transfer/entry.h"

namespace kerumina {
namespace {

using namespace robot;

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kTickSeconds = kTickMs / 1000.0;

double Radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

double Normalised(double radians) {
    // fmod keeps the sign of its argument, so a right turn past 0 gives a small negative angle
    // that needs a full turn added.
    radians = std::fmod(radians, kTwoPi);
    return radians < 0.0 ? radians + kTwoPi : radians;
}

// A point `ahead` mm in front of the axle and `left` mm to its left.
FloorPoint At(double x, double y, double heading, double ahead, double left) {
    const double c = std::cos(heading), s = std::sin(heading);
    // The sine terms are subtracted because y grows downwards: at heading 0, ahead 40 and left 12
    // give (x + 40, y - 12).
    return {x + ahead * c - left * s, y - ahead * s - left * c};
}

int Reading(const Track& track, FloorPoint p) {
    // floor rather than a plain cast: -0.5 must become pixel -1, outside the picture, where a cast
    // would give pixel 0.
    const int cx = static_cast<int>(std::floor(p.x));
    const int cy = static_cast<int>(std::floor(p.y));
    const int half = kSensorSpot / 2;
    int sum = 0;
    for (int y = cy - half; y <= cy + half; ++y)
        for (int x = cx - half; x <= cx + half; ++x) sum += track.grey(x, y);
    return sum / (kSensorSpot * kSensorSpot);
}

bool InWall(const Track& track, FloorPoint p) {
    return track.wall(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)));
}

}  // namespace

FloorPoint LeftSensorAt(const Pose& pose) {
    return At(pose.x, pose.y, Radians(pose.heading), kSensorAhead, kSensorSide);
}

FloorPoint RightSensorAt(const Pose& pose) {
    return At(pose.x, pose.y, Radians(pose.heading), kSensorAhead, -kSensorSide);
}

std::vector<FloorPoint> BodyCornersAt(const Pose& pose) {
    const double h = Radians(pose.heading);
    // The corners go round the outline: front left, front right, rear right, rear left.
    return {At(pose.x, pose.y, h, kBumperAhead, kBodyHalfWidth), At(pose.x, pose.y, h, kBumperAhead, -kBodyHalfWidth),
            At(pose.x, pose.y, h, -kBodyBehind, -kBodyHalfWidth), At(pose.x, pose.y, h, -kBodyBehind, kBodyHalfWidth)};
}

// A negative limit counts as 0. The widening to 64 bits comes before the multiplication so that a
// long limit cannot overflow; 120 s gives 12000 ticks.
RobotSim::RobotSim(const MenuBytes& menus, const Track& track, const Pose& start, int limitSeconds)
    : entries_(DecodeMenus(menus)),
      track_(&track),
      x_(start.x),
      y_(start.y),
      heading_(Normalised(Radians(start.heading))),
      limitTicks_(static_cast<std::int64_t>(limitSeconds < 0 ? 0 : limitSeconds) * 1000 / kTickMs) {
    pushFrame(kMenuMain);
}

Pose RobotSim::pose() const {
    const double degrees = heading_ * 180.0 / std::numbers::pi;
    // Rounding can bring an angle just below a full turn to 360, which is reported as 0.
    return {x_, y_, degrees >= 360.0 ? degrees - 360.0 : degrees};
}

void RobotSim::pushFrame(int menu) {
    Frame frame;
    frame.menu = menu;
    // Each run of a menu gets its own repeat counters, one per entry and all 0, so a menu called
    // twice repeats in full both times.
    frame.loops.assign(entriesOf(menu).size(), 0);
    frames_.push_back(std::move(frame));
}

bool RobotSim::onChain(int menu) const {
    for (const Frame& frame : frames_)
        if (frame.menu == menu) return true;
    return false;
}

bool RobotSim::tick() {
    if (finished()) return false;
    // Settling comes before the limit check, so a program whose last step ends exactly at the
    // limit finishes as ProgramEnd and not as TimeLimit.
    if (!settle()) return false;
    if (ticks_ >= limitTicks_) {
        finish(SimEnd::TimeLimit);
        return false;
    }
    move();
    ++ticks_;
    ++stepTicks_;
    return true;
}

void RobotSim::run() {
    while (tick()) {
    }
}

bool RobotSim::settle() {
    // On the first tick no step is active, so advance() starts the first entry; the next pass
    // already tests that step's condition, and one that holds at once ends without moving the car.
    for (int starts = 0; starts < kMaxStepStartsPerTick; ++starts) {
        if (active_ && !conditionHolds()) break;
        // A quarter of the sum is half the mean: readings of 250 and 230 give 480 / 4 = 120. This
        // has to happen before advance(), which replaces running_.
        if (active_ && running_.isSensorReference()) threshold_ = (leftReading() + rightReading()) / 4;
        advance();
        if (finished()) return false;
    }
    touchPressed_ = false;  // a press counts for the tick it came before, not for a later step
    return true;
}

// Does one thing per call: returns from a menu, handles a repeat, makes a call or starts a step.
// Each of these uses up one of the starts settle() allows in a tick.
void RobotSim::advance() {
    if (active_) {
        ++frames_.back().entry;
        active_ = false;
    }
    // Good only until the stack changes; after a pop or pushFrame() the code takes back() afresh
    // or returns.
    Frame* frame = &frames_.back();
    const std::vector<MenuEntry>& entries = entriesOf(frame->menu);
    // Back in the caller after the last entry.
    if (frame->entry >= entries.size()) {
        frames_.pop_back();
        if (frames_.empty())
            finish(SimEnd::ProgramEnd);
        else
            ++frames_.back().entry;  // past the call; the caller's next entry is the next advance
        return;
    }
    const MenuEntry& e = entries[frame->entry];
    if (e.repeatStart) frame->repeatStart = frame->entry;

    if (e.isRepeat()) {
        int& runs = frame->loops[frame->entry];
        // The count is the total number of runs. With 3, the first two arrivals jump back and the
        // third goes on; with 0 or 1 the first arrival goes on.
        if (++runs < e.repeatCount) {
            frame->entry = frame->repeatStart;
        } else {
            runs = 0;  // an enclosing stretch that comes back here runs this one again in full
            ++frame->entry;
        }
        return;
    }

    current_ = {frame->menu, static_cast<int>(frame->entry)};
    // Repeat entries have returned above, so the trace shows the steps they run again but no event
    // for the repeat itself.
    trace_.push_back({ticks_, pose(), current_});
    // The caller's entry stays on the call while the called menu runs and moves on when that frame
    // is popped. No step becomes active here, so settle() goes straight on to the next entry.
    if (e.calledMenu >= 0) {
        if (onChain(e.calledMenu))
            ++frame->entry;  // already running up the chain: calling it again would never end
        else
            pushFrame(e.calledMenu);
        return;
    }

    active_ = true;
    running_ = e;
    stepTicks_ = 0;
    switch (e.action) {
    case entry::kForward:
        motion_ = Motion::Forward;
        break;
    case entry::kRightTurn:
        motion_ = Motion::TurnRight;
        break;
    case entry::kLeftTurn:
        motion_ = Motion::TurnLeft;
        break;
    case entry::kStop:
        motion_ = Motion::Stopped;
        break;
    default:  // no action, the touch sensor and unknown numbers leave the wheels as they are
        break;
    }
    // Stands after the switch to override the step's action: the car must not move while the
    // sensors are read.
    if (e.isSensorReference()) motion_ = Motion::Stopped;
}

bool RobotSim::conditionHolds() const {
    // A touch step waits for a press or a wall, whatever condition it carries.
    if (running_.action == entry::kTouch) return touchPressed_ || bumperTouching();
    const int value = running_.conditionValue;
    switch (running_.conditionClass) {
    case entry::kLight:
        if (value < entry::kSensorReferenceValue) return lightCondition(value);
        if (value == entry::kSensorReferenceValue) return stepTicks_ >= kSensorReferenceTicks;
        return true;  // no sensor state of that number: nothing to wait for
    case entry::kTime:
    case entry::kNoCondition:
        // A value of 5 holds after 50 ticks, half a second; 0 holds at once.
        return stepTicks_ >= value * kTicksPerTenth;
    default:
        return true;
    }
    return true;
}

bool RobotSim::lightCondition(int value) const {
    // A reading equal to the threshold counts as white: with 128, grey 127 is black and 128 is
    // white.
    const bool left = leftReading() < threshold_;  // true: black
    const bool right = rightReading() < threshold_;
    switch (value) {
    case 0: return !left && !right;  // both white
    // This and case 3 ask for at least one sensor, so both hold when one sees white and the other
    // black.
    case 1: return !left || !right;  // one sensor white
    case 2: return left && right;    // both black
    case 3: return left || right;    // one sensor black
    case 4: return !left;
    case 5: return left;
    case 6: return !right;
    default: return right;           // 7
    }
}

int RobotSim::leftReading() const { return Reading(*track_, LeftSensorAt(pose())); }
int RobotSim::rightReading() const { return Reading(*track_, RightSensorAt(pose())); }

bool RobotSim::bumperTouching() const {
    // 100 mm at 10 mm spacing gives 10 gaps, so the loop tests 11 points, both ends included.
    const int points = static_cast<int>(2 * kBodyHalfWidth / kOutlineSpacing);
    for (int i = 0; i <= points; ++i) {
        const double left = -kBodyHalfWidth + i * kOutlineSpacing;
        // Looks ahead of the edge because move() refuses a pose whose outline is in a wall; a test
        // on the edge itself would miss the wall that stops the car.
        if (InWall(*track_, At(x_, y_, heading_, kBumperAhead + kBumperReach, left))) return true;
    }
    return false;
}

// True when a point of the body's outline at this pose is in a wall.
bool RobotSim::blockedAt(double x, double y, double heading) const {
    const double length = kBumperAhead + kBodyBehind;
    const int along = static_cast<int>(length / kOutlineSpacing);
    const int across = static_cast<int>(2 * kBodyHalfWidth / kOutlineSpacing);
    for (int i = 0; i <= along; ++i) {
        const double ahead = -kBodyBehind + i * length / along;
        if (InWall(*track_, At(x, y, heading, ahead, kBodyHalfWidth))) return true;
        if (InWall(*track_, At(x, y, heading, ahead, -kBodyHalfWidth))) return true;
    }
    // Starts at 1 and stops before across because the loop over the sides has already tested the
    // corners.
    for (int i = 1; i < across; ++i) {
        const double left = -kBodyHalfWidth + i * 2 * kBodyHalfWidth / across;
        if (InWall(*track_, At(x, y, heading, kBumperAhead, left))) return true;
        if (InWall(*track_, At(x, y, heading, -kBodyBehind, left))) return true;
    }
    return false;
}

void RobotSim::move() {
    // The new pose is worked out on copies and stored only if it is free. One tick is 1 mm forward
    // or 0.01 rad of turn.
    double x = x_, y = y_, heading = heading_;
    switch (motion_) {
    case Motion::Stopped:
        return;
    case Motion::Forward:
        x += kForwardSpeed * kTickSeconds * std::cos(heading_);
        y -= kForwardSpeed * kTickSeconds * std::sin(heading_);
        break;
    case Motion::TurnLeft:
        heading = Normalised(heading_ + kTurnRate * kTickSeconds);
        break;
    case Motion::TurnRight:
        heading = Normalised(heading_ - kTurnRate * kTickSeconds);
        break;
    }
    // The whole movement of the tick is dropped, but tick() still counts it, so a timed step ends
    // on time against a wall.
    if (blockedAt(x, y, heading)) return;  // the wheels slip against the wall
    x_ = x;
    y_ = y;
    heading_ = heading;
}

void RobotSim::finish(SimEnd end) {
    end_ = end;
    active_ = false;
    motion_ = Motion::Stopped;
    // The closing event carries a default StepRef instead of a step; FormatTrace() writes the end
    // line for an event without a valid one.
    trace_.push_back({ticks_, pose(), StepRef{}});
}

std::string DescribeEntry(const MenuEntry& e) {
    static const char* const kActions[] = {"no action", "forward", "right turn", "left turn", "stop",
                                           "repeat",    "sub menu 1", "sub menu 2", "touch sensor"};
    static const char* const kLight[] = {"both sensors white", "one sensor white", "both sensors black",
                                         "one sensor black",   "left sensor white", "left sensor black",
                                         "right sensor white", "right sensor black"};
    if (e.isSensorReference()) return "sensor reference";
    // The table names actions 0 to 8; a higher number is printed as it is.
    std::string text = e.action < 9 ? kActions[e.action] : "action " + std::to_string(e.action);
    if (e.isRepeat() || e.calledMenu >= 0 || e.action == entry::kTouch) return text;
    if (e.conditionClass == entry::kTime) {
        text += " for " + FormatFixed(e.conditionValue / 10.0, 1) + " s";
    } else if (e.conditionClass == entry::kLight && e.conditionValue < entry::kSensorReferenceValue) {
        text += std::string(" until ") + kLight[e.conditionValue];
    }
    return text;
}

// The menus must be the bytes the simulation was built from, since the trace's menu and entry
// numbers index the list decoded here.
std::string FormatTrace(const RobotSim& sim, const MenuBytes& menus) {
    const MenuEntries entries = DecodeMenus(menus);
    static const char* const kMenuNames[] = {"main", "sub1", "sub2"};
    std::string text = "time_s x_mm y_mm heading_deg step\n";
    char line[160];
    for (const TraceEvent& event : sim.trace()) {
        const double seconds = static_cast<double>(event.tick) * kTickMs / 1000.0;
        text += FormatFixed(seconds, 2) + ' ' + FormatFixed(event.pose.x, 1) + ' ' + FormatFixed(event.pose.y, 1) +
                ' ' + FormatFixed(event.pose.heading, 1) + ' ';
        if (event.step.valid()) {
            const MenuEntry& e = entries[static_cast<std::size_t>(event.step.menu)][static_cast<std::size_t>(event.step.entry)];
            std::snprintf(line, sizeof line, "%s:%02d ", kMenuNames[event.step.menu], e.number);
            text += line + DescribeEntry(e) + '\n';
        } else {
            text += sim.end() == SimEnd::TimeLimit ? "end (time limit)\n" : "end\n";
        }
    }
    return text;
}

}  // namespace kerumina
