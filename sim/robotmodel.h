#pragma once
// The robot car as the simulator sees it: every physical constant in one place.
//
// Floor coordinates are millimetres on the track picture (1 pixel = 1 mm),
// x to the right and y downwards. The pose is the point halfway between the
// two wheels; heading 0 faces +x and grows as the car turns left (towards -y
// on the picture), so the direction of travel is (cos h, -sin h).
//
//            bumper (front edge, +kBumperAhead)
//          ┌──────────────────────┐
//          │   L ●          ● R   │  light sensors, kSensorAhead ahead,
//          │                      │  kSensorSide to each side
//        ██│──────────+───────────│██ wheels, kWheelBase apart, axle at the pose
//          └──────────────────────┘  rear edge, -kBodyBehind

namespace kerumina::robot {

// Wheels and motion. Forward drives both wheels at kWheelSpeed; a turn on the
// spot drives them at kTurnWheelSpeed in opposite directions, which turns the
// car about its axle at 2 * kTurnWheelSpeed / kWheelBase radians a second.
inline constexpr double kWheelBase = 100.0;      // mm between the wheel contact points
inline constexpr double kWheelSpeed = 100.0;     // mm/s of each wheel when driving forward
inline constexpr double kTurnWheelSpeed = 50.0;  // mm/s of each wheel when turning on the spot
inline constexpr double kForwardSpeed = kWheelSpeed;                      // mm/s of the car
inline constexpr double kTurnRate = 2.0 * kTurnWheelSpeed / kWheelBase;  // rad/s, 1 rad/s ≈ 57.3°/s

// Light sensors: two spots under the front of the car, looking at the floor.
// Each reads the mean grey (0 black .. 255 white) of the kSensorSpot x kSensorSpot
// pixels around it; floor beyond the picture reads white.
inline constexpr double kSensorAhead = 40.0;  // mm in front of the axle
inline constexpr double kSensorSide = 12.0;   // mm to the left and to the right of the centre line
inline constexpr int kSensorSpot = 3;         // pixels square
// Before any sensor reference step a sensor sees black below this grey.
inline constexpr int kDefaultThreshold = 128;
// The sensor reference step: the car stands still for this long while it
// reads both sensors; the threshold becomes half the mean of the two readings
// (halfway between the white it is shown and no light at all).
inline constexpr int kSensorReferenceTicks = 20;  // 0.2 s

// Body and bumper. The body is the rectangle from kBodyBehind behind the axle
// to kBumperAhead in front of it, kBodyHalfWidth to each side; the car never
// moves so that a point of its outline enters a wall. The bumper is the front
// edge; it touches when a point kBumperReach in front of it is in a wall.
inline constexpr double kBodyBehind = 40.0;
inline constexpr double kBumperAhead = 60.0;
inline constexpr double kBodyHalfWidth = 50.0;
inline constexpr double kBumperReach = 2.0;
inline constexpr double kOutlineSpacing = 10.0;  // mm between the outline points tested against walls

// Time. The simulation advances in fixed ticks; a step with a time condition
// of v tenths of a second lasts exactly 10 * v ticks.
inline constexpr int kTickMs = 10;
inline constexpr int kTicksPerTenth = 100 / kTickMs;
inline constexpr int kDefaultLimitSeconds = 120;
// Steps that end at once (a sensor condition that already holds, a call, a
// Step without a condition) may follow one another within one tick; after
// this many in one tick the rest wait for the next tick, so even a program
// that loops over such steps only lets simulated time run on.
inline constexpr int kMaxStepStartsPerTick = 64;

}  // namespace kerumina::robot
