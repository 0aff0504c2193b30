#pragma once
// One two-byte entry of the MenuBytes as the robot reads it. The first byte
// holds the action number (bits 0..3), the condition class (bits 4..6) and the
// repeat-start bit (bit 7); the second is the value byte: a time in tenths of
// a second, a light-sensor index or a repeat count.

#include <cstdint>

namespace kerumina::entry {

// Action numbers, in the robot's order (forward, right turn, left turn, stop:
// the palette lists left turn before right turn).
inline constexpr int kNoAction = 0;
inline constexpr int kForward = 1;
inline constexpr int kRightTurn = 2;
inline constexpr int kLeftTurn = 3;
inline constexpr int kStop = 4;
inline constexpr int kRepeat = 5;  // repeat entries only
inline constexpr int kSub1Call = 6;
inline constexpr int kSub2Call = 7;
inline constexpr int kTouch = 8;

// Condition classes.
inline constexpr int kNoCondition = 0;
inline constexpr int kTime = 1;
inline constexpr int kLight = 2;

inline constexpr std::uint8_t kRepeatStartBit = 0x80;
inline constexpr int kSensorReferenceValue = 8;  // light value of the sensor reference step

constexpr int ActionOf(std::uint8_t first) { return first & 0x0F; }
constexpr int ClassOf(std::uint8_t first) { return (first >> 4) & 0x07; }
constexpr bool StartsRepeat(std::uint8_t first) { return (first & kRepeatStartBit) != 0; }
constexpr int FirstByte(int action, int conditionClass) { return action + 16 * conditionClass; }

}  // namespace kerumina::entry
