#pragma once
// Runs the three MenuBytes as the robot does, on a simulated track, so that
// a child sees what the car will do before the program is sent. It reads the
// very bytes a transfer sends (without checksum bytes) and nothing else; the
// car's dimensions and speeds are in sim/robotmodel.h.
//
// How the robot reads its program:
// - It runs MenuMain's entries in order. A step sets the wheels (forward,
//   right turn, left turn, stop; no action and the touch sensor leave them as
//   they are) and lasts until its condition holds: a time of v tenths of a
//   second, or a light-sensor state; a step without a condition ends at once,
//   with the wheels still turning as it set them. The wheels stop when the
//   program ends.
// - The sensor reference (light-sensor value 8) stops the car for a moment and
//   sets the white/black threshold from what both sensors see.
// - The touch sensor step lasts until the bumper touches a wall or the user
//   presses the touch button.
// - A repeat entry sends the robot back to the latest entry with the
//   repeat-start bit (the start of the menu when there is none) until the
//   stretch has run as often as the entry's value byte says (once for 0 or 1).
// - A sub menu call runs that sub menu and returns after the call. A call of
//   a sub menu that is already running further up the call chain is skipped,
//   so a file whose sub menus call themselves or each other still ends.
// The run ends when MenuMain is through or the time limit is reached. It is
// deterministic: fixed ticks, no randomness, no clock.

#include <cstdint>
#include <string>
#include <vector>

#include "sim/robotmodel.h"
#include "sim/track.h"
#include "transfer/menubytes.h"
#include "transfer/menuentries.h"

namespace kerumina {

// One entry of the MenuBytes: the RobotMenu (kMenuMain, kMenuSub1, kMenuSub2)
// and the entry's index from 0 (the listing numbers it index + 1).
struct StepRef {
    int menu = -1;
    int entry = -1;
    bool valid() const { return menu >= 0; }
    friend bool operator==(const StepRef&, const StepRef&) = default;
};

enum class Motion : std::uint8_t { Stopped, Forward, TurnRight, TurnLeft };
enum class SimEnd : std::uint8_t { Running, ProgramEnd, TimeLimit };

// A step starting (and, with no step, the end of the run).
struct TraceEvent {
    std::int64_t tick = 0;
    Pose pose;
    StepRef step;
    friend bool operator==(const TraceEvent&, const TraceEvent&) = default;
};

struct FloorPoint {
    double x = 0.0;
    double y = 0.0;
};

// Where the parts of the car are on the floor at a pose.
FloorPoint LeftSensorAt(const Pose& pose);
FloorPoint RightSensorAt(const Pose& pose);
// The corners of the body: front left, front right, rear right, rear left.
std::vector<FloorPoint> BodyCornersAt(const Pose& pose);

class RobotSim {
public:
    // The track must outlive the simulation.
    RobotSim(const MenuBytes& menus, const Track& track, const Pose& start,
             int limitSeconds = robot::kDefaultLimitSeconds);

    // One tick: ends the steps whose condition holds, starts the next ones,
    // then moves the car. False once the run is over.
    bool tick();
    // Ticks until the run is over.
    void run();
    // Only the first half of a tick: ends the steps whose condition holds now
    // and starts the next ones, without moving (a single-step control stops
    // here, at the start of a step). False once the run is over.
    bool startDueSteps() { return !finished() && settle(); }
    // The touch button: counts for a touch sensor step running at the next tick.
    void pressTouch() { touchPressed_ = true; }

    bool finished() const { return end_ != SimEnd::Running; }
    SimEnd end() const { return end_; }
    std::int64_t ticks() const { return ticks_; }
    double seconds() const { return static_cast<double>(ticks_) * robot::kTickMs / 1000.0; }
    Pose pose() const;
    Motion motion() const { return motion_; }
    StepRef currentStep() const { return active_ ? current_ : StepRef{}; }
    const std::vector<TraceEvent>& trace() const { return trace_; }

    // Mean grey under each sensor now, and the threshold below which it is black.
    int leftReading() const;
    int rightReading() const;
    int threshold() const { return threshold_; }
    bool bumperTouching() const;

private:
    struct Frame {
        int menu = 0;
        std::size_t entry = 0;
        std::size_t repeatStart = 0;   // where a repeat entry sends the robot back to
        std::vector<int> loops;        // runs so far of the stretch closed by each repeat entry
    };

    const std::vector<MenuEntry>& entriesOf(int menu) const { return entries_[static_cast<std::size_t>(menu)]; }
    void pushFrame(int menu);
    bool onChain(int menu) const;
    bool settle();        // false once the program has ended
    void advance();       // one entry: a step starts, a repeat jumps, a call enters, or the program ends
    bool conditionHolds() const;
    bool lightCondition(int value) const;
    void move();
    bool blockedAt(double x, double y, double heading) const;
    void finish(SimEnd end);

    MenuEntries entries_;
    const Track* track_;
    double x_;
    double y_;
    double heading_;  // radians in [0, 2π)
    std::int64_t limitTicks_;

    std::vector<Frame> frames_;
    StepRef current_;
    bool active_ = false;
    MenuEntry running_;  // the running step's entry
    std::int64_t stepTicks_ = 0;
    Motion motion_ = Motion::Stopped;
    int threshold_ = robot::kDefaultThreshold;
    bool touchPressed_ = false;
    std::int64_t ticks_ = 0;
    SimEnd end_ = SimEnd::Running;
    std::vector<TraceEvent> trace_;
};

// The trace as kerumina-cli prints it: a heading line, one line per step
// change ("time x y heading menu:entry what"), then the final pose and why
// the run ended.
std::string FormatTrace(const RobotSim& sim, const MenuBytes& menus);
// What an entry does, in a few English words ("forward for 1.0 s").
std::string DescribeEntry(const MenuEntry& entry);

}  // namespace kerumina
